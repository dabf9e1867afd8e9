// The object's archive record, item by item, declared once: the plug-in's
// Serialize writes and reads exactly this sequence, and the driver uses the
// same table to turn a record into JSON and back. The style settings' items
// come from their rows in core/StyleSettings.h.
//
// Record of one object (encodings in platform/CArchive.h):
//   item 1        int32 version, always 100 when stored, ignored when loaded
//   items 2..40   the fields below, in order; m_Slides is a count and that
//                 many slide records; m_StringList a count and that many
//                 strings; m_NavSize is written twice (items 30 and 31) and
//                 the second value is the one kept.
// Slide record (no count, class tag or version before it):
//   m_Layout, m_Columns, m_Rows, m_Spacing (int32), m_Title, m_Description,
//   m_Url, m_Target (string), m_Images (count + strings).
#pragma once

#include "core/StyleSettingTable.h"

#include <array>
#include <string_view>

enum class RecordEncoding { Int32, Colour, String, StringList, SlideList };

struct RecordItem {
    std::string_view name;  // the field name, as in the JSON of the driver
    RecordEncoding encoding;
};

inline constexpr int kRecordVersion = 100;

namespace object_record_detail {
// The items that are not style settings, by their item number.
struct OtherItem {
    int item;
    RecordItem entry;
};
inline constexpr OtherItem kOtherItems[] = {
    {2, {"m_ID", RecordEncoding::Int32}},
    {8, {"m_Slides", RecordEncoding::SlideList}},
    {9, {"m_Reserved", RecordEncoding::Int32}},
    {10, {"m_StringList", RecordEncoding::StringList}},
};

constexpr RecordEncoding EncodingOf(SettingKind kind)
{
    switch (kind) {
    case SettingKind::Colour: return RecordEncoding::Colour;
    case SettingKind::Text: return RecordEncoding::String;
    default: return RecordEncoding::Int32;
    }
}

constexpr std::array<RecordItem, 39> ObjectRecordItems()
{
    std::array<RecordItem, 39> items{};
    for (const OtherItem& other : kOtherItems)
        items[std::size_t(other.item - 2)] = other.entry;
    for (const StyleSetting& setting : kStyleSettings)
        for (const int item : {setting.item, setting.again})
            if (item != 0)
                items[std::size_t(item - 2)] = {setting.name, EncodingOf(setting.kind)};
    return items;
}

// Every item named exactly once, from either list.
constexpr bool EveryItemNamedOnce()
{
    int named[41] = {};
    for (const OtherItem& other : kOtherItems)
        ++named[other.item];
    for (const StyleSetting& setting : kStyleSettings) {
        if (setting.item < 2 || setting.item > 40 || setting.again < 0 || setting.again > 40 || setting.again == 1)
            return false;
        ++named[setting.item];
        if (setting.again != 0)
            ++named[setting.again];
    }
    for (int item = 2; item <= 40; ++item)
        if (named[item] != 1)
            return false;
    return true;
}
static_assert(EveryItemNamedOnce(), "every record item 2 to 40 comes from exactly one row");
}

// Items 2 to 40 (item 1 is the version), from the settings' rows and the
// four items that are not settings.
inline constexpr std::array<RecordItem, 39> kObjectRecordItems = object_record_detail::ObjectRecordItems();

inline constexpr std::array<RecordItem, 9> kSlideRecordItems = {{
    {"m_Layout", RecordEncoding::Int32},
    {"m_Columns", RecordEncoding::Int32},
    {"m_Rows", RecordEncoding::Int32},
    {"m_Spacing", RecordEncoding::Int32},
    {"m_Title", RecordEncoding::String},
    {"m_Description", RecordEncoding::String},
    {"m_Url", RecordEncoding::String},
    {"m_Target", RecordEncoding::String},
    {"m_Images", RecordEncoding::StringList},
}};

// Fewest bytes one slide record can take (four int32, four "" in the 8-bit
// form, an empty count), and one string: used to reject counts that the
// bytes left in an archive could not hold.
inline constexpr std::size_t kMinSlideRecordBytes = 4 * 4 + 4 * 1 + 2;
inline constexpr std::size_t kMinStringBytes = 1;
