#include "generate/ImageLocation.h"

#include "generate/TextScan.h"

namespace {
char16_t AsciiLower(char16_t ch)
{
    return ch >= u'A' && ch <= u'Z' ? char16_t(ch - u'A' + u'a') : ch;
}

// Whether text ends with a lower-case ASCII word, in any letter case.
// Folding ASCII is enough: no other character lower-cases to these letters.
bool EndsWithNoCase(std::u16string_view text, std::u16string_view word)
{
    if (text.size() < word.size())
        return false;
    text.remove_prefix(text.size() - word.size());
    for (std::size_t i = 0; i < word.size(); ++i)
        if (AsciiLower(text[i]) != word[i])
            return false;
    return true;
}

// Whether text holds "://", tested over the whole text at once like Holds.
bool HoldsSchemeSeparator(std::u16string_view text)
{
    char16_t found = 0;
    for (std::size_t i = 2; i < text.size(); ++i)
        found |= char16_t((text[i - 2] == u':') & (text[i - 1] == u'/') & (text[i] == u'/'));
    return found != 0;
}
}

std::u16string_view ImageLocation(std::u16string_view entry)
{
    return Holds(entry, u'|') ? entry.substr(0, entry.find(u'|')) : entry;
}

std::u16string_view BareFileName(std::u16string_view path)
{
    std::size_t start = path.size();
    while (start > 0 && path[start - 1] != u'\\' && path[start - 1] != u'/')
        --start;
    return path.substr(start);
}

bool IsWebAddress(std::u16string_view location)
{
    // Most locations are paths, which hold no "://" at all.
    if (!HoldsSchemeSeparator(location))
        return false;
    for (auto pos = location.find(u"://"); pos != std::u16string_view::npos; pos = location.find(u"://", pos + 1)) {
        const std::u16string_view before = location.substr(0, pos);
        if (EndsWithNoCase(before, u"http") || EndsWithNoCase(before, u"https"))
            return true;
    }
    return false;
}
