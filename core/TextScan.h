// Quick tests over a whole text, for the many short texts (image entries,
// addresses) that page code looks through and that mostly hold none of the
// characters asked about. Each runs over every character with no early
// exit, which lets the compiler test many characters at once; that beats a
// search that stops at the first match when there usually is none.
#pragma once

// Inline, so that hosts reading image entries (the driver) use the same
// rules without linking the model.
#include <algorithm>
#include <string_view>

// Whether text holds ch.
inline bool Holds(std::u16string_view text, char16_t ch)
{
    char16_t found = 0;
    for (const char16_t unit : text)
        found |= char16_t(unit == ch);
    return found != 0;
}

// The smallest code unit of text, or U+FFFF for an empty text.
inline char16_t SmallestUnit(std::u16string_view text)
{
    char16_t smallest = u'\xFFFF';
    for (const char16_t unit : text)
        smallest = std::min(smallest, unit);
    return smallest;
}
