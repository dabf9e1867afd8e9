// Puts the thumbnails and tooltips on the rows of the editor's lists once
// the rows are shown; rows whose picture is still being read get it when
// the cache reports it.
#pragma once

#include <QIcon>
#include <QSize>
#include <QString>

#include <functional>

class CRowListEditor;
class CThumbnailCache;
class QTreeWidget;

// A transparent picture of bound's size: the place of a thumbnail not (yet) there.
QIcon BlankThumbnail(QSize bound);

// For each top-level row i: the thumbnail of pictureOf(i) and the tooltip
// toolTipOf(i) on every column.
void DecorateRows(CRowListEditor& list, CThumbnailCache& cache, const std::function<QString(int)>& pictureOf,
                  const std::function<QString(int)>& toolTipOf);
// Row heights and icon size for the cache's thumbnails; long texts are
// shortened in the middle so that a path keeps its file name.
void PrepareThumbnailList(QTreeWidget& list, const CThumbnailCache& cache);
