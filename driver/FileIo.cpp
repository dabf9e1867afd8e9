/*
 * Reads and writes whole files and standard output, turning failures into DriverError with a
 * message that names the file or stream. Reads go through ReadWholeFile, which enforces the
 * caller's size limit, and ReadUtf8File adds the decoding. File writes are handed to
 * ReplaceFileWith, whose empty answer means success.
 */
#include "driver/FileIo.h"

#include "driver/DriverError.h"
#include "platform/FileReplace.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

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
    const std::string tooLarge = DisplayPath(path) + ": too large (more than " + std::to_string(maxBytes) + " bytes)";
    if (file.size() > maxBytes)
        throw DriverError(tooLarge);
    // Read in pieces up to the limit: a pipe or a device reports no size and
    // may never end, so the size above does not bound what arrives.
    constexpr qint64 kPiece = qint64(1) << 20;
    QByteArray bytes;
    try {
        for (;;) {
            // The extra byte tells a file of exactly the limit from a larger one: with a limit of
            // 100 and 100 bytes read, it asks for 1 more, and getting it means too large. It also
            // keeps the request above zero.
            const QByteArray piece = file.read(std::min(kPiece, maxBytes - bytes.size() + 1));
            if (piece.isEmpty())
                break;
            bytes += piece;
            if (bytes.size() > maxBytes)
                throw DriverError(tooLarge);
        }
    } catch (const std::bad_alloc&) {
        throw DriverError(DisplayPath(path) + ": not enough memory to read it");
    }
    // read() returns an empty piece both at the end and on an error, so the loop's end alone does
    // not prove the file is complete.
    if (file.error() != QFileDevice::NoError)
        throw DriverError(DisplayPath(path) + ": cannot read: " + file.errorString().toStdString());
    return bytes;
}

QString ReadUtf8File(const QString& path)
{
    const QByteArray bytes = ReadWholeFile(path, kSiteTextLimit);
    // QString::fromUtf8 would put replacement characters for bad bytes without a word; the decoder
    // remembers that it met them.
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw DriverError(DisplayPath(path) + ": not UTF-8 text");
    return text;
}

void WriteFileAtomically(const QString& path, std::string_view bytes)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        throw DriverError(DisplayPath(path) + ": is a folder, not a file");
    const std::string failure =
        ReplaceFileWith(QFile::encodeName(path).toStdString(), bytes, FileKind::UserFile);
    if (!failure.empty())
        throw DriverError(DisplayPath(path) + ": cannot write: " + failure);
}

void WriteStandardOutput(std::string_view bytes)
{
    // fwrite may only fill the buffer, so a full disk can first show in fflush, which therefore
    // runs even for empty output.
    if ((!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) ||
        std::fflush(stdout) != 0)
        throw DriverError(std::string("standard output: cannot write: ") + std::strerror(errno));
}
