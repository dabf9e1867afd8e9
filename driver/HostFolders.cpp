/*
 * Maps a file's extension to the publish sub-folder it belongs in. The constructor lower-cases and
 * splits the entries, and Find lower-cases the path's extension the same way, so plain equality is
 * enough. The view Find returns points into m_entries and is valid only as long as this object.
 */
#include "driver/HostFolders.h"

#include <QString>

#include <algorithm>

namespace {
std::u16string Lowered(std::u16string_view text)
{
    const bool ascii = std::all_of(text.begin(), text.end(), [](char16_t ch) { return ch < 0x80; });
    if (!ascii) {
        const QString lowered = QString::fromUtf16(text.data(), qsizetype(text.size())).toLower();
        return std::u16string(reinterpret_cast<const char16_t*>(lowered.utf16()), std::size_t(lowered.size()));
    }
    std::u16string out(text);
    for (char16_t& ch : out)
        if (ch >= u'A' && ch <= u'Z')
            ch = char16_t(ch - u'A' + u'a');
    return out;
}
}

HostSubFolders::HostSubFolders(const CStringArray& folders)
{
    for (const CString& entry : folders) {
        const std::u16string text = Lowered(entry.Str());
        const std::size_t bar = text.find(u'|');
        Entry parsed;
        // Without a bar, substr takes the whole entry. "jpg|Images|x" has bars at 3 and 10, so the
        // folder is the 6 characters "images".
        parsed.extension = text.substr(0, bar);
        if (bar != std::u16string::npos) {
            const std::size_t end = text.find(u'|', bar + 1);
            parsed.folder = text.substr(bar + 1, end == std::u16string::npos ? end : end - bar - 1);
        }
        m_entries.push_back(std::move(parsed));
    }
}

std::u16string_view HostSubFolders::Find(std::u16string_view path) const
{
    // Searching for dots and separators together keeps a folder's dot out: in "a.b/readme" the
    // last hit is the slash, so there is no extension.
    const std::size_t last = path.find_last_of(u"./\\");
    if (last == std::u16string_view::npos || path[last] != u'.')
        return {};
    const std::u16string extension = Lowered(path.substr(last + 1));
    // Searched from the back, so a later entry overrides an earlier one for the same extension.
    const auto match = std::find_if(m_entries.rbegin(), m_entries.rend(),
                                    [&](const Entry& entry) { return entry.extension == extension; });
    return match == m_entries.rend() ? std::u16string_view() : std::u16string_view(match->folder);
}
