#include "driver/PublishManifest.h"

#include "driver/FileIo.h"
#include "driver/Warning.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString ManifestPath(const QString& outDir, const QString& pageName)
{
    return QDir(outDir).filePath(u'.' + pageName + QStringLiteral(".files"));
}

std::set<QString> ReadManifest(const QString& manifestPath)
{
    std::set<QString> files;
    if (!QFileInfo(manifestPath).isFile())
        return files;
    const QByteArray text = ReadWholeFile(manifestPath, kManifestFileLimit);
    for (const QByteArray& line : text.split('\n'))
        if (!line.isEmpty())
            files.insert(QString::fromUtf8(line));
    return files;
}

void WriteManifest(const QString& manifestPath, const QString& outDir, const std::set<QString>& files)
{
    QByteArray text;
    const QDir dir(outDir);
    for (const QString& file : files)
        text += dir.relativeFilePath(file).toUtf8() + '\n';
    WriteFileAtomically(manifestPath, text);
}

namespace {
bool IsBelow(const QString& path, const QString& folder)
{
    const QString base = QDir::cleanPath(folder);
    return path.startsWith(base.endsWith(u'/') ? base : base + u'/');
}
}

void RemoveStaleFiles(const QString& outDir, const QString& root, const std::set<QString>& previous,
                      const std::set<QString>& current)
{
    const QDir dir(outDir);
    for (const QString& relative : previous) {
        const QString path = QDir::cleanPath(dir.absoluteFilePath(relative));
        if (current.count(path))
            continue;
        if (!IsBelow(path, outDir) && !IsBelow(path, root)) {
            Warn(path.toStdString() + ": listed by the previous publish, but outside the output folder and the "
                                      "publish root; left in place");
            continue;
        }
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            continue;
        if (info.isDir() && !info.isSymLink())
            continue;
        QFile file(path);
        if (!file.remove())
            Warn(path.toStdString() + ": cannot remove the file of the previous publish: " +
                 file.errorString().toStdString());
    }
}
