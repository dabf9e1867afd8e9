#include "editor/ThumbnailRows.h"

#include "editor/ThumbnailCache.h"

#include <QPixmap>
#include <QTreeWidget>

QIcon BlankThumbnail(QSize bound)
{
    QPixmap blank(bound);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

void DecorateRows(QTreeWidget& list, CThumbnailCache& cache, const std::function<QString(int)>& pictureOf,
                  const std::function<QString(int)>& toolTipOf)
{
    // Rows without a picture keep their texts in line with the others.
    const QIcon blank = BlankThumbnail(cache.Bound());
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list.topLevelItem(i);
        const QIcon thumbnail = cache.Thumbnail(pictureOf(i));
        item->setIcon(0, thumbnail.isNull() ? blank : thumbnail);
        const QString tip = toolTipOf(i);
        for (int column = 0; column < list.columnCount(); ++column)
            item->setToolTip(column, tip);
    }
}

void PrepareThumbnailList(QTreeWidget& list, const CThumbnailCache& cache)
{
    list.setIconSize(cache.Bound());
    list.setTextElideMode(Qt::ElideMiddle);
}
