#include "editor/ThumbnailRows.h"

#include "editor/ThumbnailCache.h"

#include <QTreeWidget>

void DecorateRows(QTreeWidget& list, CThumbnailCache& cache, const std::function<QString(int)>& pictureOf,
                  const std::function<QString(int)>& toolTipOf)
{
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list.topLevelItem(i);
        item->setIcon(0, cache.Thumbnail(pictureOf(i)));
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
