// Putting what a published page needs on disk: every slide image below the
// publish root and the carried scripts below the page's publish folder.
// Failures are skipped; nothing here reports to the host.
#pragma once

#include "platform/CString.h"
#include "platform/CStringArray.h"
#include "platform/PlatformApi.h"

#include <string_view>

class CCorvaneExtension;

// Everything CopyFiles does: copies the images below the publish root (the
// object's root folder, or publishFolder) and writes the carried scripts
// below publishFolder, skipping whatever fails.
void PublishFiles(CCorvaneExtension& object, LPCTSTR publishFolder);

// Creates base + the publish sub-folder of path's extension and returns
// that sub-folder with a separator after it, or an empty text.
CString PrepareImagesFolder(CStringArray& publishFolders, const CString& base, const CString& path);

// Creates every folder along path: each prefix ending before a separator
// (from the second character on), then path itself. Failures (the folder
// exists, no right to create it) are ignored.
void CreateFolderPath(const CString& path);

// Copies source to target, replacing a file already there: the copy is
// written beside target and renamed over it, so a link at target is
// replaced, not written through, and a failed copy leaves the old file.
// False when the source is missing or not a file, the target cannot be
// written, or both name the same file (which is then left as it is).
bool CopyFileReplacing(const CString& source, const CString& target);

// Writes the carried script fileName (looked up without regard to case)
// into folder under its lower-cased name, replacing the file whole (as
// CopyFileReplacing replaces its target). True also when
// there is no such script; false when the file cannot be written.
bool WriteCarriedScript(std::u16string_view fileName, const CString& folder);
