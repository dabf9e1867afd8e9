// The plug-in through the host's boundary: loaded with the dynamic loader,
// driven only through its exports and virtual operations.
#include "driver/DriverError.h"
#include "driver/Plugin.h"
#include "driver/RecordCodec.h"
#include "driver/Session.h"

#include <gtest/gtest.h>

namespace {
// The build folder is compiled in, so the tests find the library whatever folder they are run
// from.
const QString kPluginPath = QStringLiteral(QUILTANE_BUILD_DIR "/quiltane.ucvx");

// Finds an object's field by its saved name, which must exist in the record; for m_NavSize it is
// the first of the two items.
RecordField& ObjectField(ObjectValues& values, std::string_view name)
{
    return values.fields[std::size_t(RecordItemIndex(kObjectRecordItems, name))];
}

RecordField& SlideField(SlideValues& slide, std::string_view name)
{
    return slide.fields[std::size_t(RecordItemIndex(kSlideRecordItems, name))];
}

// Values of every kind that a record must carry unchanged: texts beyond
// 8 bits and beyond the basic plane, entries with "|" and empty entries.
ObjectValues UnusualValues(ObjectValues values)
{
    // Changes only some fields and keeps the rest as passed in. The values may be ones no page can
    // use, such as m_Layout 99, because storing a record must not judge or correct them.
    ObjectField(values, "m_ID") = std::int64_t(-7);
    ObjectField(values, "m_Interval") = std::int64_t(0);
    ObjectField(values, "m_BorderColor") = std::int64_t(0xFFFFFFFF);
    ObjectField(values, "m_FontFamily") = CString(u"Γαραμόντ");
    ObjectField(values, "m_StringList") = std::vector<CString>{CString(u"a"), CString(u"\U0001F600")};
    values.slides.assign(3, DefaultSlideValues());
    SlideField(values.slides[0], "m_Title") = CString(u"Καλημέρα κόσμε");
    SlideField(values.slides[1], "m_Layout") = std::int64_t(99);
    // The empty entry stands between two others, so that a reader which drops it, or ends the list
    // there, is noticed.
    SlideField(values.slides[2], "m_Images") =
        std::vector<CString>{CString(u"/photos/é.jpg|caption"), CString(), CString(u"http://x/y.png")};
    return values;
}

TEST(DriverPlugin, ExportsTheToolbarTexts)
{
    const Plugin plugin(kPluginPath);
    EXPECT_EQ(plugin.ToolbarText(), "Quiltane");
    EXPECT_EQ(plugin.Description(), "Implements a slideshow where each slide has a different layout");
}

TEST(DriverPlugin, MissingLibraryIsAnErrorNamingIt)
{
    try {
        Plugin plugin(QStringLiteral("/nonexistent/quiltane.ucvx"));
        // FAIL records the failure and returns from the test; it throws nothing, so the handler
        // below does not catch it.
        FAIL() << "a missing library loaded";
    } catch (const DriverError& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/quiltane.ucvx: cannot load"), std::string::npos)
            << error.what();
    }
}

TEST(DriverPlugin, DecodingAndEncodingANewObjectsRecordGivesItsBytes)
{
    // The plug-in is declared before the object it creates. Locals are destroyed in reverse order,
    // so the object goes first, while the plug-in is still there.
    const Plugin plugin(kPluginPath);
    ExtensionObject object = plugin.CreateObject();
    const std::vector<std::uint8_t> stored = StoreRecord(*object);
    const ObjectValues values = DecodeRecord(stored);
    EXPECT_EQ(values.slides.size(), 7u);
    // Comparing bytes and not values also covers what the decoded form might lose, such as the
    // order of the items or the way lengths are written.
    EXPECT_EQ(EncodeRecord(values), stored);
}

TEST(DriverPlugin, StoredRecordLoadsIntoANewObjectUnchanged)
{
    const Plugin plugin(kPluginPath);
    ExtensionObject base = plugin.CreateObject();
    // The values start from a new object's own record, in which both m_NavSize items agree. If
    // they differed, the plug-in would store the second one twice and the bytes below could not
    // match.
    const std::vector<std::uint8_t> record = EncodeRecord(UnusualValues(DecodeRecord(StoreRecord(*base))));

    ExtensionObject loaded = LoadRecordIntoNewObject(plugin, record, "test");
    EXPECT_EQ(StoreRecord(*loaded), record);
    // The seven sample slides are gone: only the three loaded ones count.
    EXPECT_EQ(loaded->GetAssetCount(), 3);
    // The first asset is the first image of the third slide, with its caption still attached; the
    // two slides before it have no images of their own.
    EXPECT_EQ(loaded->GetAssetFileName(0).ToUtf8(), "/photos/é.jpg|caption");
}

TEST(DriverPlugin, TheSecondNavSizeOfARecordIsTheOneKept)
{
    const Plugin plugin(kPluginPath);
    ExtensionObject base = plugin.CreateObject();
    ObjectValues values = DecodeRecord(StoreRecord(*base));
    const int first = RecordItemIndex(kObjectRecordItems, "m_NavSize");
    // Two different values, 5 and then 9, show which one survives; storing the object again writes
    // 9 in both places.
    values.fields[std::size_t(first)] = std::int64_t(5);
    values.fields[std::size_t(first) + 1] = std::int64_t(9);

    const std::vector<std::uint8_t> record = EncodeRecord(values);
    ExtensionObject loaded = LoadRecordIntoNewObject(plugin, record, "test");
    const ObjectValues stored = DecodeRecord(StoreRecord(*loaded));
    EXPECT_EQ(std::get<std::int64_t>(stored.fields[std::size_t(first)]), 9);
    EXPECT_EQ(std::get<std::int64_t>(stored.fields[std::size_t(first) + 1]), 9);
    // The driver's own decoding keeps the same value, so that what it
    // encodes again is what the plug-in stores.
    EXPECT_EQ(EncodeRecord(DecodeRecord(record)), StoreRecord(*loaded));
}

TEST(DriverPlugin, RecordCutShortOrFollowedByBytesIsRefused)
{
    const Plugin plugin(kPluginPath);
    ExtensionObject base = plugin.CreateObject();
    const std::vector<std::uint8_t> record = StoreRecord(*base);
    std::vector<std::uint8_t> longer = record;
    longer.push_back(0);
    // Each length from 0 to one byte less than the whole is tried, so a cut falls inside every
    // number, length and text of the record as well as between them.
    for (std::size_t cut = 0; cut < record.size(); ++cut) {
        const std::vector<std::uint8_t> shorter(record.begin(), record.begin() + std::ptrdiff_t(cut));
        // The plug-in's loading and the driver's own decoder are held to the same rule, but report
        // it with different exception types.
        EXPECT_THROW(LoadRecordIntoNewObject(plugin, shorter, "test"), DriverError) << "cut at " << cut;
        EXPECT_THROW(DecodeRecord(shorter), RecordError) << "cut at " << cut;
    }
    // The one extra byte is zero: a reader that stops after the last item without looking for the
    // end of the data would accept it.
    EXPECT_THROW(LoadRecordIntoNewObject(plugin, longer, "test"), DriverError);
    EXPECT_THROW(DecodeRecord(longer), RecordError);
}
}
