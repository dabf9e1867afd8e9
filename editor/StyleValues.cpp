/*
 * Describes the style page as data plus small rules: one table row per setting gives a control's
 * place, label, bounds or items, and a member pointer to the CStyleFields field it edits. Values
 * enter the working copy through CopyFrom and go back to the extension object through MoveInto,
 * while the helpers turn stored values into list selections and typed text into integers. No
 * widget is touched and no state is kept between calls. The order of the table matters, because a
 * row's index identifies its control.
 */
#include "editor/StyleValues.h"

#include "core/CorvaneExtension.h"
#include "editor/TranslatedText.h"

#include <limits>
#include <utility>

namespace {
// An item's position is the value the field holds, so "sepia" is 1 and "blur" is 3. Inserting or
// reordering items would change the meaning of values already stored.
constexpr std::u16string_view kFilterItems[] = {QUILTANE_TRANSLATE_NOOP16("StyleValues", "none"), QUILTANE_TRANSLATE_NOOP16("StyleValues", "sepia"), QUILTANE_TRANSLATE_NOOP16("StyleValues", "grayscale"), QUILTANE_TRANSLATE_NOOP16("StyleValues", "blur"), QUILTANE_TRANSLATE_NOOP16("StyleValues", "opacity - light"),
                                                QUILTANE_TRANSLATE_NOOP16("StyleValues", "opacity - dark")};
constexpr std::u16string_view kTextAlignItems[] = {QUILTANE_TRANSLATE_NOOP16("StyleValues", "left"), QUILTANE_TRANSLATE_NOOP16("StyleValues", "center"), QUILTANE_TRANSLATE_NOOP16("StyleValues", "right"), QUILTANE_TRANSLATE_NOOP16("StyleValues", "justify")};
constexpr std::u16string_view kVerticalAlignItems[] = {QUILTANE_TRANSLATE_NOOP16("StyleValues", "top"), QUILTANE_TRANSLATE_NOOP16("StyleValues", "bottom")};
constexpr std::u16string_view kHorizontalPlaceItems[] = {QUILTANE_TRANSLATE_NOOP16("StyleValues", "left"), QUILTANE_TRANSLATE_NOOP16("StyleValues", "center"), QUILTANE_TRANSLATE_NOOP16("StyleValues", "right")};
// Not interchangeable with kVerticalAlignItems: index 1 is "middle" here but "bottom" there.
constexpr std::u16string_view kVerticalPlaceItems[] = {QUILTANE_TRANSLATE_NOOP16("StyleValues", "top"), QUILTANE_TRANSLATE_NOOP16("StyleValues", "middle"), QUILTANE_TRANSLATE_NOOP16("StyleValues", "bottom")};

// Widths in dialog units.
constexpr int kIntegerWidth = kNarrowControlDialogUnits;
// Above kNarrowControlDialogUnits, so a first box of this width also takes the second box's room.
// Rows that have a B2 entry therefore use the narrow widths for both boxes.
constexpr int kWideWidth = 85;
constexpr int kNarrowListWidth = kNarrowControlDialogUnits;

using G = StyleGroup;
using K = StyleControlKind;
constexpr StyleColumn L = StyleColumn::Left;
constexpr StyleColumn R = StyleColumn::Right;
constexpr StyleBox B1 = StyleBox::First;
constexpr StyleBox B2 = StyleBox::Second;

// The makers fill StyleControl by position, so they depend on the order of its members. Of the
// three member pointers (integer, colour, text) exactly one is set, the one that suits the kind.
constexpr StyleControl Integer(G group, int row, StyleColumn column, StyleBox box, std::u16string_view label,
                                   std::int32_t CStyleFields::*field, std::int32_t low, std::int32_t high)
{
    // low and high bound the spin only; ParseInteger knows nothing of them and accepts any 32-bit
    // value.
    return {group, row, column, box, label, K::Integer, field, nullptr, nullptr, low, high, {}, kIntegerWidth};
}

// items is kept as a span, not copied, so it must refer to an array that outlives the table, as
// the constexpr arrays above do.
constexpr StyleControl List(G group, int row, StyleColumn column, StyleBox box, std::u16string_view label,
                                std::int32_t CStyleFields::*field, std::span<const std::u16string_view> items,
                                int width)
{
    return {group, row, column, box, label, K::IndexList, field, nullptr, nullptr, 0, 0, items, width};
}

// Takes no box argument: at kWideWidth the control fills both boxes, so it is always the first.
constexpr StyleControl Color(G group, int row, StyleColumn column, std::u16string_view label,
                                 COLORREF CStyleFields::*field)
{
    return {group, row, column, B1, label, K::Color, nullptr, field, nullptr, 0, 0, {}, kWideWidth};
}

constexpr StyleControl FontSize(G group, int row, std::u16string_view label, std::int32_t CStyleFields::*field)
{
    return {group, row, L, B1, label, K::FontSize, field, nullptr, nullptr, 0, 0, {}, kNarrowListWidth};
}
}

