// Puts the thumbnails and tooltips on the rows of the editor's lists once
// the rows are shown; rows whose picture is still being read get it when
// the cache reports it.
#pragma once

#include "editor/RowListView.h"

#include <QIcon>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class CRowListEditor;
class CThumbnailCache;
class QTreeWidget;

// A transparent picture of bound's size: the place of a thumbnail not (yet) there.
QIcon BlankThumbnail(QSize bound);

// For each of count rows i: the thumbnail of pictureOf(i) (a blank one
// while there is none) and the tooltip toolTipOf(i), to give to the rows as
// they are shown.
std::vector<RowLook> ThumbnailLooks(CThumbnailCache& cache, int count, const std::function<QString(int)>& pictureOf,
                                    const std::function<QString(int)>& toolTipOf);
// The same looks put on the rows the editor shows.
void DecorateRows(CRowListEditor& list, CThumbnailCache& cache, const std::function<QString(int)>& pictureOf,
                  const std::function<QString(int)>& toolTipOf);
// Row heights and icon size for the cache's thumbnails; long texts are
// shortened in the middle so that a path keeps its file name.
void PrepareThumbnailList(QTreeWidget& list, const CThumbnailCache& cache);
