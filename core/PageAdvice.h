// Advice about values that a page takes but that break or weaken it once
// published: text the browser reads as markup, link addresses that end the
// link early, the sample slides left as they came, caption text that is hard
// to read on its strip, and pictures that overwrite each other. Nothing is
// changed; the driver's `check` and the property sheet show the lines.
// Inline: the driver reads the stored values too, without linking the model.
#pragma once

#include "core/ImageLocation.h"
#include "platform/CString.h"
#include "platform/PlatformApi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct AdviceSlide {
    CString title;
    CString description;
    CString url;
    std::vector<CString> images;  // image entries, as stored
};

struct AdviceValues {
    std::vector<AdviceSlide> slides;
    CString buttonText;  // empty: no slide shows its button and link
    COLORREF textColor = 0;
    COLORREF stripColor = 0;  // the caption's background, m_TitleBackgroundColor
    std::int32_t stripAlpha = 0;
};

// Contrast text needs on its background to be read easily (WCAG AA for
// body text).
inline constexpr double kReadableContrast = 4.5;

// The contrast ratio of two colours (1 to 21), from their relative
// luminance.
inline double ContrastRatio(COLORREF first, COLORREF second);

// The strip's colour as a browser paints it over a white page: its colour
// at the alpha the stylesheet writes (hundredths, 0 to 1), blended at
// eight bits.
inline COLORREF StripOverWhite(COLORREF strip, std::int32_t alpha);

// Where text's first "<" or "&" that starts no markup (no whole tag or end
// tag, comment or character reference) is, counted in characters from 0;
// -1 when there is none.
inline std::int64_t StrayMarkupCharacter(std::u16string_view text);

// One line per piece of advice, such as "slide 2: the link address holds a
// double quote at character 8: it ends the link there; write %22 instead".
// Slides and images are counted from 1.
inline std::vector<std::string> PageAdvice(const AdviceValues& values);

// The pieces of the advice, for the functions below.
namespace page_advice_detail {
inline bool IsAsciiLetter(char16_t ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
}

inline bool IsAsciiDigit(char16_t ch)
{
    return ch >= u'0' && ch <= u'9';
}

inline bool IsHexDigit(char16_t ch)
{
    return IsAsciiDigit(ch) || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
}

// A whole tag ("<b>", "</a>", "<br/>", "<span class=x>"): "<", an optional
// "/", a name, then a blank, "/" or ">", and a ">" to close it; or a whole
// comment. "S<M<L" holds neither, yet a browser starts a tag at "<M" and
// shows only "S".
inline bool StartsTagOrComment(std::u16string_view rest)
{
    if (rest.starts_with(u"<!--"))
        return rest.find(u"-->", 4) != std::u16string_view::npos;
    std::size_t at = 1;
    if (at < rest.size() && rest[at] == u'/')
        ++at;
    if (at >= rest.size() || !IsAsciiLetter(rest[at]))
        return false;
    while (at < rest.size() && (IsAsciiLetter(rest[at]) || IsAsciiDigit(rest[at]) || rest[at] == u'-'))
        ++at;
    if (at >= rest.size())
        return false;
    const char16_t next = rest[at];
    const bool nameEnds = next == u'>' || next == u'/' || next == u' ' || next == u'\t' || next == u'\n' ||
                          next == u'\r' || next == u'\f';
    return nameEnds && rest.find(u'>', at) != std::u16string_view::npos;
}

// "&" followed by a name, "#" and digits, or "#x" and hex digits, then ";".
inline bool StartsCharacterReference(std::u16string_view rest)
{
    std::size_t at = 1;
    if (at < rest.size() && rest[at] == u'#') {
        ++at;
        const bool hex = at < rest.size() && (rest[at] == u'x' || rest[at] == u'X');
        if (hex)
            ++at;
        const std::size_t digitsStart = at;
        while (at < rest.size() && (hex ? IsHexDigit(rest[at]) : IsAsciiDigit(rest[at])))
            ++at;
        return at > digitsStart && at < rest.size() && rest[at] == u';';
    }
    if (at >= rest.size() || !IsAsciiLetter(rest[at]))
        return false;
    while (at < rest.size() && (IsAsciiLetter(rest[at]) || IsAsciiDigit(rest[at])))
        ++at;
    return at < rest.size() && rest[at] == u';';
}

inline double Linear(unsigned channel)
{
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

inline double Luminance(COLORREF colour)
{
    return 0.2126 * Linear(colour & 0xFF) + 0.7152 * Linear((colour >> 8) & 0xFF) +
           0.0722 * Linear((colour >> 16) & 0xFF);
}

inline std::string Hex(COLORREF colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", unsigned(colour & 0xFF), unsigned((colour >> 8) & 0xFF),
                  unsigned((colour >> 16) & 0xFF));
    return text;
}

// A ratio to one decimal, cut rather than rounded, so that 4.46 never reads
// as the 4.5 it falls short of.
inline std::string Ratio(double ratio)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", std::floor(ratio * 10) / 10);
    return text;
}

inline std::string SlideName(std::size_t slide)
{
    return "slide " + std::to_string(slide + 1);
}

inline bool ContainsLorem(std::u16string_view text)
{
    constexpr std::u16string_view kLorem = u"lorem ipsum";
    for (std::size_t at = 0; at + kLorem.size() <= text.size(); ++at) {
        bool same = true;
        for (std::size_t i = 0; i < kLorem.size() && same; ++i) {
            char16_t ch = text[at + i];
            if (ch >= u'A' && ch <= u'Z')
                ch = char16_t(ch - u'A' + u'a');
            same = ch == kLorem[i];
        }
        if (same)
            return true;
    }
    return false;
}

