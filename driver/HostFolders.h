// The host's own reading of its publish folder list: which sub-folder a
// file goes to by its extension. The driver works this out itself rather
// than with the plug-in's code, so that its publish check can catch a
// fault of the plug-in's rule instead of repeating it.
#pragma once

#include "platform/CStringArray.h"

#include <string>
#include <string_view>
#include <vector>

class HostSubFolders {
public:
    // Entries read "extension|folder"; an entry without "|" names no
    // folder, and fields after a second "|" are ignored.
    explicit HostSubFolders(const CStringArray& folders);

    // The lower-cased folder of the last entry whose extension equals, in
    // any letter case, the extension of path's last component (after its
    // last "."; components end at "\" or "/"); empty when there is none.
    std::u16string_view Find(std::u16string_view path) const;

private:
    struct Entry {
        std::u16string extension;
        std::u16string folder;
    };
    std::vector<Entry> m_entries;
};
