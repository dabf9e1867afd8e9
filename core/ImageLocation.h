// The parts of an image entry and of a path that the markup and publishing
// both use, so that an image's address and its published file always agree.
// Inline: the entry's format belongs to the record, which hosts (the
// driver) read too without linking the model.
#pragma once

#include "core/TextScan.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <string_view>

namespace image_location_detail {
inline char16_t AsciiLower(char16_t ch)
{
    return ch >= u'A' && ch <= u'Z' ? char16_t(ch - u'A' + u'a') : ch;
}

// Whether text ends with a lower-case ASCII word, in any letter case.
// Folding ASCII is enough: no other character lower-cases to these letters.
inline bool EndsWithNoCase(std::u16string_view text, std::u16string_view word)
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
inline bool HoldsSchemeSeparator(std::u16string_view text)
{
    char16_t found = 0;
    for (std::size_t i = 2; i < text.size(); ++i)
        found |= char16_t((text[i - 2] == u':') & (text[i - 1] == u'/') & (text[i] == u'/'));
    return found != 0;
}
}

// The entry's location: its text before the first "|" (all of it without one).
inline std::u16string_view ImageLocation(std::u16string_view entry)
{
    return Holds(entry, u'|') ? entry.substr(0, entry.find(u'|')) : entry;
}

// The text after the last "\" or "/" (all of it without either). Both
// separators count: a project may hold a real host's Windows paths as well as
// this platform's, and a bare name must never lead into another folder.
inline std::u16string_view BareFileName(std::u16string_view path)
{
    std::size_t start = path.size();
    while (start > 0 && path[start - 1] != u'\\' && path[start - 1] != u'/')
        --start;
    return path.substr(start);
}

// True when the location, taken in lower case, contains "http://" or
// "https://": a web address, used as it is and never copied.
inline bool IsWebAddress(std::u16string_view location)
{
    using namespace image_location_detail;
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

// Hash for maps of image locations that are looked up by view (pictures
// repeat across slides, so most look-ups find one). Locations differ mostly
// in their file names: the hash takes the length and the last code units
// only, four at a time, and equal hashes are told apart by comparing.
struct LocationHash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view location) const
    {
        constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
        constexpr std::size_t kTailWords = 6;  // the last 24 units
        const std::size_t size = location.size();
        std::uint64_t hash = kMultiplier * (size + 1);
        if (size < 4) {
            for (const char16_t unit : location)
                hash = (hash ^ unit) * kMultiplier;
            return std::size_t(hash ^ (hash >> 32));
        }
        // Words of four units from the end; the first may overlap the second.
        const char16_t* end = location.data() + size;
        const std::size_t words = std::min(size / 4 + (size % 4 != 0), kTailWords);
        for (std::size_t i = 0; i < words; ++i) {
            const char16_t* at = std::max(end - 4 * (i + 1), location.data());
            std::uint64_t word;
            std::memcpy(&word, at, sizeof word);
            hash = (hash ^ word) * kMultiplier;
            hash ^= hash >> 29;
        }
        return std::size_t(hash);
    }
};

// Equality for the same maps, by the units' bytes: the library compares
// 16-bit texts one unit at a time, and locations are long paths that mostly
// agree up to their file names.
struct LocationEqual {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const
    {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
    }
};
