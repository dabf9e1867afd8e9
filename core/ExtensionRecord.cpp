#include "core/ExtensionRecord.h"

#include "core/ArchiveExchange.h"
#include "core/CorvaneExtension.h"
#include "core/ObjectRecord.h"

namespace {
// The record's items in order (the same sequence as kObjectRecordItems).
// Loading ignores the version and keeps the second of the two m_NavSize
// values; every value is stored as read.
template <typename Items> void ExchangeRecordItems(Items& items, CCorvaneExtension& object)
{
    std::int32_t version = kRecordVersion;
    items.Int32(version);
    items.Int32(object.m_ID);
    items.Int32(object.m_Interval);
    items.Int32(object.m_Filter);
    items.Int32(object.m_Padding);
    items.Int32(object.m_TextPadding);
    items.Int32(object.m_TextSpacing);
    items.Records(object.m_Slides, kMinSlideRecordBytes,
                  [](auto& slideItems, CLayoutItem& slide) { slide.ExchangeItems(slideItems); });
    items.Int32(object.m_Reserved);
    items.Texts(object.m_StringList);
    items.Colour(object.m_BorderColor);
    items.Int32(object.m_BorderRadius);
    items.Int32(object.m_BorderWidth);
    items.Colour(object.m_TitleBackgroundColor);
    items.Int32(object.m_TitleBackgroundAlpha);
    items.Colour(object.m_TextColor);
    items.Text(object.m_FontFamily);
    items.Int32(object.m_TitleSize);
    items.Int32(object.m_DescriptionSize);
    items.Int32(object.m_TextAlign);
    items.Int32(object.m_VerticalAlign);
    items.Text(object.m_ButtonText);
    items.Int32(object.m_ButtonBorderRadius);
    items.Int32(object.m_ButtonBorderWidth);
    items.Int32(object.m_ButtonPaddingH);
    items.Int32(object.m_ButtonPaddingV);
    items.Colour(object.m_NavColor);
    items.Int32(object.m_NavBorderRadius);
    items.Int32(object.m_NavBorderWidth);
    items.Int32(object.m_NavSize);
    items.Int32(object.m_NavSize);
    items.Int32(object.m_NavIconSize);
    items.Int32(object.m_NextAlignH);
    items.Int32(object.m_PrevAlignH);
    items.Int32(object.m_NextOffsetX);
    items.Int32(object.m_PrevOffsetX);
    items.Int32(object.m_NextOffsetY);
    items.Int32(object.m_PrevOffsetY);
    items.Int32(object.m_NextAlignV);
    items.Int32(object.m_PrevAlignV);
}
}

// The record is sized and written in one go, or read through a pointer;
// its items are listed in ExchangeRecordItems.
void SerializeExtension(CArchive& ar, CCorvaneExtension& object)
{
    SerializeRecord(ar, [&object](auto& items) { ExchangeRecordItems(items, object); });
}
