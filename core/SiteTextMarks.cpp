/*
 * Copies UTF-16 text while recording, one bit per character, where angle brackets, double quotes,
 * equals signs and spaces stand. Three routines do this at different widths; the vector ones take
 * whole words of 64 characters and leave the rest to MarkTail, which uses MarkWordPlain.
 * SiteMarkFunctionFor turns a marker into its routine after asking SiteMarkerAvailable.
 * ChosenFunction holds the routine in use: it starts as the fastest, UseSiteMarker replaces it and
 * CurrentSiteMarkFunction reads it.
 */
#include "core/SiteTextMarks.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// The AVX2 routine relies on the compiler's target attribute and its processor test, so it is
// built for x86 with GCC or Clang even when the build as a whole does not turn AVX2 on.
#define QUILTANE_SITE_MARKS_AVX2 1
#endif

namespace {
// One mask is a 64-bit integer with a bit per character; the shifts and the part counts in the
// vector loops rely on this size too.
constexpr std::size_t kWord = 64;

// Marks the count (at most 64) characters of one word one at a time.
SiteTextMarks MarkWordPlain(const char16_t* text, std::size_t count)
{
    SiteTextMarks marks;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t bit = std::uint64_t(1) << i;
        switch (text[i]) {
        // An opening bracket goes into two masks, so a scan of ends stops at whichever bracket
        // comes first.
        case u'<':
            marks.less |= bit;
            marks.ends |= bit;
            break;
        case u'>': marks.ends |= bit; break;
        case u'"': marks.quote |= bit; break;
        case u'=': marks.equals |= bit; break;
        case u' ': marks.space |= bit; break;
        default: break;
        }
    }
    return marks;
}

// The words a faster way left: the partial last word, character by character.
void MarkTail(const char16_t* text, char16_t* copy, std::size_t count, SiteTextMarks* marks)
{
    // A length that is a multiple of 64 leaves no partial word, and marks then points past the
    // last word the caller has to provide: 128 characters make (128 + 63) / 64 = 2 words, and a
    // write here would touch a third.
    if (count == 0)
        return;
    std::memcpy(copy, text, count * sizeof(char16_t));
    *marks = MarkWordPlain(text, count);
}

void MarkPlain(const char16_t* text, char16_t* copy, std::size_t count, SiteTextMarks* marks)
{
    std::memcpy(copy, text, count * sizeof(char16_t));
    // For 70 characters this makes one word of 64 and one of 6; for none it writes no word.
    for (std::size_t at = 0; at < count; at += kWord)
        *marks++ = MarkWordPlain(text + at, count - at < kWord ? count - at : kWord);
}

#if defined(__SSE2__)
void MarkSse2(const char16_t* text, char16_t* copy, std::size_t count, SiteTextMarks* marks)
{
    const __m128i less = _mm_set1_epi8('<');
    const __m128i greater = _mm_set1_epi8('>');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i equals = _mm_set1_epi8('=');
    const __m128i space = _mm_set1_epi8(' ');
    const auto bits = [](__m128i mask, int shift) {
        return std::uint64_t(unsigned(_mm_movemask_epi8(mask))) << shift;
    };
    std::size_t at = 0;
    // With 130 characters the loop handles 0 to 127 and leaves at = 128, with marks at the third
    // word, for the two that remain.
    for (; at + kWord <= count; at += kWord, ++marks) {
        SiteTextMarks word;
        for (int part = 0; part < 4; ++part) {
            const auto* from = reinterpret_cast<const __m128i*>(text + at + 16 * part);
            auto* to = reinterpret_cast<__m128i*>(copy + at + 16 * part);
            const __m128i low = _mm_loadu_si128(from);
            const __m128i high = _mm_loadu_si128(from + 1);
            _mm_storeu_si128(to, low);
            _mm_storeu_si128(to + 1, high);
            // Sixteen characters in sixteen bytes: a character above 0xFF
            // turns into 0x00 or 0xFF, neither of which is a mark.
            const __m128i bytes = _mm_packus_epi16(low, high);
            const __m128i isLess = _mm_cmpeq_epi8(bytes, less);
            // A part is 16 characters, read as two loads of 8, so part 3 fills bits 48 to 63.
            const int shift = 16 * part;
            word.less |= bits(isLess, shift);
            word.ends |= bits(_mm_or_si128(isLess, _mm_cmpeq_epi8(bytes, greater)), shift);
            word.quote |= bits(_mm_cmpeq_epi8(bytes, quote), shift);
            word.equals |= bits(_mm_cmpeq_epi8(bytes, equals), shift);
            word.space |= bits(_mm_cmpeq_epi8(bytes, space), shift);
        }
        *marks = word;
    }
    MarkTail(text + at, copy + at, count - at, marks);
}
#endif

