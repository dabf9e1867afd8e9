// A hint for buffers of many megabytes (page texts, their UTF-8 forms):
// faulting in fresh 4 KB pages one by one costs about as much as writing
// them, so such a buffer asks the kernel for huge pages before it is
// first written.
#pragma once

#include "PlatformApi.h"

#include <cstddef>

// Advises huge pages for the whole 2 MB pages within [data, data + bytes);
// does nothing below 8 MB. Only a hint: the content is not touched, and a
// refusal changes nothing.
PLATFORM_API void PreferHugePages(const void* data, std::size_t bytes);
