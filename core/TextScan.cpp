/*
 * Folds all code units of a text into one result, so an empty text gives false or U+FFFF.
 */
#include "generate/TextScan.h"

#include <algorithm>

bool Holds(std::u16string_view text, char16_t ch)
{
    char16_t found = 0;
    for (const char16_t unit : text)
        found |= char16_t(unit == ch);
    return found != 0;
}

char16_t SmallestUnit(std::u16string_view text)
{
    char16_t smallest = u'\xFFFF';
    for (const char16_t unit : text)
        smallest = std::min(smallest, unit);
    return smallest;
}
