/*
 * Splits a drop into pictures and refused names, each in the order dropped. OffersLocalFiles is
 * the cheap test that opens no file; SortDroppedFiles looks into each one, and its refused list
 * feeds RefusedDropMessage.
 */
#include "editor/DroppedPictures.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

bool OffersLocalFiles(const QList<QUrl>& urls)
{
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            return true;
    return false;
}

DroppedPictures SortDroppedFiles(const QList<QUrl>& urls)
{
    DroppedPictures sorted;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile()) {
            sorted.refused.append(url.toDisplayString());
            continue;
        }
        const QFileInfo file(url.toLocalFile());
        QImageReader reader(file.absoluteFilePath());
        // A folder fails isFile. A path ending in a slash has an empty file name, so the full path
        // is named instead.
        if (file.isFile() && reader.canRead())
            sorted.pictures.append(file.absoluteFilePath());
        else
            sorted.refused.append(file.fileName().isEmpty() ? file.absoluteFilePath() : file.fileName());
    }
    return sorted;
}

QString RefusedDropMessage(const QStringList& refused)
{
    if (refused.isEmpty())
        return {};
    if (refused.size() == 1)
        return QCoreApplication::translate("DroppedPictures", "%1 is not a picture and was not added.").arg(refused.first());
    return QCoreApplication::translate("DroppedPictures", "These are not pictures and were not added: %1.").arg(refused.join(QStringLiteral(", ")));
}
