// The rows of core/StyleSettings.h as a table over CCorvaneExtension's
// members, for code that walks every setting: SetDefaults, the record's
// items and the driver's checks.
#pragma once

#include "core/CorvaneExtension.h"
#include "core/StyleSettings.h"

#include <string_view>

struct StyleSetting {
    std::string_view name;  // the member's name, as in the driver's JSON
    SettingKind kind;
    // The member, through the pointer of its kind (the others are null).
    std::int32_t CCorvaneExtension::*integer = nullptr;
    COLORREF CCorvaneExtension::*colour = nullptr;
    CString CCorvaneExtension::*text = nullptr;
    std::int64_t defaultNumber = 0;
    std::u16string_view defaultText;
    std::int64_t lowest = kNoLowest;
    std::int64_t highest = kNoHighest;
    std::string_view effect;  // what a page does outside lowest..highest; empty: nothing to say
    int item = 0;             // record item holding the value
    int again = 0;            // a later item holding it too, or 0
};

namespace style_setting_detail {
constexpr StyleSetting Row(std::string_view name, std::int32_t CCorvaneExtension::*member, std::int64_t value,
                           std::int64_t lowest, std::int64_t highest, std::string_view effect, int item, int again)
{
    return {name, SettingKind::Integer, member, nullptr, nullptr, value, {}, lowest, highest, effect, item, again};
}
constexpr StyleSetting Row(std::string_view name, COLORREF CCorvaneExtension::*member, std::int64_t value,
                           std::int64_t lowest, std::int64_t highest, std::string_view effect, int item, int again)
{
    return {name, SettingKind::Colour, nullptr, member, nullptr, value, {}, lowest, highest, effect, item, again};
}
constexpr StyleSetting Row(std::string_view name, CString CCorvaneExtension::*member, std::u16string_view value,
                           std::int64_t lowest, std::int64_t highest, std::string_view effect, int item, int again)
{
    return {name, SettingKind::Text, nullptr, nullptr, member, 0, value, lowest, highest, effect, item, again};
}
}

#define QUILTANE_SETTING_ROW(kind, member, value, lowest, highest, effect, item, again) \
    style_setting_detail::Row(#member, &CCorvaneExtension::member, value, lowest, highest, effect, item, again),

inline constexpr StyleSetting kStyleSettings[] = {QUILTANE_STYLE_SETTINGS(QUILTANE_SETTING_ROW)};
static_assert(std::size(kStyleSettings) == std::size_t(kStyleSettingCount));
