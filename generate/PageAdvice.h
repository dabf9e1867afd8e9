// Advice about values that a page takes but that break or weaken it once
// published: text the browser reads as markup, link addresses that end the
// link early, the sample slides left as they came, caption text that is hard
// to read on its strip, and pictures that overwrite each other. Nothing is
// changed; the driver's `check` and the property sheet show the lines.
#pragma once

#include "core/LayoutItem.h"
#include "platform/CString.h"
#include "platform/PlatformApi.h"

#include <cstdint>
#include <string>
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

AdviceSlide AdviceSlideOf(const CLayoutItem& slide);

// Contrast text needs on its background to be read easily (WCAG AA for
// body text).
inline constexpr double kReadableContrast = 4.5;

// The contrast ratio of two colours (1 to 21), from their relative
// luminance.
double ContrastRatio(COLORREF first, COLORREF second);

// The strip's colour as a browser paints it over a white page: its colour
// at the alpha the stylesheet writes (hundredths, 0 to 1), blended at
// eight bits.
COLORREF StripOverWhite(COLORREF strip, std::int32_t alpha);

// Where text's first "<" or "&" that starts no markup (no whole tag or end
// tag, comment or character reference) is, counted in characters from 0;
// -1 when there is none.
std::int64_t StrayMarkupCharacter(std::u16string_view text);

// One line per piece of advice, such as "slide 2: the link address holds a
// double quote at character 8: it ends the link there; write %22 instead".
// Slides and images are counted from 1.
std::vector<std::string> PageAdvice(const AdviceValues& values);
