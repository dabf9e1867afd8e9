// Replacing a file whole. The new content goes into a temporary file beside
// the target, every step is checked (each write, the flush, the close), and
// only then is the temporary renamed over the target. So the target is
// either the old file or the complete new one, a link at the target is
// replaced by the new file and never written through, and a failure leaves
// the old file as it was and says why in the system's words.
//
// Every write of the host and the plug-in goes through here: the driver's
// project, page and exported files, and the images and scripts CopyFiles
// puts into the publish folders.
#pragma once

#include "PlatformApi.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What is written, which decides the details:
// - UserFile, a file the user named (a project, an export): forced onto the
//   disk before the rename, so that a crash cannot leave an empty file where
//   the old one was; a device or pipe at the path (-o /dev/stdout, also
//   through a link) is written into, not replaced.
// - PublishedCopy, a file in a publish folder: not synced (it can simply be
//   published again); whatever is at the path, a link, a device or a pipe,
//   is replaced by the new file (a folder is refused); outside a stage (see
//   OpenStage), a name that is still free is created at once (never through
//   a link) and removed again on a failure, the same outcome without a
//   rename for each of thousands of images.
enum class FileKind { UserFile, PublishedCopy };

// Paths are native (UTF-8) file names. The result is empty on success,
// else the reason (for instance "No space left on device").
PLATFORM_API std::string ReplaceFileWith(const std::string& target, std::string_view bytes,
                                         FileKind kind);
// The same with the content given as pieces written one after the other,
// so that a large text need not be joined in memory first.
PLATFORM_API std::string ReplaceFileWithPieces(const std::string& target, const std::vector<std::string_view>& pieces,
                                               FileKind kind);
// Copies source (a link there is followed) over target. Refused, leaving
// target as it is, when target is source itself.
PLATFORM_API std::string ReplaceFileWithCopy(const std::string& target, const std::string& source,
                                             FileKind kind);

// A failure of one of the two above, kept for the host: the plug-in's
// CopyFiles reports nothing, so the host asks here why a file it expected
// did not arrive.
struct FileFailure {
    std::string target;
    std::string reason;
    // The source could not be read (missing, unreadable, not a file, left
    // out): nothing was wrong with writing, so the copy is merely missing.
    bool sourceProblem = false;
};
// The failures since the last call, oldest first; the list is emptied.
PLATFORM_API std::vector<FileFailure> TakeFileFailures();

// Temporary files that an interrupted replacement of target left beside it
// (their writer is no longer running) are removed; returns their paths.
PLATFORM_API std::vector<std::string> RemoveLeftoverTemporaries(const std::string& target);

// Removes, in folder (not below it), every temporary of a replacement whose
// writer is no longer running, whatever its target; returns their paths.
PLATFORM_API std::vector<std::string> RemoveLeftoverTemporariesIn(const std::string& folder);

// A file by its identity on disk.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Staged publishing. While a stage is open, every PublishedCopy is written
// into a temporary beside its target and only recorded there; nothing
// reaches its final name until CommitStagedFiles moves all of them into
// place, and DiscardStagedFiles removes them all. So a publish that fails
// part-way changes no published file. Copies of the files refused are not
// made (a failure with sourceProblem set). A target written twice keeps the
// later content.
struct StagedFile {
    std::string target;
    std::string temporary;
};
PLATFORM_API void OpenStage(std::vector<FileIdentity> refusedSources);
// The files written so far, in the order they were first written.
PLATFORM_API std::vector<StagedFile> StagedFiles();
// Renames every staged file over its target, in order, and closes the
// stage. Stops at the first failure: that one and the rest are removed and
// the reason (naming the target) is returned; empty on success.
PLATFORM_API std::string CommitStagedFiles();
// Removes every staged temporary and closes the stage.
PLATFORM_API void DiscardStagedFiles();

// For tests: from now on at most bytes more are written by the functions
// above before writes fail as on a full disk; nullopt lifts the limit.
PLATFORM_API void LimitFileWritesForTesting(std::optional<std::uint64_t> bytes);