// Needs one row for each style field. A surplus row does not compile, but a missing one would
// leave a value-initialized entry at the end, with an empty label and all three member pointers
// null.
const std::array<StyleControl, kStyleFieldCount> kStyleControls = {{
    Integer(G::General, 0, L, B1, QUILTANE_TRANSLATE_NOOP16("StyleValues", "&Interval (seconds):"), &CStyleFields::m_Interval, 0, 999),
    List(G::General, 0, R, B1, QUILTANE_TRANSLATE_NOOP16("StyleValues", "&Filter:"), &CStyleFields::m_Filter, kFilterItems, kWideWidth),
    Integer(G::General, 1, L, B1, QUILTANE_TRANSLATE_NOOP16("StyleValues", "&Padding:"), &CStyleFields::m_Padding, 0, 999),

    Color(G::Border, 0, L, QUILTANE_TRANSLATE_NOOP16("StyleValues", "&Border color:"), &CStyleFields::m_BorderColor),
    Integer(G::Border, 0, R, B1, QUILTANE_TRANSLATE_NOOP16("StyleValues", "Border &width:"), &CStyleFields::m_BorderWidth, 0, 99),
    Integer(G::Border, 1, L, B1, QUILTANE_TRANSLATE_NOOP16("StyleValues", "Border &radius:"), &CStyleFields::m_BorderRadius, 0, 999),

    {G::Text, 0, L, B1, QUILTANE_TRANSLATE_NOOP16("StyleValues", "Font fa&mily:"), K::FontFamily, nullptr, nullptr, &CStyleFields::m_FontFamily, 0, 0, {},
     kWideWidth},
    List(G::Text, 0, R, B1, QUILTANE_TRANSLATE_NOOP16("StyleValues", "&Text alignment:"), &CStyleFields::m_TextAlign, kTextAlignItems, kWideWidth),
    FontSize(G::Text, 1, QUILTANE_TRANSLATE_NOOP16("StyleValues", "Tit&le size:"), &CStyleFields::m_TitleSize),
    List(G::Text, 1, R, B1, QUILTANE_TRANSLATE_NOOP16("StyleValues", "&Vertical alignment:"), &CStyleFields::m_VerticalAlign, kVerticalAlignItems, kWideWidth),
    FontSize(G::Text, 2, QUILTANE_TRANSLATE_NOOP16("StyleValues", "&Description size:"), &CStyleFields::m_DescriptionSize),
    Integer(G::Text, 2, R, B1, QUILTANE_TRANSLATE_NOOP16("StyleValues", "&Padding:"), &CStyleFields::m_TextPadding, 0, 99),
    Color(G::Text, 3, L, QUILTANE_TRANSLATE_NOOP16("StyleValues", "&Color:"), &CStyleFields::m_TextColor),
    Integer(G::Text, 3, R, B1, QUILTANE_TRANSLATE_NOOP16("StyleValues", "&Spacing:"), &CStyleFields::m_TextSpacing, 0, 100),
    Color(G::Text, 4, L, QUILTANE_TRANSLATE_NOOP16("StyleValues", "Bac&kground:"), &CStyleFields::m_TitleBackgroundColor),
    Integer(G::Text, 4, R, B1, QUILTANE_TRANSLATE_NOOP16("StyleValues", "&Alpha:"), &CStyleFields::m_TitleBackgroundAlpha, 0, 255),

    Integer(G::Button, 0, L, B1, QUILTANE_TRANSLATE_NOOP16("StyleValues", "Border &width:"), &CStyleFields::m_ButtonBorderWidth, 0, 99),
    Integer(G::Button, 0, R, B1, QUILTANE_TRANSLATE_NOOP16("StyleValues", "Border &radius:"), &CStyleFields::m_ButtonBorderRadius, 0, 999),
    {G::Button, 1, L, B1, QUILTANE_TRANSLATE_NOOP16("StyleValues", "Te&xt:"), K::Text, nullptr, nullptr, &CStyleFields::m_ButtonText, 0, 0, {}, kWideWidth},
    Integer(G::Button, 1, R, B1, QUILTANE_TRANSLATE_NOOP16("StyleValues", "&Padding:"), &CStyleFields::m_ButtonPaddingH, 0, 99),
    Integer(G::Button, 1, R, B2, u"", &CStyleFields::m_ButtonPaddingV, 0, 99),

    Color(G::Navigation, 0, L, QUILTANE_TRANSLATE_NOOP16("StyleValues", "&Color:"), &CStyleFields::m_NavColor),
    Integer(G::Navigation, 0, R, B1, QUILTANE_TRANSLATE_NOOP16("StyleValues", "Border &width:"), &CStyleFields::m_NavBorderWidth, 0, 99),
    Integer(G::Navigation, 1, L, B1, QUILTANE_TRANSLATE_NOOP16("StyleValues", "Border &radius:"), &CStyleFields::m_NavBorderRadius, 0, 99),
    Integer(G::Navigation, 1, R, B1, QUILTANE_TRANSLATE_NOOP16("StyleValues", "Si&ze:"), &CStyleFields::m_NavSize, 0, 99),
    Integer(G::Navigation, 2, L, B1, QUILTANE_TRANSLATE_NOOP16("StyleValues", "Ic&on size:"), &CStyleFields::m_NavIconSize, 0, 9999),
    List(G::Navigation, 3, L, B1, QUILTANE_TRANSLATE_NOOP16("StyleValues", "Previous ali&gnment:"), &CStyleFields::m_PrevAlignH, kHorizontalPlaceItems,
         kNarrowListWidth),
    List(G::Navigation, 3, L, B2, u"", &CStyleFields::m_PrevAlignV, kVerticalPlaceItems, kNarrowListWidth),
    Integer(G::Navigation, 3, R, B1, QUILTANE_TRANSLATE_NOOP16("StyleValues", "Previo&us offset (x,y):"), &CStyleFields::m_PrevOffsetX, 0, 9999),
    Integer(G::Navigation, 3, R, B2, u"", &CStyleFields::m_PrevOffsetY, 0, 9999),
    List(G::Navigation, 4, L, B1, QUILTANE_TRANSLATE_NOOP16("StyleValues", "&Next alignment:"), &CStyleFields::m_NextAlignH, kHorizontalPlaceItems,
         kNarrowListWidth),
    List(G::Navigation, 4, L, B2, u"", &CStyleFields::m_NextAlignV, kVerticalPlaceItems, kNarrowListWidth),
    Integer(G::Navigation, 4, R, B1, QUILTANE_TRANSLATE_NOOP16("StyleValues", "N&ext offset (x,y):"), &CStyleFields::m_NextOffsetX, 0, 9999),
    Integer(G::Navigation, 4, R, B2, u"", &CStyleFields::m_NextOffsetY, 0, 9999),
}};

