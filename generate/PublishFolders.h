// Publish folder rules: which sub-folder a file goes to by its extension,
// the publish root for images, and the separator this platform joins with.
#pragma once

#include "platform/CString.h"
#include "platform/CStringArray.h"

#include <string_view>
#include <vector>

// Folders from the host end with this separator; a folder and a sub-folder
// name are joined by plain concatenation.
inline constexpr char16_t kPathSeparator = u'/';

// A made-up file name that only carries the extension of script files.
inline constexpr std::u16string_view kScriptProbeName = u"x.js";

// The sub-folder that `folders` gives for the extension of path's last
// component (after the last "\" or "/"), lower-cased, or empty. Lower-cases
// each entry of `folders` in place, but only when path has an extension;
// the last matching entry wins.
CString PublishSubFolder(CStringArray& folders, std::u16string_view path);

// The same rule for many paths against a list that does not change
// meanwhile (the markup's images): the list is lower-cased once, on the
// first path with an extension, leaving it as repeated PublishSubFolder
// calls would, and is then only compared. Results stay valid while the
// list is unchanged.
class PublishSubFolderTable {
public:
    explicit PublishSubFolderTable(CStringArray& folders) : m_folders(folders) {}
    std::u16string_view Find(std::u16string_view path);

private:
    struct Entry {
        std::u16string_view extension;
        std::u16string_view subFolder;
    };
    CStringArray& m_folders;
    std::vector<Entry> m_entries;
    bool m_prepared = false;
};
