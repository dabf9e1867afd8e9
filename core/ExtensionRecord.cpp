#include "core/ExtensionRecord.h"

#include "core/ArchiveExchange.h"
#include "core/CorvaneExtension.h"
#include "core/ObjectRecord.h"

#include <array>

#include <utility>

namespace {
// What the record item at index i (item i + 2) holds: a setting's row, or
// one of the items that are not settings.
enum class ItemSource { Setting, Id, Slides, Reserved, StringList };

struct ItemPlace {
    ItemSource source = ItemSource::Setting;
    std::size_t setting = 0;
};

constexpr std::array<ItemPlace, kObjectRecordItems.size()> RecordPlaces()
{
    std::array<ItemPlace, kObjectRecordItems.size()> places{};
    for (std::size_t i = 0; i < places.size(); ++i) {
        const std::string_view name = kObjectRecordItems[i].name;
        if (name == "m_ID")
            places[i].source = ItemSource::Id;
        else if (name == "m_Slides")
            places[i].source = ItemSource::Slides;
        else if (name == "m_Reserved")
            places[i].source = ItemSource::Reserved;
        else if (name == "m_StringList")
            places[i].source = ItemSource::StringList;
        for (std::size_t s = 0; s < std::size(kStyleSettings); ++s)
            if (kStyleSettings[s].name == name)
                places[i].setting = s;
    }
    return places;
}

constexpr auto kRecordPlaces = RecordPlaces();

// One item, chosen at compile time, so that the whole record is a straight
// run of field reads or writes.
template <std::size_t I, typename Items> void ExchangeItem(Items& items, CCorvaneExtension& object)
{
    constexpr ItemPlace place = kRecordPlaces[I];
    if constexpr (place.source == ItemSource::Id) {
        items.Int32(object.m_ID);
    } else if constexpr (place.source == ItemSource::Slides) {
        items.Records(object.m_Slides, kMinSlideRecordBytes,
                      [](auto& slideItems, CLayoutItem& slide) { slide.ExchangeItems(slideItems); });
    } else if constexpr (place.source == ItemSource::Reserved) {
        items.Int32(object.m_Reserved);
    } else if constexpr (place.source == ItemSource::StringList) {
        items.Texts(object.m_StringList);
    } else {
        constexpr StyleSetting setting = kStyleSettings[place.setting];
        if constexpr (setting.kind == SettingKind::Integer)
            items.Int32(object.*setting.integer);
        else if constexpr (setting.kind == SettingKind::Colour)
            items.Colour(object.*setting.colour);
        else
            items.Text(object.*setting.text);
    }
}

// The version, then items 2 to 40 in order. Loading ignores the version
// and, for a setting held twice, keeps the later value; every value is
// stored as read.
template <typename Items> void ExchangeRecordItems(Items& items, CCorvaneExtension& object)
{
    std::int32_t version = kRecordVersion;
    items.Int32(version);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (ExchangeItem<I>(items, object), ...);
    }(std::make_index_sequence<kRecordPlaces.size()>{});
}
}

// The record is sized and written in one go, or read through a pointer;
// its items are listed in ExchangeRecordItems.
void SerializeExtension(CArchive& ar, CCorvaneExtension& object)
{
    SerializeRecord(ar, [&object](auto& items) { ExchangeRecordItems(items, object); });
}
