#include "driver/HostContext.h"

#include "core/CorvaneExtension.h"
#include "platform/HugePages.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

CString HostFolder(const QString& folder)
{
    QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!path.endsWith(u'/'))
        path += u'/';
    return CString::FromQString(path);
}

CStringArray PublishFolderList(const HostContext& context)
{
    CStringArray folders;
    for (const std::string& entry : context.publishFolders)
        folders.Add(CString::FromUtf8(entry));
    return folders;
}

void ApplyFolders(CCorvaneExtension& object, const HostContext& context)
{
    CStringArray folders = PublishFolderList(context);
    object.SetPublishFolders(folders);
    const CString root = context.rootFolder.isEmpty() ? CString() : HostFolder(context.rootFolder);
    object.SetRootFolder(root);
    object.SetSharedFolder(CString::FromUtf8(context.sharedFolder));
}

std::string ReplaceElementId(std::string text, const std::string& id)
{
    // One pass into a new text: replacing in place would move the rest of
    // the text once per marker, which makes a large stylesheet quadratic.
    static constexpr std::string_view placeholder = "$ID$";
    std::size_t at = text.find(placeholder);
    if (at == std::string::npos)
        return text;
    std::string out;
    std::size_t markers = 0;
    for (std::size_t probe = at; probe != std::string::npos; probe = text.find(placeholder, probe + placeholder.size()))
        ++markers;
    // Two more for the line end a page adds after a text without one.
    out.reserve(text.size() - markers * placeholder.size() + markers * id.size() + 2);
    PreferHugePages(out.data(), out.capacity());
    std::size_t from = 0;
    for (; at != std::string::npos; at = text.find(placeholder, from)) {
        out.append(text, from, at - from);
        out += id;
        from = at + placeholder.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

namespace {
constexpr std::u16string_view kMarker = u"$ID$";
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
// up to one that is not (or, with stopAtDollar, is '$', which may start a
// marker); kRun when all are. Page texts are mostly ASCII, taken as they are.
std::size_t AsciiRun(const char16_t* at, bool stopAtDollar)
{
#if defined(__SSE2__)
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 8));
    const __m128i above = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    __m128i okFirst = _mm_cmpeq_epi16(_mm_and_si128(first, above), zero);
    __m128i okSecond = _mm_cmpeq_epi16(_mm_and_si128(second, above), zero);
    if (stopAtDollar) {
        const __m128i dollar = _mm_set1_epi16(short(u'$'));
        okFirst = _mm_andnot_si128(_mm_cmpeq_epi16(first, dollar), okFirst);
        okSecond = _mm_andnot_si128(_mm_cmpeq_epi16(second, dollar), okSecond);
    }
    // One bit a unit, set where the unit is not taken as it is.
    const unsigned stops = ~unsigned(_mm_movemask_epi8(_mm_packs_epi16(okFirst, okSecond))) & 0xFFFFu;
    return stops == 0 ? kRun : std::size_t(__builtin_ctz(stops));
#else
    std::size_t run = 0;
    while (run < kRun && at[run] < 0x80 && !(stopAtDollar && at[run] == u'$'))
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
// "?", as CString::ToUtf8 writes it), and the code units it takes.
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

// Goes through text left to right as its UTF-8 form with every "$ID$"
// replaced by id, each search for a marker going on behind the one found,
// and returns the bytes of that form; writes them at put unless it is null
// (the first of two passes: the size, so that the text is allocated once,
// and no list of the markers, which a large markup holds many of).
std::size_t ConvertWithElementId(std::u16string_view text, std::string_view id, char* put)
{
    const std::size_t length = text.size();
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < length;) {
        if (i + kRun <= length) {
            const std::size_t run = AsciiRun(text.data() + i, true);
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
        if (text.substr(i, kMarker.size()) == kMarker) {
            if (put)
                std::copy(id.begin(), id.end(), put + bytes);
            bytes += id.size();
            i += kMarker.size();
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

std::string Utf8WithElementId(const CString& text, std::string_view id)
{
    const std::size_t bytes = ConvertWithElementId(text.Str(), id, nullptr);
    std::string out;
    out.reserve(bytes + 2);
    PreferHugePages(out.data(), out.capacity());
    out.resize(bytes);
    ConvertWithElementId(text.Str(), id, out.data());
    return out;
}
