/*
 * Walks the entries from last to first and returns the first folder found on disk, as an absolute
 * path. The picture itself need not exist.
 */
#include "editor/PictureFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {
bool IsWebAddress(const QString& entry)
{
    const QString scheme = QUrl(entry).scheme().toLower();
    return scheme == u"http" || scheme == u"https";
}
}  // namespace

QString PictureStartFolder(const QStringList& entries, const QString& projectFolder)
{
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        const QString& entry = entries[i];
        if (entry.isEmpty() || IsWebAddress(entry))
            continue;
        // filePath leaves an absolute entry as it is; "pics/a.png" under "/site" becomes
        // "/site/pics/a.png", whose folder is "/site/pics".
        const QString path = projectFolder.isEmpty() ? entry : QDir(projectFolder).filePath(entry);
        const QFileInfo folder(QFileInfo(path).absolutePath());
        if (folder.isDir())
            return folder.absoluteFilePath();
    }
    if (!projectFolder.isEmpty() && QFileInfo(projectFolder).isDir())
        return QFileInfo(projectFolder).absoluteFilePath();
    return {};
}