void CStyleFields::CopyFrom(const CCorvaneExtension& object)
{
// Expands once per row of the settings list, using only the member name, so a setting added to
// that list is copied without a change here.
#define QUILTANE_COPY_SETTING(kind, member, ...) member = object.member;
    QUILTANE_STYLE_SETTINGS(QUILTANE_COPY_SETTING)
#undef QUILTANE_COPY_SETTING
}

// Uses up the working copy: the texts are moved out, so their content must not be relied on
// afterwards until the fields are filled again. Integers and colours are simply copied by the
// move.
void CStyleFields::MoveInto(CCorvaneExtension& object) noexcept
{
#define QUILTANE_MOVE_SETTING(kind, member, ...) object.member = std::move(member);
    QUILTANE_STYLE_SETTINGS(QUILTANE_MOVE_SETTING)
#undef QUILTANE_MOVE_SETTING
}

QString VisibleLabel(std::u16string_view marked)
{
    QString visible;
    visible.reserve(qsizetype(marked.size()));
    for (std::size_t i = 0; i < marked.size(); ++i) {
        // The increment runs only when an '&' was found and steps to the character after it, which
        // is then appended unexamined. So "Border &width:" gives "Border width:", "&&" gives one
        // '&', and an '&' at the very end is dropped.
        if (marked[i] == u'&' && ++i == marked.size())
            break;
        visible.append(QChar(marked[i]));
    }
    return visible;
}

