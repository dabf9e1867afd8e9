/*
 * Decides whether an "&" would be decoded, by looking only at the characters after it. Numeric
 * references are settled first, then names closed by ";", and last the old names that work without
 * one. The tests accept ASCII letters and digits only, and letter case counts in the name table.
 */
#include "generate/CharacterReference.h"

#include <algorithm>
#include <array>

namespace {
// The names a browser decodes without the closing ";", kept from old pages.
constexpr std::array<std::u16string_view, 106> kLegacyNames = {
    u"AElig", u"AMP", u"Aacute", u"Acirc", u"Agrave", u"Aring", u"Atilde", u"Auml", u"COPY", u"Ccedil", u"ETH",
    u"Eacute", u"Ecirc", u"Egrave", u"Euml", u"GT", u"Iacute", u"Icirc", u"Igrave", u"Iuml", u"LT", u"Ntilde",
    u"Oacute", u"Ocirc", u"Ograve", u"Oslash", u"Otilde", u"Ouml", u"QUOT", u"REG", u"THORN", u"Uacute", u"Ucirc",
    u"Ugrave", u"Uuml", u"Yacute", u"aacute", u"acirc", u"acute", u"aelig", u"agrave", u"amp", u"aring", u"atilde",
    u"auml", u"brvbar", u"ccedil", u"cedil", u"cent", u"copy", u"curren", u"deg", u"divide", u"eacute", u"ecirc",
    u"egrave", u"eth", u"euml", u"frac12", u"frac14", u"frac34", u"gt", u"iacute", u"icirc", u"iexcl", u"igrave",
    u"iquest", u"iuml", u"laquo", u"lt", u"macr", u"micro", u"middot", u"nbsp", u"not", u"ntilde", u"oacute",
    u"ocirc", u"ograve", u"ordf", u"ordm", u"oslash", u"otilde", u"ouml", u"para", u"plusmn", u"pound", u"quot",
    u"raquo", u"reg", u"sect", u"shy", u"sup1", u"sup2", u"sup3", u"szlig", u"thorn", u"times", u"uacute", u"ucirc",
    u"ugrave", u"uml", u"uuml", u"yacute", u"yen", u"yuml",
};

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool IsHexDigit(char16_t c)
{
    return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool IsAlphanumeric(char16_t c)
{
    return IsDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
}

bool StartsCharacterReference(std::u16string_view text, std::size_t at)
{
    // The caller must pass the position of an "&" inside text: the character itself is not
    // checked, and substr throws when at + 1 is past the end. An "&" in last place leaves rest
    // empty and gives false.
    const std::u16string_view rest = text.substr(at + 1);
    if (rest.starts_with(u'#')) {
        if (rest.size() > 1 && IsDigit(rest[1]))
            return true;
        return rest.size() > 2 && (rest[1] == u'x' || rest[1] == u'X') && IsHexDigit(rest[2]);
    }
    std::size_t name = 0;
    while (name < rest.size() && IsAlphanumeric(rest[name]))
        ++name;
    if (name == 0)
        return false;
    // A closed name is not looked up, so an unknown one such as "&foo;" counts as a reference too.
    if (name < rest.size() && rest[name] == u';')
        return true;
    // The longest old name the text starts with decides.
    std::size_t longest = 0;
    for (std::u16string_view legacy : kLegacyNames)
        if (rest.starts_with(legacy))
            longest = std::max(longest, legacy.size());
    if (longest == 0)
        return false;
    // "&copy.png" gives true, as "." follows the name, and so does "&copy" at the end of the text.
    // "&copy=1" and "&notin.png" give false, because "=" and "i" follow "copy" and "not".
    return longest == rest.size() || (!IsAlphanumeric(rest[longest]) && rest[longest] != u'=');
}
