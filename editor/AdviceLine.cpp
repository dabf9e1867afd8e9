/*
 * Collects the edited values for the page advice and shows the resulting lines in a label and its
 * tooltip. Both AdviceValuesOf forms end in the one that reads slides through a callback.
 * CAdviceLabel keeps the full text and cuts it anew whenever the text or the width changes.
 */
#include "editor/AdviceLine.h"

#include "editor/StyleValues.h"

#include <QCoreApplication>
#include <QResizeEvent>

#include <algorithm>

AdviceSlide AdviceSlideOf(const CLayoutItem& slide)
{
    AdviceSlide advice{slide.m_Title, slide.m_Description, slide.m_Url, {}};
    for (int i = 0; i < slide.m_Images.GetSize(); ++i)
        advice.images.push_back(slide.m_Images[i]);
    return advice;
}

AdviceValues AdviceValuesOf(const CLayoutList& slides, const CStyleFields& fields)
{
    // The return type must be spelled out: without it the lambda would return a copy, and the
    // reference handed on would dangle.
    return AdviceValuesOf(slides.GetSize(), [&slides](int i) -> const CLayoutItem& { return slides[i]; }, fields);
}

AdviceValues AdviceValuesOf(int count, const std::function<const CLayoutItem&(int)>& slideAt,
                            const CStyleFields& fields)
{
    AdviceValues values;
    // A negative count would turn into a huge size; as 0 it reserves nothing, and the loop does
    // not run.
    values.slides.reserve(std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        values.slides.push_back(AdviceSlideOf(slideAt(i)));
    values.buttonText = fields.m_ButtonText;
    values.textColor = fields.m_TextColor & 0xFFFFFF;
    values.stripColor = fields.m_TitleBackgroundColor & 0xFFFFFF;
    values.stripAlpha = fields.m_TitleBackgroundAlpha;
    return values;
}

QString AdviceLineText(const std::vector<std::string>& advice)
{
    if (advice.empty())
        return QString();
    const QString first = QString::fromStdString(advice.front());
    if (advice.size() == 1)
        return QCoreApplication::translate("AdviceLine", "Advice: %1").arg(first);
    // The advice is filled in last, so a "%1" inside it is not taken for a placeholder.
    return QCoreApplication::translate("AdviceLine", "Advice (%1): %2").arg(advice.size()).arg(first);
}

QString AdviceToolTip(const std::vector<std::string>& advice)
{
    if (advice.empty())
        return QString();
    // As rich text with every line escaped: a tooltip that merely looks like
    // markup (a file name such as "<b>.png") would otherwise lose its lines.
    QStringList lines;
    // 25 pieces give 20 lines and "… and 5 more".
    const std::size_t shown = std::min(advice.size(), std::size_t(kAdviceToolTipLines));
    for (std::size_t i = 0; i < shown; ++i)
        lines << QString::fromStdString(advice[i]).toHtmlEscaped();
    if (advice.size() > shown)
        lines << QCoreApplication::translate("AdviceLine", "… and %n more", nullptr, int(advice.size() - shown))
                     .toHtmlEscaped();
    return QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(lines.join(QStringLiteral("<br>")));
}

CAdviceLabel::CAdviceLabel(QWidget* parent) : QLabel(parent)
{
    // With Ignored, the layout disregards the width of the text, so long advice does not widen the
    // sheet.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void CAdviceLabel::SetFullText(const QString& text)
{
    m_fullText = text;
    ShowFitting();
}

QSize CAdviceLabel::minimumSizeHint() const
{
    // QLabel's own minimum width would follow the text and keep the label from shrinking.
    return QSize(0, QLabel::minimumSizeHint().height());
}

void CAdviceLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    ShowFitting();
}

void CAdviceLabel::ShowFitting()
{
    // Cuts from m_fullText, not from text(), so that a wider label shows the lost words again.
    setText(fontMetrics().elidedText(m_fullText, Qt::ElideRight, contentsRect().width()));
}