std::optional<std::int32_t> ParseInteger(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype at = 0;
    bool negative = false;
    // The postfix increment compares the sign character and then steps past it. Blanks were
    // trimmed at the ends only, so "- 5" fails at the digit check below.
    if (at < trimmed.size() && (trimmed[at] == u'-' || trimmed[at] == u'+'))
        negative = trimmed[at++] == u'-';
    // Catches empty text, text of blanks only, and a sign with no digits.
    if (at == trimmed.size())
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (; at < trimmed.size(); ++at) {
        const char16_t ch = trimmed[at].unicode();
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (ch - u'0');
        // Checked after each digit, so the 64-bit magnitude cannot overflow however long the text
        // is. The limit is one above the 32-bit maximum to let -2147483648 through.
        if (magnitude > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
            return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // Refuses 2147483648 without a minus, the one magnitude that passes the loop but fits only
    // when negative.
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(value);
}

// Expects low <= high. With a range of 0 to 99, 97 stepped by 5 gives 99; 150 stepped by -10 gives
// 99, not 140; 150 stepped by 1 stays 150; an edit without an integer stepped by 1 gives 1.
std::int32_t SpinStep(std::optional<std::int32_t> current, std::int32_t low, std::int32_t high, int steps)
{
    // 64 bits wide, so that adding steps below cannot overflow near the ends of the 32-bit range.
    const std::int64_t value = current.value_or(low);
    if (value > high)
        return steps < 0 ? high : std::int32_t(value);
    if (value < low)
        return steps > 0 ? low : std::int32_t(value);
    const std::int64_t moved = value + steps;
    return std::int32_t(moved < low ? low : moved > high ? high : moved);
}

int MatchFontFamily(const QStringList& items, const QString& face)
{
    // The first match wins, so the order of items decides between faces that share a beginning:
    // "arial" picks "Arial Black" if that stands before "Arial".
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i].startsWith(face, Qt::CaseInsensitive))
            return int(i);
    return -1;
}

// Exact match only: 18 gives 11, while 17, which the list skips, gives -1.
int FontSizeIndex(std::int32_t size)
{
    for (std::size_t i = 0; i < kFontSizes.size(); ++i)
        if (kFontSizes[i] == size)
            return int(i);
    return -1;
}

int ListIndexFor(std::int32_t value, int count)
{
    // For the six filter items, 5 selects the last one, and 6 or -1 selects nothing. A count of 0
    // always gives -1.
    return value >= 0 && value < count ? int(value) : -1;
}
