/*
 * Derives display texts from one slide without changing it: a picture path from its first image
 * entry, and a tooltip that ends with the picture count.
 */
#include "editor/SlideSummary.h"

#include "core/ImageLocation.h"

#include <QCoreApplication>
#include <QStringList>

QString FirstPictureOf(const CLayoutItem& slide)
{
    if (slide.m_Images.GetSize() == 0)
        return {};
    const std::u16string_view location = ImageLocation(slide.m_Images[0].Str());
    return QString::fromUtf16(location.data(), qsizetype(location.size()));
}

QString SlideToolTip(const CLayoutItem& slide)
{
    QStringList lines;
    if (!slide.m_Title.IsEmpty())
        lines.append(slide.m_Title.ToQString());
    // The description's line breaks may be CR LF, LF or CR alone.
    const QString description = slide.m_Description.ToQString();
    // Cutting at LF and then at CR handles all three endings: "One" CR LF "Two" gives "One" CR,
    // then "One". A description that starts with a break gives an empty line, which is skipped.
    const QString firstLine = description.section(QChar(u'\n'), 0, 0).section(QChar(u'\r'), 0, 0);
    if (!firstLine.isEmpty())
        lines.append(firstLine);
    const int count = slide.m_Images.GetSize();
    lines.append(count == 1 ? QCoreApplication::translate("SlideSummary", "1 picture") : QCoreApplication::translate("SlideSummary", "%1 pictures").arg(count));
    return lines.join(QChar(u'\n'));
}
