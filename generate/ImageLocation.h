// The parts of an image entry and of a path that the markup and publishing
// both use, so that an image's address and its published file always agree.
#pragma once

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
