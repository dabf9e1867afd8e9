#include "editor/ThumbnailRows.h"

#include "editor/RowListEditor.h"
#include "editor/ThumbnailCache.h"

#include <QPixmap>
#include <QTreeWidget>

QIcon BlankThumbnail(QSize bound)
{
    QPixmap blank(bound);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

void DecorateRows(CRowListEditor& list, CThumbnailCache& cache, const std::function<QString(int)>& pictureOf,
                  const std::function<QString(int)>& toolTipOf)
{
    // Rows without a picture keep their texts in line with the others.
    const QIcon blank = BlankThumbnail(cache.Bound());
    for (int i = 0; i < list.RowCount(); ++i) {
        const QIcon thumbnail = cache.Thumbnail(pictureOf(i));
        list.SetRowIcon(i, thumbnail.isNull() ? blank : thumbnail);
        list.SetRowToolTip(i, toolTipOf(i));
    }
}

void PrepareThumbnailList(QTreeWidget& list, const CThumbnailCache& cache)
{
    list.setIconSize(cache.Bound());
    list.setTextElideMode(Qt::ElideMiddle);
}
