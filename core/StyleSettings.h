// The object's style settings, each declared once: one row gives the kind,
// the member's name, its default, the values a page can use (and what the
// page does with any other), and where the archive record holds it. From
// these rows come the members of CCorvaneExtension and of the editor's
// working copy, SetDefaults, the record's items (Serialize and the
// driver's codec) and the driver's checks of imported values; adding a
// setting is adding a row.
//
// A row: X(kind, member, default, lowest, highest, effect, item, again)
//   kind            Integer (int32), Colour (0x00BBGGRR) or Text
//   lowest/highest  the values a page can use; effect says what happens
//                   to any other ("" when every value is usable)
//   item            the record item (2 to 40) that holds it
//   again           a second item holding the same value, or 0; loading
//                   keeps the later one
#pragma once

#include "platform/CString.h"
#include "platform/PlatformApi.h"

#include <cstdint>
#include <limits>

enum class SettingKind { Integer, Colour, Text };

inline constexpr std::int64_t kNoLowest = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int64_t kNoHighest = std::numeric_limits<std::int32_t>::max();

// In the order of the class's declarations.
#define QUILTANE_STYLE_SETTINGS(X)                                                                                   \
    X(Integer, m_Interval, 3, 0, kNoHighest,                                                                         \
      "the page's timer gets a negative period and the slideshow changes without pause", 3, 0)                       \
    X(Integer, m_Filter, 0, 0, 5, "the images get no filter", 4, 0)                                                  \
    X(Integer, m_Padding, 25, 0, kNoHighest, "the browser drops the negative padding of the slides", 5, 0)          \
    X(Text, m_ButtonText, u"Read More", 0, 0, "", 22, 0)                                                             \
    X(Integer, m_TextSpacing, 4, kNoLowest, kNoHighest, "", 7, 0)                                                    \
    X(Colour, m_BorderColor, RGB(255, 255, 255), 0, 0, "", 11, 0)                                                    \
    X(Integer, m_BorderRadius, 0, 0, kNoHighest, "the browser drops the negative radius of the images", 12, 0)      \
    X(Integer, m_BorderWidth, 0, 0, kNoHighest, "the browser drops the images' border", 13, 0)                      \
    X(Colour, m_TitleBackgroundColor, RGB(0, 0, 0), 0, 0, "", 14, 0)                                                 \
    X(Integer, m_TitleBackgroundAlpha, 128, 0, 255,                                                                  \
      "the caption background shows opaque above 255 and transparent below 0", 15, 0)                                \
    X(Integer, m_TextPadding, 10, 0, kNoHighest, "the browser drops the negative padding of the caption", 6, 0)     \
    X(Colour, m_TextColor, RGB(255, 255, 255), 0, 0, "", 16, 0)                                                      \
    X(Text, m_FontFamily, u"Arial", 0, 0, "", 17, 0)                                                                 \
    X(Integer, m_TitleSize, 12, kNoLowest, kNoHighest, "", 18, 0)                                                    \
    X(Integer, m_DescriptionSize, 10, kNoLowest, kNoHighest, "", 19, 0)                                              \
    X(Integer, m_TextAlign, 1, 0, 3, "the caption is centred", 20, 0)                                                \
    X(Integer, m_VerticalAlign, 1, 0, 1, "the caption gets no place at the top or the bottom", 21, 0)               \
    X(Integer, m_ButtonBorderRadius, 0, 0, kNoHighest, "the browser drops the button's negative radius", 23, 0)     \
    X(Integer, m_ButtonBorderWidth, 1, 0, kNoHighest, "the browser drops the button's border", 24, 0)               \
    X(Integer, m_ButtonPaddingH, 16, 0, kNoHighest, "the browser drops the button's negative padding", 25, 0)       \
    X(Integer, m_ButtonPaddingV, 8, 0, kNoHighest, "the browser drops the button's negative padding", 26, 0)        \
    X(Colour, m_NavColor, RGB(0, 0, 0), 0, 0, "", 27, 0)                                                             \
    X(Integer, m_NavBorderRadius, 500, 0, kNoHighest, "the browser drops the arrows' negative radius", 28, 0)       \
    X(Integer, m_NavBorderWidth, 2, 0, kNoHighest, "the browser drops the arrows' border", 29, 0)                   \
    X(Integer, m_NavSize, 32, kNoLowest, kNoHighest, "", 30, 31)                                                     \
    X(Integer, m_NavIconSize, 20, 0, kNoHighest, "the browser drops the arrow icons' size", 32, 0)                  \
    X(Integer, m_NextAlignH, 2, 0, 2, "the next arrow gets no horizontal place", 33, 0)                              \
    X(Integer, m_PrevAlignH, 0, 0, 2, "the previous arrow gets no horizontal place", 34, 0)                          \
    X(Integer, m_NextOffsetX, 4, kNoLowest, kNoHighest, "", 35, 0)                                                   \
    X(Integer, m_PrevOffsetX, 4, kNoLowest, kNoHighest, "", 36, 0)                                                   \
    X(Integer, m_NextOffsetY, 0, kNoLowest, kNoHighest, "", 37, 0)                                                   \
    X(Integer, m_PrevOffsetY, 0, kNoLowest, kNoHighest, "", 38, 0)                                                   \
    X(Integer, m_NextAlignV, 1, 0, 2, "the next arrow gets no vertical place", 39, 0)                                \
    X(Integer, m_PrevAlignV, 1, 0, 2, "the previous arrow gets no vertical place", 40, 0)

template <SettingKind> struct SettingValue;
template <> struct SettingValue<SettingKind::Integer> { using Type = std::int32_t; };
template <> struct SettingValue<SettingKind::Colour> { using Type = COLORREF; };
template <> struct SettingValue<SettingKind::Text> { using Type = CString; };

// Declares one member per row, by the row's name and kind.
#define QUILTANE_DECLARE_SETTING(kind, member, ...) SettingValue<SettingKind::kind>::Type member{};

#define QUILTANE_COUNT_SETTING(...) +1
inline constexpr int kStyleSettingCount = 0 QUILTANE_STYLE_SETTINGS(QUILTANE_COUNT_SETTING);
