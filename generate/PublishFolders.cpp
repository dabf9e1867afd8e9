#include "generate/PublishFolders.h"

#include <algorithm>

namespace {
bool IsAscii(std::u16string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char16_t ch) { return ch < 0x80; });
}

// Lower-cases in place. Entries are mostly ASCII and lower case already, so
// the common case only reads them.
void LowerInPlace(CString& text)
{
    std::u16string& raw = text.Str();
    if (IsAscii(raw)) {
        for (char16_t& ch : raw)
            if (ch >= u'A' && ch <= u'Z')
                ch = char16_t(ch - u'A' + u'a');
        return;
    }
    text.MakeLower();
}

// The extension of the last path component without its dot; false when
// that component has no ".". Scans back from the end only as far as the
// extension.
bool ExtensionOf(std::u16string_view path, std::u16string_view& extension)
{
    for (std::size_t i = path.size(); i > 0; --i) {
        const char16_t ch = path[i - 1];
        if (ch == u'.') {
            extension = path.substr(i);
            return true;
        }
        if (ch == u'\\' || ch == u'/')
            return false;
    }
    return false;
}

// Whether text with its ASCII letters lower-cased equals lower.
bool EqualsAsciiLowered(std::u16string_view text, std::u16string_view lower)
{
    if (text.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i];
        if ((ch >= u'A' && ch <= u'Z' ? char16_t(ch - u'A' + u'a') : ch) != lower[i])
            return false;
    }
    return true;
}
}

std::u16string_view PublishSubFolderTable::Find(std::u16string_view path)
{
    std::u16string_view rawExtension;
    if (!ExtensionOf(path, rawExtension))
        return {};
    if (!m_prepared) {
        m_prepared = true;
        m_entries.reserve(std::size_t(m_folders.GetSize()));
        for (int i = 0; i < m_folders.GetSize(); ++i) {
            CString& entry = m_folders.ElementAt(i);
            LowerInPlace(entry);
            const std::u16string_view text = entry.Str();
            const auto bar = text.find(u'|');
            // An entry without "|" gives an empty sub-folder; fields after a
            // second "|" are ignored.
            const std::u16string_view rest = bar == std::u16string_view::npos ? std::u16string_view() : text.substr(bar + 1);
            m_entries.push_back({text.substr(0, bar), rest.substr(0, rest.find(u'|'))});
        }
    }
    // An ASCII extension (nearly every one) is compared as it stands, its
    // letters folded on the fly; any other is lower-cased in full first.
    CString lowered;
    std::u16string_view wanted = rawExtension;
    if (!IsAscii(wanted)) {
        lowered = CString(wanted);
        lowered.MakeLower();
        wanted = lowered.Str();
    }
    const auto match = std::find_if(m_entries.rbegin(), m_entries.rend(), [wanted](const Entry& entry) {
        return EqualsAsciiLowered(wanted, entry.extension);
    });
    return match == m_entries.rend() ? std::u16string_view() : match->subFolder;
}

CString PublishSubFolder(CStringArray& folders, std::u16string_view path)
{
    PublishSubFolderTable table(folders);
    return CString(table.Find(path));
}
