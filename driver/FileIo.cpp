#include "driver/FileIo.h"

#include "driver/DriverError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

std::string DisplayPath(const QString& path)
{
    return path.toStdString();
}

QByteArray ReadWholeFile(const QString& path, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw DriverError(DisplayPath(path) + ": no such file");
    if (info.isDir())
        throw DriverError(DisplayPath(path) + ": is a folder, not a file");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DriverError(DisplayPath(path) + ": cannot open: " + file.errorString().toStdString());
    if (file.size() > maxBytes)
        throw DriverError(DisplayPath(path) + ": too large (" + std::to_string(file.size()) + " bytes)");
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw DriverError(DisplayPath(path) + ": cannot read: " + file.errorString().toStdString());
    return bytes;
}

void WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    if (QFileInfo(path).isDir())
        throw DriverError(DisplayPath(path) + ": is a folder, not a file");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw DriverError(DisplayPath(path) + ": cannot write: " + file.errorString().toStdString());
    if (file.write(bytes) != bytes.size()) {
        const std::string reason = file.errorString().toStdString();
        file.cancelWriting();
        throw DriverError(DisplayPath(path) + ": cannot write: " + reason);
    }
    if (!file.commit())
        throw DriverError(DisplayPath(path) + ": cannot write: " + file.errorString().toStdString());
}

void WriteStandardOutput(std::string_view bytes)
{
    if ((!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) ||
        std::fflush(stdout) != 0)
        throw DriverError(std::string("standard output: cannot write: ") + std::strerror(errno));
}
