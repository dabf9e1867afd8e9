// The object's archive record, item by item, declared once: the plug-in's
// Serialize writes and reads exactly this sequence, and the driver uses the
// same table to turn a record into JSON and back.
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

#include <array>
#include <string_view>

enum class RecordEncoding { Int32, Colour, String, StringList, SlideList };

struct RecordItem {
    std::string_view name;  // the field name, as in the JSON of the driver
    RecordEncoding encoding;
};

inline constexpr int kRecordVersion = 100;

// Items 2 to 40 (item 1 is the version).
inline constexpr std::array<RecordItem, 39> kObjectRecordItems = {{
    {"m_ID", RecordEncoding::Int32},
    {"m_Interval", RecordEncoding::Int32},
    {"m_Filter", RecordEncoding::Int32},
    {"m_Padding", RecordEncoding::Int32},
    {"m_TextPadding", RecordEncoding::Int32},
    {"m_TextSpacing", RecordEncoding::Int32},
    {"m_Slides", RecordEncoding::SlideList},
    {"m_Reserved", RecordEncoding::Int32},
    {"m_StringList", RecordEncoding::StringList},
    {"m_BorderColor", RecordEncoding::Colour},
    {"m_BorderRadius", RecordEncoding::Int32},
    {"m_BorderWidth", RecordEncoding::Int32},
    {"m_TitleBackgroundColor", RecordEncoding::Colour},
    {"m_TitleBackgroundAlpha", RecordEncoding::Int32},
    {"m_TextColor", RecordEncoding::Colour},
    {"m_FontFamily", RecordEncoding::String},
    {"m_TitleSize", RecordEncoding::Int32},
    {"m_DescriptionSize", RecordEncoding::Int32},
    {"m_TextAlign", RecordEncoding::Int32},
    {"m_VerticalAlign", RecordEncoding::Int32},
    {"m_ButtonText", RecordEncoding::String},
    {"m_ButtonBorderRadius", RecordEncoding::Int32},
    {"m_ButtonBorderWidth", RecordEncoding::Int32},
    {"m_ButtonPaddingH", RecordEncoding::Int32},
    {"m_ButtonPaddingV", RecordEncoding::Int32},
    {"m_NavColor", RecordEncoding::Colour},
    {"m_NavBorderRadius", RecordEncoding::Int32},
    {"m_NavBorderWidth", RecordEncoding::Int32},
    {"m_NavSize", RecordEncoding::Int32},
    {"m_NavSize", RecordEncoding::Int32},  // written twice; the second read wins
    {"m_NavIconSize", RecordEncoding::Int32},
    {"m_NextAlignH", RecordEncoding::Int32},
    {"m_PrevAlignH", RecordEncoding::Int32},
    {"m_NextOffsetX", RecordEncoding::Int32},
    {"m_PrevOffsetX", RecordEncoding::Int32},
    {"m_NextOffsetY", RecordEncoding::Int32},
    {"m_PrevOffsetY", RecordEncoding::Int32},
    {"m_NextAlignV", RecordEncoding::Int32},
    {"m_PrevAlignV", RecordEncoding::Int32},
}};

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
