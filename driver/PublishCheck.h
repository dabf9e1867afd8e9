// Checks of a publish that the plug-in does not make: folder entries that
// cannot work, images whose address in the page does not lead to the file
// that publishing writes, empty entries, files that are no image, and the
// system's reason when a folder or a copy fails.
#pragma once

#include "platform/CString.h"
#include "platform/CStringArray.h"

#include "driver/HostFolders.h"
#include "driver/RecordImages.h"

#include "core/ImageLocation.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>

#include <string>
#include <vector>

// Refuses (UsageError) an entry whose sub-folder is absolute or holds "..",
// since its files would land outside the output folder; warns about an
// entry without "|" or with a dot before its extension, saying what was
// probably meant.
void CheckFolderEntries(const std::vector<std::string>& entries);

// Where publishing writes the image at location (a local file): the publish
// root, the sub-folder for its extension (subFolder), its bare file name.
QString ImageTarget(const QString& root, std::u16string_view subFolder, std::u16string_view location);

// Warns, naming slide and image, for every image whose address in the page
// (resolved against the page's folder) is not the file publishing writes,
// for every empty entry, and for every local file that is not an image
// (once, at its first image: each file is read once, however often the
// page shows it). A file that is not an image is left out of the publish
// (LeftOut) unless copyAny is set.
class ImagePlaceCheck {
public:
    // folders must outlive the check.
    ImagePlaceCheck(const QString& pageFolder, const QString& root, CStringArray& folders, std::size_t objectCount,
                    bool copyAny = false);

    // The local files found not to be images and so not to be copied.
    const std::vector<QString>& LeftOut() const { return m_leftOut; }

    // One object: its markup as placed in the page, and the image entries of
    // the record it was loaded from, which the markup shows.
    void CheckObject(std::size_t object, std::string_view html, const RecordImages& images);

private:
    // What the check found for one location, the first time it was shown.
    struct Verdict {
        bool checked = false;
        std::optional<std::string> problem;
    };

    std::optional<std::string> Problem(std::u16string_view location, std::string_view written);
    // The verdict kept for location; for a location new to the page, first
    // looks at the file (warning at place) and keeps an empty verdict.
    Verdict& VerdictOf(std::u16string_view location, const std::function<std::string()>& place);

    QString m_pageFolder;
    QString m_root;
    HostSubFolders m_subFolders;
    std::size_t m_objectCount;
    bool m_copyAny;
    std::vector<QString> m_leftOut;
    std::unordered_map<std::u16string, Verdict, LocationHash, LocationEqual> m_locations;
};

// Creates the output folder; throws DriverError with the system's reason.
void CreateOutputFolder(const QString& folder);

// Why source could not be copied to target, as far as the system tells;
// systemReason is what the failed step reported, when it was recorded.
std::string CopyFailureReason(const QString& source, const QString& target, const std::string& systemReason);

// True when the file's content is a picture (PNG, JPEG, GIF, WebP, BMP, ICO,
// TIFF, AVIF or HEIF, SVG; see PictureContentOf), or it cannot be read.
bool LooksLikeImage(const QString& path);
