// Reading and writing whole files the way every command does: read errors
// and write errors become DriverError lines naming the file, and a file is
// only ever replaced whole (written aside, then renamed over the old one).
#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

// The largest files the commands read. A command's peak memory is at most
// about 20 times the project or record it reads (export, which holds the
// record as values and as JSON), 210 times the JSON it imports and 26 times
// the site text it parses (see docs/benchmarks.md); these limits keep every
// file under them within about 3.5 GB.
inline constexpr qint64 kProjectFileLimit = qint64(128) << 20;  // projects and records
inline constexpr qint64 kJsonFileLimit = qint64(16) << 20;
inline constexpr qint64 kSiteTextLimit = qint64(64) << 20;
inline constexpr qint64 kManifestFileLimit = qint64(16) << 20;  // the list of files a publish wrote

// The file's bytes. Fails for a missing or unreadable file, a folder, or a
// file larger than maxBytes.
QByteArray ReadWholeFile(const QString& path, qint64 maxBytes);

// A site text, read as UTF-8 up to kSiteTextLimit; fails like ReadWholeFile,
// and for bytes that are not UTF-8.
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
