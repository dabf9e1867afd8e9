// The list of files a publish wrote, kept beside the page, so that the next
// publish with --clean can remove what it no longer writes, and nothing else.
#pragma once

#include <QString>

#include <set>

// ".index.html.files" beside the page.
QString ManifestPath(const QString& outDir, const QString& pageName);

// The paths the manifest names (relative to outDir, as written); none when
// there is no manifest.
std::set<QString> ReadManifest(const QString& manifestPath);

// Writes the files (full paths) relative to outDir, one a line.
void WriteManifest(const QString& manifestPath, const QString& outDir, const std::set<QString>& files);

// Removes each file of previous (relative to outDir) that is not in current
// (full paths) and lies below outDir or root; folders are never removed. A
// list is a plain file anyone can edit, so a file elsewhere is left in place
// with a warning, as are failures.
void RemoveStaleFiles(const QString& outDir, const QString& root, const std::set<QString>& previous,
                      const std::set<QString>& current);
