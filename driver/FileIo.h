// Reading and writing whole files the way every command does: read errors
// and write errors become DriverError lines naming the file, and a file is
// only ever replaced whole (written aside, then renamed over the old one).
#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

// The file's bytes. Fails for a missing or unreadable file, a folder, or a
// file larger than maxBytes.
QByteArray ReadWholeFile(const QString& path, qint64 maxBytes = qint64(1) << 31);

// The file's text, read as UTF-8; fails like ReadWholeFile, and for bytes
// that are not UTF-8.
QString ReadUtf8File(const QString& path);

// Writes bytes to a temporary file beside path and renames it over path;
// on any failure path is left as it was.
void WriteFileAtomically(const QString& path, std::string_view bytes);
inline void WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    WriteFileAtomically(path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

// Writes bytes to standard output, unchanged; fails when it cannot.
void WriteStandardOutput(std::string_view bytes);

// The path as the user wrote it, for messages.
std::string DisplayPath(const QString& path);
