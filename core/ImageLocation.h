// The parts of an image entry and of a path that the markup and publishing
// both use, so that an image's address and its published file always agree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The entry's location: its text before the first "|" (all of it without one).
std::u16string_view ImageLocation(std::u16string_view entry);

// The text after the last "\" or "/" (all of it without either). Both
// separators count: a project may hold a real host's Windows paths as well as
// this platform's, and a bare name must never lead into another folder.
std::u16string_view BareFileName(std::u16string_view path);

// True when the location, taken in lower case, contains "http://" or
// "https://": a web address, used as it is and never copied.
bool IsWebAddress(std::u16string_view location);

// Hash for maps of image locations that are looked up by view (pictures
// repeat across slides, so most look-ups find one). Locations differ mostly
// in their file names: the hash takes the length and the last code units
// only, and equal hashes are told apart by comparing.
struct LocationHash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view location) const
    {
        constexpr std::size_t kTail = 24;
        std::uint64_t hash = 0xcbf29ce484222325u ^ location.size();
        for (std::size_t i = location.size() > kTail ? location.size() - kTail : 0; i < location.size(); ++i)
            hash = (hash ^ location[i]) * 0x100000001b3u;
        return std::size_t(hash);
    }
};
