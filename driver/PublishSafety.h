// What keeps a publish from writing where it must not, and from leaving a
// half-written output folder: the link check made before anything is
// written, and the stage every file is written into first.
#pragma once

#include "platform/FileReplace.h"

#include <QString>

#include <set>
#include <string>
#include <vector>

// Whether path lies below folder (as text; both clean and absolute).
bool IsBelow(const QString& path, const QString& folder);

// Refuses (DriverError naming the link), before anything is written, a
// folder link on the way from the output folder (or the publish root) to a
// file publishing writes: writing through it would put files, or replace
// them, outside. A link in place of the file itself is replaced, not
// followed, and so is allowed.
void CheckNoFolderLinks(const std::set<QString>& paths, const QString& outDir, const QString& root);

// Whether a step from base down to folder is a link (or no folder), or
// folder is not below base at all.
bool HasLinkOnTheWay(const QString& folder, const QString& base);

// The folders that the files at paths would need and that are not there
// yet, deepest first: the ones to remove again when the publish fails.
std::vector<QString> MissingFolders(const std::set<QString>& paths);

// The message for a file that could not be written (the system's reason):
// the folder that could not be made, or the file.
std::string WriteFailure(const QString& target, const std::string& reason);

// Publishing that fails leaves the output folder as it was: the files
// written aside are removed, and so are the (empty) folders it made.
class StagedPublish {
public:
    // Opens the stage; copies of the files refused are not made.
    StagedPublish(std::vector<FileIdentity> refused, std::vector<QString> newFolders);
    StagedPublish(const StagedPublish&) = delete;
    StagedPublish& operator=(const StagedPublish&) = delete;
    // Unless committed: removes the files written aside and the new folders.
    ~StagedPublish();

    // Moves every file into place; throws DriverError when one cannot be.
    void Commit();

private:
    std::vector<QString> m_newFolders;
    bool m_committed = false;
};