#if defined(QUILTANE_SITE_MARKS_AVX2)
// The bytes of mask that are all ones, as bits from shift on.
__attribute__((target("avx2"))) inline std::uint64_t Avx2Bits(__m256i mask, int shift)
{
    // The mask can have bit 31 set, which makes the int result negative; going through unsigned
    // keeps the widening from filling the upper 32 bits with ones.
    return std::uint64_t(unsigned(_mm256_movemask_epi8(mask))) << shift;
}

__attribute__((target("avx2"))) void MarkAvx2(const char16_t* text, char16_t* copy, std::size_t count,
                                              SiteTextMarks* marks)
{
    const __m256i less = _mm256_set1_epi8('<');
    const __m256i greater = _mm256_set1_epi8('>');
    const __m256i quote = _mm256_set1_epi8('"');
    const __m256i equals = _mm256_set1_epi8('=');
    const __m256i space = _mm256_set1_epi8(' ');
    std::size_t at = 0;
    for (; at + kWord <= count; at += kWord, ++marks) {
        SiteTextMarks word;
        for (int half = 0; half < 2; ++half) {
            const auto* from = reinterpret_cast<const __m256i*>(text + at + 32 * half);
            auto* to = reinterpret_cast<__m256i*>(copy + at + 32 * half);
            // Of this half, low holds characters 0 to 15 and high 16 to 31. Packing gives the
            // groups 0-7, 16-23, 8-15, 24-31, and the selector 0xD8 swaps the middle two.
            const __m256i low = _mm256_loadu_si256(from);
            const __m256i high = _mm256_loadu_si256(from + 1);
            _mm256_storeu_si256(to, low);
            _mm256_storeu_si256(to + 1, high);
            // Packing works within each 128-bit lane; the permutation puts
            // the 32 characters back in order (a character above 0xFF turns
            // into 0x00 or 0xFF, neither of which is a mark).
            const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xD8);
            const int shift = 32 * half;
            const __m256i isLess = _mm256_cmpeq_epi8(bytes, less);
            word.less |= Avx2Bits(isLess, shift);
            word.ends |= Avx2Bits(_mm256_or_si256(isLess, _mm256_cmpeq_epi8(bytes, greater)), shift);
            word.quote |= Avx2Bits(_mm256_cmpeq_epi8(bytes, quote), shift);
            word.equals |= Avx2Bits(_mm256_cmpeq_epi8(bytes, equals), shift);
            word.space |= Avx2Bits(_mm256_cmpeq_epi8(bytes, space), shift);
        }
        *marks = word;
    }
    MarkTail(text + at, copy + at, count - at, marks);
}
#endif

// The static is set on the first call, and the returned reference lets UseSiteMarker overwrite it.
// It does not become null: FastestSiteMarker falls back to Plain, and UseSiteMarker stores no
// null.
SiteMarkFunction& ChosenFunction()
{
    static SiteMarkFunction chosen = SiteMarkFunctionFor(FastestSiteMarker());
    return chosen;
}
}

bool SiteMarkerAvailable(SiteMarker marker)
{
    switch (marker) {
    case SiteMarker::Plain:
        return true;
    case SiteMarker::Sse2:
#if defined(__SSE2__)
        return true;
#else
        return false;
#endif
    case SiteMarker::Avx2:
#if defined(QUILTANE_SITE_MARKS_AVX2)
        // Having the routine in the build is not enough; the processor at hand must have the
        // instructions too.
        return __builtin_cpu_supports("avx2");
#else
        return false;
#endif
    }
    return false;
}

SiteMarkFunction SiteMarkFunctionFor(SiteMarker marker)
{
    // Without this test MarkAvx2 could be handed out on a processor that lacks its instructions,
    // and calling it would fail there.
    if (!SiteMarkerAvailable(marker))
        return nullptr;
    switch (marker) {
    case SiteMarker::Plain:
        return MarkPlain;
    case SiteMarker::Sse2:
#if defined(__SSE2__)
        return MarkSse2;
#else
        return nullptr;
#endif
    case SiteMarker::Avx2:
#if defined(QUILTANE_SITE_MARKS_AVX2)
        return MarkAvx2;
#else
        return nullptr;
#endif
    }
    return nullptr;
}

SiteMarker FastestSiteMarker()
{
    // The first available marker wins, so the list has to run from the widest to the narrowest.
    for (const SiteMarker marker : {SiteMarker::Avx2, SiteMarker::Sse2})
        if (SiteMarkerAvailable(marker))
            return marker;
    return SiteMarker::Plain;
}

SiteMarkFunction CurrentSiteMarkFunction()
{
    return ChosenFunction();
}

bool UseSiteMarker(SiteMarker marker)
{
    const SiteMarkFunction function = SiteMarkFunctionFor(marker);
    if (!function)
        return false;
    ChosenFunction() = function;
    return true;
}
