// Checks of a publish that the plug-in does not make: folder entries that
// cannot work, images whose address in the page does not lead to the file
// that publishing writes, empty entries, files that are no image, and the
// system's reason when a folder or a copy fails.
#pragma once

#include "platform/CString.h"
#include "platform/CStringArray.h"

#include <QString>

#include <string>
#include <vector>

// Refuses (UsageError) an entry whose sub-folder is absolute or holds "..",
// since its files would land outside the output folder; warns about an
// entry without "|" or with a dot before its extension, saying what was
// probably meant.
void CheckFolderEntries(const std::vector<std::string>& entries);

// Where publishing writes the image at location (a local file): the publish
// root, the sub-folder for its extension, its bare file name.
QString ImageTarget(const QString& root, CStringArray& folders, std::u16string_view location);

// One object of the page as the checks see it.
struct ObjectImages {
    std::string html;                             // its markup as placed in the page
    std::vector<std::vector<CString>> slideImages;  // every slide's image entries
};

// Warns, naming slide and image, for every image whose address in the page
// (resolved against the page's folder) is not the file publishing writes,
// for every empty entry, and for every local file that is not an image.
void WarnAboutImagePlaces(const std::vector<ObjectImages>& objects, const QString& pageFolder, const QString& root,
                          CStringArray& folders);

// Creates the output folder; throws DriverError with the system's reason.
void CreateOutputFolder(const QString& folder);

// Why source could not be copied to target, as far as the system tells.
std::string CopyFailureReason(const QString& source, const QString& target);

// True when the file starts like a picture a browser shows (PNG, JPEG, GIF,
// WebP, BMP, ICO, TIFF, AVIF or HEIF, SVG).
bool LooksLikeImage(const QString& path);
