// Quick tests over a whole text, for the many short texts (image entries,
// addresses) that page code looks through and that mostly hold none of the
// characters asked about. Each runs over every character with no early
// exit, which lets the compiler test many characters at once; that beats a
// search that stops at the first match when there usually is none.
#pragma once

#include <string_view>

// Whether text holds ch.
bool Holds(std::u16string_view text, char16_t ch);

// The smallest code unit of text, or U+FFFF for an empty text.
char16_t SmallestUnit(std::u16string_view text);