inline void AdviseText(std::vector<std::string>& lines, const std::string& slide, const char* field, const CString& text)
{
    const std::int64_t at = StrayMarkupCharacter(text.Str());
    if (at < 0)
        return;
    const bool lessThan = text.Str()[std::size_t(at)] == u'<';
    lines.push_back(slide + ": the " + field + " holds \"" + (lessThan ? "<" : "&") + "\" at character " +
                    std::to_string(at + 1) + ", which starts no " +
                    (lessThan ? "tag or comment: the browser hides or changes the text from there; write &lt;"
                              : "character reference: the browser may show another character there; write &amp;") +
                    " instead");
}

inline void AdviseAddress(std::vector<std::string>& lines, const std::string& slide, std::u16string_view url)
{
    for (std::size_t i = 0; i < url.size(); ++i) {
        const char16_t ch = url[i];
        const char* what = nullptr;
        const char* escape = nullptr;
        if (ch == u'"') {
            what = "a double quote";
            escape = "%22";
        } else if (ch == u'<') {
            what = "\"<\"";
            escape = "%3C";
        } else if (ch == u'>') {
            what = "\">\"";
            escape = "%3E";
        } else if (ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'\r' || ch == u'\f') {
            what = "a blank";
            escape = "%20";
        }
        if (!what)
            continue;
        lines.push_back(slide + ": the link address holds " + what + " at character " + std::to_string(i + 1) +
                        (ch == u'"' ? ": it ends the link there" : ": browsers may end or change the link there") +
                        "; write " + escape + " instead");
        return;
    }
}
}

inline double ContrastRatio(COLORREF first, COLORREF second)
{
    using namespace page_advice_detail;
    const double a = Luminance(first);
    const double b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

inline COLORREF StripOverWhite(COLORREF strip, std::int32_t alpha)
{
    // The stylesheet writes the alpha in hundredths; a browser clamps it to
    // 0..1 and blends at eight bits (0.50 becomes 128 of 255).
    const std::int64_t hundredths = std::clamp<std::int64_t>((std::int64_t(alpha) * 200 + 255) / 510, 0, 100);
    const std::int64_t opacity = (hundredths * 255 * 2 + 100) / 200;
    COLORREF over = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::int64_t channel = (strip >> shift) & 0xFF;
        const std::int64_t mixed = (channel * opacity + 255 * (255 - opacity) + 127) / 255;
        over |= COLORREF(mixed) << shift;
    }
    return over;
}

inline std::int64_t StrayMarkupCharacter(std::u16string_view text)
{
    using namespace page_advice_detail;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'<' && !StartsTagOrComment(text.substr(i)))
            return std::int64_t(i);
        if (text[i] == u'&' && !StartsCharacterReference(text.substr(i)))
            return std::int64_t(i);
    }
    return -1;
}

inline std::vector<std::string> PageAdvice(const AdviceValues& values)
{
    using namespace page_advice_detail;
    std::vector<std::string> lines;
    const bool buttons = !values.buttonText.IsEmpty();
    bool captions = buttons;
    for (std::size_t i = 0; i < values.slides.size(); ++i) {
        const AdviceSlide& slide = values.slides[i];
        const std::string name = SlideName(i);
        captions = captions || !slide.title.IsEmpty() || !slide.description.IsEmpty();
        AdviseText(lines, name, "title", slide.title);
        AdviseText(lines, name, "description", slide.description);
        if (ContainsLorem(slide.title.Str()) || ContainsLorem(slide.description.Str()))
            lines.push_back(name + ": still the sample text (\"Lorem ipsum\")");
        if (!buttons)
            continue;
        const std::u16string_view url = slide.url.Str();
        if (url.empty() || url == u"#")
            lines.push_back(name + ": the button's link address is " + (url.empty() ? "empty" : "\"#\"") +
                            ": the button leads back to the page itself");
        else
            AdviseAddress(lines, name, url);
    }

    if (captions) {
        const COLORREF strip = StripOverWhite(values.stripColor, values.stripAlpha);
        const double ratio = ContrastRatio(values.textColor, strip);
        if (ratio < kReadableContrast)
            lines.push_back("the caption text " + Hex(values.textColor) + " on its strip over a white page (" +
                            Hex(strip) + ") has a contrast of " + Ratio(ratio) + ":1, under the " +
                            Ratio(kReadableContrast) + ":1 text needs to be read easily");
    }

    // Publishing copies every local picture into one folder by its bare file
    // name: two different pictures of one name leave only the last one.
    struct FirstUse {
        std::u16string location;
        std::size_t slide;
        std::size_t image;
        bool told;
    };
    std::map<std::u16string, FirstUse, std::less<>> byName;
    for (std::size_t s = 0; s < values.slides.size(); ++s) {
        const std::vector<CString>& images = values.slides[s].images;
        for (std::size_t i = 0; i < images.size(); ++i) {
            const std::u16string_view location = ImageLocation(images[i].Str());
            if (location.empty() || IsWebAddress(location))
                continue;
            const std::u16string name(BareFileName(location));
            auto [it, added] = byName.try_emplace(name, FirstUse{std::u16string(location), s, i, false});
            if (added || it->second.location == location || it->second.told)
                continue;
            it->second.told = true;
            lines.push_back(SlideName(s) + ", image " + std::to_string(i + 1) + ": another picture than " +
                            SlideName(it->second.slide) + ", image " + std::to_string(it->second.image + 1) +
                            " is published under the same name \"" + CString(name).ToUtf8() +
                            "\": only one of them reaches the page");
        }
    }
    return lines;
}
