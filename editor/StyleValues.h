// The style page's working values and the rules the page follows, kept
// apart from its widgets: the 34 object-wide style fields, the table of the
// page's controls (group, place, label, field, range or items), the integer
// rule of the edits, and the matching of stored font names and sizes
// against the page's lists.
#pragma once

#include "core/StyleSettings.h"
#include "editor/TranslatedText.h"
#include "platform/CString.h"
#include "platform/PlatformApi.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

class CCorvaneExtension;

// One working copy of every style field of the extension object, by the
// same names (the rows of core/StyleSettings.h). Nothing else of the object
// is held here.
struct CStyleFields {
    QUILTANE_STYLE_SETTINGS(QUILTANE_DECLARE_SETTING)

    // Every field takes the value of the object's field of the same name.
    void CopyFrom(const CCorvaneExtension& object);
    // Every field of the object takes the value held here; the texts are
    // moved, so nothing can fail half-way.
    void MoveInto(CCorvaneExtension& object) noexcept;

    friend bool operator==(const CStyleFields&, const CStyleFields&) = default;
};

inline constexpr int kStyleFieldCount = kStyleSettingCount;

// The page's five group frames, top to bottom.
enum class StyleGroup { General, Border, Text, Button, Navigation };
inline constexpr std::array<std::u16string_view, 5> kStyleGroupCaptions = {
    QUILTANE_TRANSLATE_NOOP16("StyleValues", "General"), QUILTANE_TRANSLATE_NOOP16("StyleValues", "Border"),
    QUILTANE_TRANSLATE_NOOP16("StyleValues", "Text"), QUILTANE_TRANSLATE_NOOP16("StyleValues", "Button"),
    QUILTANE_TRANSLATE_NOOP16("StyleValues", "Navigation")};

// Left or right half of a group; a control is the first or second box
// after its label (the second boxes carry no label of their own).
enum class StyleColumn { Left, Right };
enum class StyleBox { First, Second };

enum class StyleControlKind {
    Integer,     // edit with a spin beside it
    Text,        // one-line edit
    IndexList,   // drop-down list; the field is the selected index
    Color,       // colour picker button
    FontFamily,  // installed font faces; the field is the face's name
    FontSize,    // the font-size list; the field is the size
};

struct StyleControl {
    StyleGroup group;
    int row;
    StyleColumn column;
    StyleBox box;
    // As the label shows it, with '&' before the letter that Alt takes to
    // the control; empty for a second box. Labels of the same text share
    // their letter.
    std::u16string_view label;
    StyleControlKind kind;
    std::int32_t CStyleFields::*integerField = nullptr;  // Integer, IndexList, FontSize
    COLORREF CStyleFields::*colorField = nullptr;        // Color
    CString CStyleFields::*textField = nullptr;          // Text, FontFamily
    std::int32_t spinLow = 0;                            // Integer: the spin's range
    std::int32_t spinHigh = 0;
    std::span<const std::u16string_view> items = {};     // IndexList
    int widthDialogUnits = 0;                            // the control's width
};

// Width of a narrow control (an integer edit, a short list); a first box
// wider than this also takes the room of the second box.
inline constexpr int kNarrowControlDialogUnits = 40;

// Every control of the page, in reading order (group by group, row by row,
// left half before right, first box before second): the tab order.
extern const std::array<StyleControl, kStyleFieldCount> kStyleControls;

// A label's text as shown, without its '&' marker ("&&" shows one '&').
QString VisibleLabel(std::u16string_view marked);

// The 26 sizes of the font-size lists, in list order.
inline constexpr std::array<std::int32_t, 26> kFontSizes = {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 20,
                                                           22, 24, 26, 28, 32, 36, 40, 48, 56, 64, 72, 80, 96};

// The message shown for an integer edit that holds no integer.
inline constexpr char16_t kNotAnIntegerMessage[] = QUILTANE_TRANSLATE_NOOP16("StyleValues", "Please enter an integer.");

// The integer an edit holds: optional blanks, an optional sign, decimal
// digits, optional blanks, within the 32-bit range. Anything else is none.
std::optional<std::int32_t> ParseInteger(const QString& text);

// What a spin step does to its edit's value: from a value inside the range
// the step moves by steps and stops at the ends; from a value outside it,
// a step towards the range lands on the nearer end, and one away from it
// changes nothing; with no integer in the edit the step starts from the
// range's low end. The result is the edit's new value.
std::int32_t SpinStep(std::optional<std::int32_t> current, std::int32_t low, std::int32_t high, int steps);

// Index of the item to select for a stored face: the first item that begins
// with face (letter case ignored); else -1. A face that is not installed is
// shown as stored rather than as some other face (Arial, say) the user did
// not choose.
int MatchFontFamily(const QStringList& items, const QString& face);

// Index in kFontSizes of size, or -1 for a size not in the list.
int FontSizeIndex(std::int32_t size);

// Index to select in a list of count items for a stored index: the index
// itself, or -1 (no selection) for a value outside the list.
int ListIndexFor(std::int32_t value, int count);
