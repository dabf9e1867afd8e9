/*
 * Pairs row numbers with icons and tooltips. The two passed functions give a row's picture path
 * and text, the cache gives the icon, and one blank icon shared by the rows stands in for a null
 * one. Asking the cache also starts the read of an unread picture, so the looks must be fetched
 * again once it has been read.
 */
#include "editor/ThumbnailRows.h"

#include "editor/RowListEditor.h"
#include "editor/ThumbnailCache.h"

#include <QPixmap>
#include <QTreeWidget>

#include <algorithm>

QIcon BlankThumbnail(QSize bound)
{
    QPixmap blank(bound);
    // A new QPixmap has undefined pixels until it is filled.
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

void DecorateRows(CRowListEditor& list, CThumbnailCache& cache, const std::function<QString(int)>& pictureOf,
                  const std::function<QString(int)>& toolTipOf)
{
    const std::vector<RowLook> looks = ThumbnailLooks(cache, list.RowCount(), pictureOf, toolTipOf);
    for (int i = 0; i < int(looks.size()); ++i) {
        list.SetRowIcon(i, looks[std::size_t(i)].icon);
        list.SetRowToolTip(i, looks[std::size_t(i)].toolTip);
    }
}

std::vector<RowLook> ThumbnailLooks(CThumbnailCache& cache, int count, const std::function<QString(int)>& pictureOf,
                                    const std::function<QString(int)>& toolTipOf)
{
    // Rows without a picture keep their texts in line with the others.
    const QIcon blank = BlankThumbnail(cache.Bound());
    std::vector<RowLook> looks;
    // A negative count is raised to 0 first: converted to std::size_t as it is, it would ask for
    // an enormous reservation.
    looks.reserve(std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const QIcon thumbnail = cache.Thumbnail(pictureOf(i));
        looks.push_back({thumbnail.isNull() ? blank : thumbnail, toolTipOf(i)});
    }
    return looks;
}

void PrepareThumbnailList(QTreeWidget& list, const CThumbnailCache& cache)
{
    list.setIconSize(cache.Bound());
    list.setTextElideMode(Qt::ElideMiddle);
}
