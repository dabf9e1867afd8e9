// The first pass of the site-structure parser: where in a run of text the
// characters that shape a tag lie, one bit per character, 64 characters to
// a word, made while the run is copied into the structure's own text. The
// parser then finds each next mark by a bit scan instead of a search.
#pragma once

#include "LayoutItem.h"  // QUILTANE_EXPORT

#include <cstddef>
#include <cstdint>

// The marks of 64 characters; bit i stands for the i-th of them.
struct SiteTextMarks {
    std::uint64_t less = 0;    // "<"
    std::uint64_t ends = 0;    // "<" or ">"
    std::uint64_t quote = 0;   // double quote
    std::uint64_t equals = 0;  // "="
    std::uint64_t space = 0;   // U+0020
};

// How the marks are made: character by character, or 8 (SSE2) or 16 (AVX2)
// characters per instruction. All give the same marks.
enum class SiteMarker { Plain, Sse2, Avx2 };

// Whether this build and this processor can mark the text that way.
QUILTANE_EXPORT bool SiteMarkerAvailable(SiteMarker marker);

// Copies count characters from text to copy and fills (count + 63) / 64
// words of marks; the bits of a last, partial word past count are clear.
// text and copy must not overlap.
using SiteMarkFunction = void (*)(const char16_t* text, char16_t* copy, std::size_t count, SiteTextMarks* marks);
QUILTANE_EXPORT SiteMarkFunction SiteMarkFunctionFor(SiteMarker marker);

// The way the parser marks text: the fastest available one unless
// UseSiteMarker chose another (tests run every way through the parser).
QUILTANE_EXPORT SiteMarkFunction CurrentSiteMarkFunction();
// Chooses marker for every later parse; false, changing nothing, when it is
// not available.
QUILTANE_EXPORT bool UseSiteMarker(SiteMarker marker);
QUILTANE_EXPORT SiteMarker FastestSiteMarker();
