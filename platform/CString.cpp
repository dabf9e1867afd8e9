#include "platform/CString.h"
#include "platform/HugePages.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
bool IsSpace(char16_t ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n' || ch == u'\v' || ch == u'\f';
}

constexpr std::size_t kRun = 16;  // code units looked at at once

bool IsHighSurrogate(char16_t ch)
{
    return ch >= 0xD800 && ch < 0xDC00;
}

bool IsLowSurrogate(char16_t ch)
{
    return ch >= 0xDC00 && ch < 0xE000;
}

// How many of the kRun code units at `at` are ASCII, counted from the first
// up to one that is not (or, with stopAtMarker, is marker's first, which may
// start a marker); kRun when all are. Page texts are mostly ASCII, taken as
// they are.
std::size_t AsciiRun(const char16_t* at, bool stopAtMarker, char16_t markerStart)
{
#if defined(__SSE2__)
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 8));
    const __m128i above = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    __m128i okFirst = _mm_cmpeq_epi16(_mm_and_si128(first, above), zero);
    __m128i okSecond = _mm_cmpeq_epi16(_mm_and_si128(second, above), zero);
    if (stopAtMarker) {
        const __m128i start = _mm_set1_epi16(short(markerStart));
        okFirst = _mm_andnot_si128(_mm_cmpeq_epi16(first, start), okFirst);
        okSecond = _mm_andnot_si128(_mm_cmpeq_epi16(second, start), okSecond);
    }
    // One bit a unit, set where the unit is not taken as it is.
    const unsigned stops = ~unsigned(_mm_movemask_epi8(_mm_packs_epi16(okFirst, okSecond))) & 0xFFFFu;
    return stops == 0 ? kRun : std::size_t(__builtin_ctz(stops));
#else
    std::size_t run = 0;
    while (run < kRun && at[run] < 0x80 && !(stopAtMarker && at[run] == markerStart))
        ++run;
    return run;
#endif
}

// Writes kRun ASCII code units at `at` as bytes at put.
void PutAsciiRun(const char16_t* at, char* put)
{
#if defined(__SSE2__)
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(put), _mm_packus_epi16(first, second));
#else
    for (std::size_t i = 0; i < kRun; ++i)
        put[i] = char(at[i]);
#endif
}

