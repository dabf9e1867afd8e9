#include "generate/ImageLocation.h"

namespace {
char16_t AsciiLower(char16_t ch)
{
    return ch >= u'A' && ch <= u'Z' ? char16_t(ch - u'A' + u'a') : ch;
}

// Case-insensitive search for a lower-case ASCII needle. Folding ASCII is
// enough: no other character lower-cases to a letter of the schemes.
bool ContainsLowerAscii(std::u16string_view text, std::u16string_view needle)
{
    if (needle.size() > text.size())
        return false;
    for (std::size_t start = 0; start + needle.size() <= text.size(); ++start) {
        std::size_t i = 0;
        while (i < needle.size() && AsciiLower(text[start + i]) == needle[i])
            ++i;
        if (i == needle.size())
            return true;
    }
    return false;
}
}

std::u16string_view ImageLocation(std::u16string_view entry)
{
    return entry.substr(0, entry.find(u'|'));
}

std::u16string_view BareFileName(std::u16string_view path)
{
    const auto last = path.find_last_of(u"\\/");
    return last == std::u16string_view::npos ? path : path.substr(last + 1);
}

bool IsWebAddress(std::u16string_view location)
{
    return ContainsLowerAscii(location, u"http://") || ContainsLowerAscii(location, u"https://");
}
