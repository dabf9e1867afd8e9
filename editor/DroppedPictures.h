// What a drop onto the slide editor's image list adds: the local files
// among the dropped addresses that hold pictures; the others are named to
// the user.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

struct DroppedPictures {
    QStringList pictures;  // full paths, in the order dropped
    QStringList refused;   // names of what is no picture file
};

// Whether a drag carries anything the list might take (a local file).
bool OffersLocalFiles(const QList<QUrl>& urls);
// Pictures are told by their content, not by their names.
DroppedPictures SortDroppedFiles(const QList<QUrl>& urls);
// The message naming the refused ones; empty when none was refused.
QString RefusedDropMessage(const QStringList& refused);