// The UTF-8 bytes of the character at text[i] (a lone surrogate becomes
// "?", as Qt writes it), and the code units it takes.
std::pair<std::size_t, std::size_t> Utf8Size(std::u16string_view text, std::size_t i)
{
    const char16_t ch = text[i];
    if (ch < 0x80)
        return {1, 1};
    if (ch < 0x800)
        return {2, 1};
    if (IsHighSurrogate(ch) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
        return {4, 2};
    if (IsHighSurrogate(ch) || IsLowSurrogate(ch))
        return {1, 1};
    return {3, 1};
}

// Writes the UTF-8 form of the character at text[i] at put; returns the
// code units it takes and moves put past what it wrote.
std::size_t PutCharacter(std::u16string_view text, std::size_t i, char*& put)
{
    const char32_t ch = text[i];
    if (ch < 0x80) {
        *put++ = char(ch);
    } else if (ch < 0x800) {
        *put++ = char(0xC0 | (ch >> 6));
        *put++ = char(0x80 | (ch & 0x3F));
    } else if (IsHighSurrogate(char16_t(ch)) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
        const char32_t point = 0x10000 + ((ch - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
        *put++ = char(0xF0 | (point >> 18));
        *put++ = char(0x80 | ((point >> 12) & 0x3F));
        *put++ = char(0x80 | ((point >> 6) & 0x3F));
        *put++ = char(0x80 | (point & 0x3F));
        return 2;
    } else if (IsHighSurrogate(char16_t(ch)) || IsLowSurrogate(char16_t(ch))) {
        *put++ = '?';
    } else {
        *put++ = char(0xE0 | (ch >> 12));
        *put++ = char(0x80 | ((ch >> 6) & 0x3F));
        *put++ = char(0x80 | (ch & 0x3F));
    }
    return 1;
}

// Goes through text left to right as its UTF-8 form with every marker (if
// not empty) replaced by replacement, each search for a marker going on
// behind the one found, and returns the bytes of that form; writes them at
// put unless it is null (the first of two passes: the size, so that the
// text is allocated once, and no list of the markers, which a large markup
// holds many of).
std::size_t ConvertToUtf8(std::u16string_view text, std::u16string_view marker, std::string_view replacement,
                          char* put)
{
    const std::size_t length = text.size();
    const bool hasMarker = !marker.empty();
    const char16_t markerStart = hasMarker ? marker.front() : u'\0';
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < length;) {
        if (i + kRun <= length) {
            const std::size_t run = AsciiRun(text.data() + i, hasMarker, markerStart);
            if (run == kRun) {
                if (put)
                    PutAsciiRun(text.data() + i, put + bytes);
                bytes += kRun;
                i += kRun;
                continue;
            }
            if (put)
                for (std::size_t k = 0; k < run; ++k)
                    put[bytes + k] = char(text[i + k]);
            bytes += run;
            i += run;
        }
        if (hasMarker && text.substr(i, marker.size()) == marker) {
            if (put)
                std::copy(replacement.begin(), replacement.end(), put + bytes);
            bytes += replacement.size();
            i += marker.size();
            continue;
        }
        if (put) {
            char* end = put + bytes;
            i += PutCharacter(text, i, end);
            bytes = std::size_t(end - put);
        } else {
            const auto [size, units] = Utf8Size(text, i);
            bytes += size;
            i += units;
        }
    }
    return bytes;
}
}

CString::CString(const char16_t* text)
{
    if (text)
        m_text = text;
}

CString::CString(const char16_t* text, int length)
{
    if (text && length > 0)
        m_text.assign(text, std::size_t(length));
}

CString CString::FromUtf8(std::string_view utf8)
{
    return FromQString(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

CString CString::FromQString(const QString& text)
{
    return CString(std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())));
}

std::string CString::ToUtf8() const
{
    return ToUtf8Replacing({}, {}, 0);
}

std::string CString::ToUtf8Replacing(std::u16string_view marker, std::string_view replacement,
                                     std::size_t spare) const
{
    // Straight into the result, sized by a first pass: page texts run to
    // hundreds of megabytes, and each copy through other string types costs
    // as much as the conversion.
    const std::size_t bytes = ConvertToUtf8(m_text, marker, replacement, nullptr);
    std::string out;
    out.reserve(bytes + spare);
    PreferHugePages(out.data(), out.capacity());
    out.resize(bytes);
    ConvertToUtf8(m_text, marker, replacement, out.data());
    return out;
}

QString CString::ToQString() const
{
    return QString::fromUtf16(m_text.data(), qsizetype(m_text.size()));
}

CString& CString::operator=(const char16_t* text)
{
    if (text)
        m_text = text;
    else
        m_text.clear();
    return *this;
}

CString& CString::operator+=(const char16_t* text)
{
    if (text)
        m_text += text;
    return *this;
}

int CString::Find(char16_t ch, int start) const
{
    if (start < 0)
        start = 0;
    const auto pos = m_text.find(ch, std::size_t(start));
    return pos == std::u16string::npos ? -1 : int(pos);
}

int CString::Find(std::u16string_view text, int start) const
{
    if (start < 0)
        start = 0;
    if (std::size_t(start) > m_text.size())
        return -1;
    const auto pos = m_text.find(text, std::size_t(start));
    return pos == std::u16string::npos ? -1 : int(pos);
}

int CString::ReverseFind(char16_t ch) const
{
    const auto pos = m_text.rfind(ch);
    return pos == std::u16string::npos ? -1 : int(pos);
}

CString CString::Left(int count) const
{
    if (count <= 0)
        return {};
    return CString(m_text.substr(0, std::size_t(count)));
}

CString CString::Mid(int first) const
{
    if (first < 0)
        first = 0;
    if (std::size_t(first) >= m_text.size())
        return {};
    return CString(m_text.substr(std::size_t(first)));
}

CString CString::Mid(int first, int count) const
{
    if (first < 0)
        first = 0;
    if (count <= 0 || std::size_t(first) >= m_text.size())
        return {};
    return CString(m_text.substr(std::size_t(first), std::size_t(count)));
}

CString CString::Right(int count) const
{
    if (count <= 0)
        return {};
    if (std::size_t(count) >= m_text.size())
        return *this;
    return CString(m_text.substr(m_text.size() - std::size_t(count)));
}

CString& CString::MakeLower()
{
    *this = FromQString(ToQString().toLower());
    return *this;
}

CString& CString::MakeUpper()
{
    *this = FromQString(ToQString().toUpper());
    return *this;
}

CString& CString::TrimLeft()
{
    std::size_t first = 0;
    while (first < m_text.size() && IsSpace(m_text[first]))
        ++first;
    m_text.erase(0, first);
    return *this;
}

CString& CString::TrimRight()
{
    std::size_t end = m_text.size();
    while (end > 0 && IsSpace(m_text[end - 1]))
        --end;
    m_text.erase(end);
    return *this;
}

CString& CString::Trim()
{
    TrimRight();
    return TrimLeft();
}

int CString::Replace(std::u16string_view from, std::u16string_view to)
{
    if (from.empty())
        return 0;
    int replaced = 0;
    std::u16string result;
    std::size_t start = 0;
    for (;;) {
        const auto pos = m_text.find(from, start);
        if (pos == std::u16string::npos)
            break;
        result.append(m_text, start, pos - start);
        result.append(to);
        start = pos + from.size();
        ++replaced;
    }
    if (replaced) {
        result.append(m_text, start, std::u16string::npos);
        m_text = std::move(result);
    }
    return replaced;
}

int CString::CompareNoCase(const CString& other) const
{
    return ToQString().compare(other.ToQString(), Qt::CaseInsensitive);
}
