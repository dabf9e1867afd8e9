// The list of files a publish wrote, kept beside the page, so that the next
// publish with --clean can remove what it no longer writes, and nothing else.
//
// The list starts with a line of its own kind and version, then holds one
// record per file: its size and SHA-256 as written, a blank, its name
// relative to the output folder (any byte but NUL), a NUL and a line end;
// the line "end" closes it. A name with a line end in it is still one name.
#pragma once

#include "platform/FileReplace.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <set>
#include <string_view>
#include <vector>

// A file as this publish wrote it (or the previous one listed it).
struct ListedFile {
    QString path;        // full path when written, as listed (relative) when read
    qint64 size = 0;
    QByteArray sha256;   // lower-case hex
};

// ".index.html.files" beside the page.
QString ManifestPath(const QString& outDir, const QString& pageName);

// The files the list names; empty when there is none. A list that is not
// of this kind, or is damaged, is ignored with a warning saying where.
std::vector<ListedFile> ReadManifest(const QString& manifestPath);

// The list's text for files (full paths below, or beside, outDir).
QByteArray ManifestText(const QString& outDir, const std::vector<ListedFile>& files);

// Size and SHA-256 of the file at path as it is now; nullopt when it cannot
// be read.
std::optional<ListedFile> DescribeFile(const QString& path);

// Size and SHA-256 of bytes written to path.
ListedFile DescribeBytes(const QString& path, std::string_view bytes);
// The same for a content given as pieces, in order.
ListedFile DescribePieces(const QString& path, const std::vector<std::string_view>& pieces);

// What --clean may not remove although a list names it.
struct CleanGuard {
    QString outDir;
    QString root;                        // the publish root, which may lie outside outDir
    std::set<QString> current;           // full paths this publish wrote
    std::vector<FileIdentity> inputs;    // the files this publish reads
};

// Removes each file of previous that this publish did not write, when it is
// a regular file below outDir or the root with no link on its way there,
// still holds exactly the content listed, and is no input of this publish.
// Every other listed file that is still there stays, with a warning naming
// it and why; folders are never removed.
void RemoveStaleFiles(const std::vector<ListedFile>& previous, const CleanGuard& guard);
