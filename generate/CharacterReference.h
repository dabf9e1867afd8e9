// Character references as a browser reads them inside an attribute value:
// a picture's file name written into style="..." must not hold one, or the
// browser turns it into another character (&#41; into ")", which ends the
// url( ) it stands in).
#pragma once

#include <string_view>

// Whether the "&" at text[at] starts a character reference that an
// attribute value would decode: "&#" with a digit (or x and a hex digit),
// "&" with a name and ";", or one of the old names that need no ";" when no
// letter, digit or "=" follows.
bool StartsCharacterReference(std::u16string_view text, std::size_t at);
