#include "editor/AdviceLine.h"

#include "editor/StyleValues.h"

AdviceValues AdviceValuesOf(const CLayoutList& slides, const CStyleFields& fields)
{
    AdviceValues values;
    for (int i = 0; i < slides.GetSize(); ++i)
        values.slides.push_back(AdviceSlideOf(slides[i]));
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
        return QStringLiteral("Before publishing: %1").arg(first);
    return QStringLiteral("%1 things may break or weaken the published page: %2").arg(advice.size()).arg(first);
}

QString AdviceToolTip(const std::vector<std::string>& advice)
{
    QStringList lines;
    for (const std::string& line : advice)
        lines << QString::fromStdString(line);
    return lines.join(u'\n');
}
