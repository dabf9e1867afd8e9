// The object's archive record: its exact bytes, its item order against the
// table the driver decodes with, loading rules, and damaged archives.
#include "core/CorvaneExtension.h"
#include "core/ObjectRecord.h"
#include "driver/RecordCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {
using Bytes = std::vector<std::uint8_t>;

// Serialize works in both directions and the archive's mode picks one, which is why the object
// cannot be const although it is only stored here.
Bytes Record(CCorvaneExtension& object)
{
    Bytes bytes;
    CArchive ar(bytes, CArchive::store);
    object.Serialize(ar);
    return bytes;
}

// Takes the bytes by value so that the caller's record stays available for comparison. The check
// for leftover bytes catches a load that stops early even when the fields looked at afterwards
// happen to be right.
void Load(CCorvaneExtension& object, Bytes bytes)
{
    CArchive ar(bytes, CArchive::load);
    object.Serialize(ar);
    EXPECT_EQ(ar.BytesLeft(), 0u);
}

// Erases first and inserts at the same offset, so the replacement may be longer than what it
// replaces: two bytes swapped for six move the rest of the record by four. The range from offset
// to offset + removed must lie inside the bytes.
Bytes Patched(Bytes bytes, std::size_t offset, std::size_t removed, const Bytes& inserted)
{
    bytes.erase(bytes.begin() + std::ptrdiff_t(offset), bytes.begin() + std::ptrdiff_t(offset + removed));
    bytes.insert(bytes.begin() + std::ptrdiff_t(offset), inserted.begin(), inserted.end());
    return bytes;
}

// A default object with one slide holding one image and a string list of two.
void MakeSmall(CCorvaneExtension& object)
{
    object.m_ID = 7;
    // Three different components make the stored order visible: the colour comes out as 12 34 56
    // 00, red first.
    object.m_NavColor = RGB(0x12, 0x34, 0x56);
    object.m_PrevOffsetY = -2;
    // The default object brings seven sample slides; without this the record would be far too long
    // to spell out by hand.
    object.m_Slides.RemoveAll();
    CLayoutItem slide;
    slide.m_Layout = 8;
    slide.m_Title = u"Ab";
    slide.m_Url = u"u";
    slide.m_Images.Add(u"p|x");
    object.m_Slides.Add(slide);
    object.m_StringList.Add(u"s");
    object.m_StringList.Add(u"");
}

// Offset of item 30 (the first m_NavSize) from the end: items 30 to 40 are
// the last eleven int32 of a record.
constexpr std::size_t kNavSizeFromEnd = 11 * 4;
// Offset of the slide count: item 1 and items 2 to 7 are int32.
constexpr std::size_t kSlideCountOffset = 7 * 4;
}

TEST(CorePersistence, SmallObjectIsStoredAsTheHostStoresIt)
{
    CCorvaneExtension object;
    MakeSmall(object);
    // Written out by hand so that an error shared by storing and loading cannot hide. Numbers are
    // little-endian: 750 is 0x2EE and is stored as EE 02 00 00. The slides follow their count
    // directly, with no tag or size in front of them, so one wrong length moves everything behind
    // it.
    const Bytes expected = {
        0x64, 0x00, 0x00, 0x00,  // 1 version 100
        0x07, 0x00, 0x00, 0x00,  // 2 m_ID
        0x03, 0x00, 0x00, 0x00,  // 3 m_Interval
        0x00, 0x00, 0x00, 0x00,  // 4 m_Filter
        0x19, 0x00, 0x00, 0x00,  // 5 m_Padding 25
        0x0A, 0x00, 0x00, 0x00,  // 6 m_TextPadding 10
        0x04, 0x00, 0x00, 0x00,  // 7 m_TextSpacing
        0x01, 0x00,              // 8 m_Slides: one slide
        0x08, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00,
        0xFF, 0xFE, 0xFF, 0x02, 'A', 0x00, 'b', 0x00,  // "Ab"
        0xFF, 0xFE, 0xFF, 0x00,                        // ""
        0xFF, 0xFE, 0xFF, 0x01, 'u', 0x00,             // "u"
        0xFF, 0xFE, 0xFF, 0x00,                        // ""
        0x01, 0x00, 0xFF, 0xFE, 0xFF, 0x03, 'p', 0x00, '|', 0x00, 'x', 0x00,  // images: "p|x"
        0xEE, 0x02, 0x00, 0x00,  // 9 m_Reserved 750
        0x02, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 's', 0x00, 0xFF, 0xFE, 0xFF, 0x00,  // 10 m_StringList
        0xFF, 0xFF, 0xFF, 0x00,  // 11 m_BorderColor white
        0x00, 0x00, 0x00, 0x00,  // 12 m_BorderRadius
        0x00, 0x00, 0x00, 0x00,  // 13 m_BorderWidth
        0x00, 0x00, 0x00, 0x00,  // 14 m_TitleBackgroundColor
        0x80, 0x00, 0x00, 0x00,  // 15 m_TitleBackgroundAlpha 128
        0xFF, 0xFF, 0xFF, 0x00,  // 16 m_TextColor
        0xFF, 0xFE, 0xFF, 0x05, 'A', 0x00, 'r', 0x00, 'i', 0x00, 'a', 0x00, 'l', 0x00,  // 17 m_FontFamily
        0x0C, 0x00, 0x00, 0x00,  // 18 m_TitleSize
        0x0A, 0x00, 0x00, 0x00,  // 19 m_DescriptionSize
        0x01, 0x00, 0x00, 0x00,  // 20 m_TextAlign
        0x01, 0x00, 0x00, 0x00,  // 21 m_VerticalAlign
        0xFF, 0xFE, 0xFF, 0x09, 'R', 0x00, 'e', 0x00, 'a', 0x00, 'd', 0x00, ' ', 0x00,
        'M', 0x00, 'o', 0x00, 'r', 0x00, 'e', 0x00,  // 22 m_ButtonText
        0x00, 0x00, 0x00, 0x00,  // 23 m_ButtonBorderRadius
        0x01, 0x00, 0x00, 0x00,  // 24 m_ButtonBorderWidth
        0x10, 0x00, 0x00, 0x00,  // 25 m_ButtonPaddingH
        0x08, 0x00, 0x00, 0x00,  // 26 m_ButtonPaddingV
        0x12, 0x34, 0x56, 0x00,  // 27 m_NavColor, red first
        0xF4, 0x01, 0x00, 0x00,  // 28 m_NavBorderRadius 500
        0x02, 0x00, 0x00, 0x00,  // 29 m_NavBorderWidth
        0x20, 0x00, 0x00, 0x00,  // 30 m_NavSize
        0x20, 0x00, 0x00, 0x00,  // 31 m_NavSize again
        0x14, 0x00, 0x00, 0x00,  // 32 m_NavIconSize
        0x02, 0x00, 0x00, 0x00,  // 33 m_NextAlignH
        0x00, 0x00, 0x00, 0x00,  // 34 m_PrevAlignH
        0x04, 0x00, 0x00, 0x00,  // 35 m_NextOffsetX
        0x04, 0x00, 0x00, 0x00,  // 36 m_PrevOffsetX
        0x00, 0x00, 0x00, 0x00,  // 37 m_NextOffsetY
        0xFE, 0xFF, 0xFF, 0xFF,  // 38 m_PrevOffsetY -2
        0x01, 0x00, 0x00, 0x00,  // 39 m_NextAlignV
        0x01, 0x00, 0x00, 0x00,  // 40 m_PrevAlignV
    };
    EXPECT_EQ(Record(object), expected);
}

// Every field gets a value of its own; decoding the record with the shared
// item table must find each named field's value in its place.
TEST(CorePersistence, RecordFollowsTheSharedItemTable)
{
    using E = CCorvaneExtension;
    // These maps lead from an item name in the shared table to the field it stands for. An object
    // item without an entry stops the test at its ASSERT_TRUE, and a slide number or string
    // without one makes at() throw. m_NavSize needs a single entry although the record holds it
    // twice.
    const std::map<std::string_view, std::int32_t E::*> ints = {
        {"m_ID", &E::m_ID}, {"m_Interval", &E::m_Interval}, {"m_Filter", &E::m_Filter},
        {"m_Padding", &E::m_Padding}, {"m_TextPadding", &E::m_TextPadding}, {"m_TextSpacing", &E::m_TextSpacing},
        {"m_Reserved", &E::m_Reserved}, {"m_BorderRadius", &E::m_BorderRadius}, {"m_BorderWidth", &E::m_BorderWidth},
        {"m_TitleBackgroundAlpha", &E::m_TitleBackgroundAlpha}, {"m_TitleSize", &E::m_TitleSize},
        {"m_DescriptionSize", &E::m_DescriptionSize}, {"m_TextAlign", &E::m_TextAlign},
        {"m_VerticalAlign", &E::m_VerticalAlign}, {"m_ButtonBorderRadius", &E::m_ButtonBorderRadius},
        {"m_ButtonBorderWidth", &E::m_ButtonBorderWidth}, {"m_ButtonPaddingH", &E::m_ButtonPaddingH},
        {"m_ButtonPaddingV", &E::m_ButtonPaddingV}, {"m_NavBorderRadius", &E::m_NavBorderRadius},
        {"m_NavBorderWidth", &E::m_NavBorderWidth}, {"m_NavSize", &E::m_NavSize}, {"m_NavIconSize", &E::m_NavIconSize},
        {"m_NextAlignH", &E::m_NextAlignH}, {"m_PrevAlignH", &E::m_PrevAlignH}, {"m_NextOffsetX", &E::m_NextOffsetX},
        {"m_PrevOffsetX", &E::m_PrevOffsetX}, {"m_NextOffsetY", &E::m_NextOffsetY},
        {"m_PrevOffsetY", &E::m_PrevOffsetY}, {"m_NextAlignV", &E::m_NextAlignV}, {"m_PrevAlignV", &E::m_PrevAlignV},
    };
    const std::map<std::string_view, COLORREF E::*> colours = {
        {"m_BorderColor", &E::m_BorderColor}, {"m_TitleBackgroundColor", &E::m_TitleBackgroundColor},
        {"m_TextColor", &E::m_TextColor}, {"m_NavColor", &E::m_NavColor},
    };
    const std::map<std::string_view, CString E::*> strings = {
        {"m_FontFamily", &E::m_FontFamily}, {"m_ButtonText", &E::m_ButtonText},
    };
    using S = CLayoutItem;
    const std::map<std::string_view, std::int32_t S::*> slideInts = {
        {"m_Layout", &S::m_Layout}, {"m_Columns", &S::m_Columns}, {"m_Rows", &S::m_Rows}, {"m_Spacing", &S::m_Spacing},
    };
    const std::map<std::string_view, CString S::*> slideStrings = {
        {"m_Title", &S::m_Title}, {"m_Description", &S::m_Description}, {"m_Url", &S::m_Url}, {"m_Target", &S::m_Target},
    };

    CCorvaneExtension object;
    // The counter never repeats a value, so two swapped fields cannot pass for one another. The
    // loops run in the maps' name order, which does not matter because decoding looks the fields
    // up by name.
    std::int32_t next = 1000;
    for (const auto& [name, field] : ints)
        object.*field = next++;
    // The offset keeps colours apart from the plain numbers and leaves the top byte zero. The
    // thirty numbers use 1000 to 1029, so the first colour, m_BorderColor, gets 0x00A00000 + 1030,
    // which is 0x00A00406.
    for (const auto& [name, field] : colours)
        object.*field = COLORREF(0x00A00000 + next++);
    for (const auto& [name, field] : strings)
        object.*field = CString::FromUtf8(std::string(name));
    object.m_StringList.Add(u"first");
    object.m_StringList.Add(u"second");
    object.m_Slides.SetSize(2);
    for (CLayoutItem& slide : object.m_Slides) {
        for (const auto& [name, field] : slideInts)
            slide.*field = next++;
        for (const auto& [name, field] : slideStrings)
            slide.*field = CString::FromUtf8(std::string(name) + std::to_string(next++));
        slide.m_Images.Add(CString::FromUtf8(std::to_string(next++)));
    }

    Bytes bytes = Record(object);
    CArchive ar(bytes, CArchive::load);
    // The version is read on its own because the table's items begin after it.
    std::int32_t version = 0;
    ar >> version;
    EXPECT_EQ(version, kRecordVersion);
    for (const RecordItem& item : kObjectRecordItems) {
        SCOPED_TRACE(std::string(item.name));
        std::int32_t number = 0;
        std::uint32_t colour = 0;
        CString text;
        CStringArray list;
        switch (item.encoding) {
        case RecordEncoding::Int32:
            ar >> number;
            // ASSERT rather than EXPECT, since at() on the next line would throw for a name that
            // is not in the map.
            ASSERT_TRUE(ints.count(item.name));
            EXPECT_EQ(number, object.*ints.at(item.name));
            break;
        case RecordEncoding::Colour:
            ar >> colour;
            ASSERT_TRUE(colours.count(item.name));
            EXPECT_EQ(colour, object.*colours.at(item.name));
            break;
        case RecordEncoding::String:
            ar >> text;
            ASSERT_TRUE(strings.count(item.name));
            EXPECT_EQ(text, object.*strings.at(item.name));
            break;
        case RecordEncoding::StringList:
            ASSERT_EQ(item.name, "m_StringList");
            ar.SerializeStrings(list);
            EXPECT_EQ(list, object.m_StringList);
            break;
        case RecordEncoding::SlideList:
            ASSERT_EQ(item.name, "m_Slides");
            // ReadCount takes only the count from the archive; the slides behind it are then
            // decoded through the nested table. A wrong count ends the test here, because the
            // reads that follow would be out of step.
            ASSERT_EQ(ar.ReadCount(), 2u);
            for (const CLayoutItem& slide : object.m_Slides) {
                for (const RecordItem& slideItem : kSlideRecordItems) {
                    SCOPED_TRACE(std::string(slideItem.name));
                    if (slideItem.encoding == RecordEncoding::Int32) {
                        ar >> number;
                        EXPECT_EQ(number, slide.*slideInts.at(slideItem.name));
                    } else if (slideItem.encoding == RecordEncoding::String) {
                        ar >> text;
                        EXPECT_EQ(text, slide.*slideStrings.at(slideItem.name));
                    } else {
                        ASSERT_EQ(slideItem.name, "m_Images");
                        ar.SerializeStrings(list);
                        EXPECT_EQ(list, slide.m_Images);
                    }
                }
            }
            break;
        }
    }
    // Bytes left over would mean that Serialize writes an item the table does not list.
    EXPECT_EQ(ar.BytesLeft(), 0u);
}

TEST(CorePersistence, NewObjectRoundTripsIntoAnotherNewObject)
{
    CCorvaneExtension source;
    const Bytes bytes = Record(source);
    CCorvaneExtension target;
    // Emptied first, so that the seven slides found below must have come from the record and not
    // from the target's own samples.
    target.m_Slides.RemoveAll();
    Load(target, bytes);
    EXPECT_EQ(target.m_Slides.GetSize(), 7);
    EXPECT_EQ(target.m_StringList.GetSize(), 0);
    // Storing the loaded object again and comparing bytes covers the saved fields without naming
    // them one by one.
    EXPECT_EQ(Record(target), bytes);
    EXPECT_EQ(Record(source), bytes) << "storing changed the object";
}

// The record is sized before it is written: every length and count form
// must be sized as the archive's own operators write it (the driver encodes
// item by item with them), and read back.
TEST(CorePersistence, RecordAtEncodingBoundariesMatchesTheItemByItemEncoding)
{
    CCorvaneExtension source;
    // 0xFE is the longest length that fits the single length byte, since 0xFF there announces a
    // wider form.
    source.m_FontFamily = CString(std::u16string(0xFE, u'f'));
    source.m_ButtonText = CString(std::u16string(0xFFFE, u'\u00E9'));
    // A list count takes two bytes up to 0xFFFE. 0xFFFF is itself the mark for a wider count, so
    // this size is the first that needs the four-byte form.
    source.m_StringList.SetSize(0xFFFF);
    // The values sit on both sides of the points where the length field grows: one byte up to
    // 0xFE, two more after an FF up to 0xFFFD, and another four from 0xFFFE on.
    const std::size_t lengths[] = {0, 1, 0xFE, 0xFF, 0xFFFD, 0xFFFE, 0xFFFF, 0x10000};
    source.m_Slides.SetSize(int(std::size(lengths)) + 1);
    for (std::size_t i = 0; i < std::size(lengths); ++i) {
        CLayoutItem& slide = source.m_Slides[int(i)];
        slide.m_Title = CString(std::u16string(lengths[i], u'\u03B1'));
        // The URL takes the length three places further on, wrapping round, so one slide mixes
        // different forms: slide 0 has a title of no length and a URL of 0xFF units, slide 5 a
        // title of 0xFFFE units and a URL of none.
        slide.m_Url = CString(std::u16string(lengths[(i + 3) % std::size(lengths)], u'u'));
        slide.m_Images.SetSize(int(i));
    }
    // The extra slide at the end holds the largest image count that still fits in two bytes.
    source.m_Slides[int(std::size(lengths))].m_Images.SetSize(0xFFFE);

    const Bytes bytes = Record(source);
    EXPECT_EQ(EncodeRecord(DecodeRecord(bytes)), bytes);
    CCorvaneExtension target;
    Load(target, bytes);
    EXPECT_EQ(target.m_ButtonText, source.m_ButtonText);
    // Slide 3 has the title of 0xFF units, the shortest one that needs the longer length form.
    EXPECT_EQ(target.m_Slides[3].m_Title, source.m_Slides[3].m_Title);
    EXPECT_EQ(Record(target), bytes);
}

// A record is appended to what the archive holds and followed by what is
// stored after it, also when it is written in several runs: objects whose
// records are larger than one run, stored one after another and between
// other items, come back item by item.
TEST(CorePersistence, RecordsStoredBetweenOtherItemsComeBackInOrder)
{
    struct Case {
        const char* name;
        int slides;
        std::size_t titleLength;
    };
    // The two large cases cross run ends in different ways. A slide in the second takes at least
    // 68 bytes, so 3000 of them pass 200,000 bytes in many small items, while the third has a
    // single text of 80,000 bytes.
    const Case cases[] = {
        {"small", 1, 2},
        {"many slides", 3000, 9},
        {"one long title", 1, 40000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCorvaneExtension first;
        first.m_Slides.SetSize(c.slides);
        for (int i = 0; i < c.slides; ++i) {
            first.m_Slides[i].m_Title = CString(std::u16string(c.titleLength, char16_t(u'a' + i % 26)));
            first.m_Slides[i].m_Images.Add(CString::FromUtf8("p" + std::to_string(i) + ".jpg"));
        }
        CCorvaneExtension second;
        second.m_ID = 42;
        // Both objects are first stored alone; the shared archive must then hold exactly these
        // bytes back to back, with nothing between or around them.
        const Bytes firstAlone = Record(first);
        const Bytes secondAlone = Record(second);

        Bytes bytes;
        {
            // The inner scope ends the storing archive before its bytes are compared and read
            // back.
            CArchive ar(bytes, CArchive::store);
            ar << std::int32_t(-7);
            first.Serialize(ar);
            second.Serialize(ar);
            ar << std::int32_t(9);
        }
        // -7 as a little-endian int32 is F9 FF FF FF.
        Bytes expected{0xF9, 0xFF, 0xFF, 0xFF};
        expected.insert(expected.end(), firstAlone.begin(), firstAlone.end());
        expected.insert(expected.end(), secondAlone.begin(), secondAlone.end());
        expected.insert(expected.end(), {0x09, 0x00, 0x00, 0x00});
        ASSERT_EQ(bytes, expected);

        // A single archive reads the four items in the order they were stored. If a load took one
        // byte too many or too few, the second object or the closing 9 would come out wrong.
        CArchive ar(bytes, CArchive::load);
        std::int32_t before = 0;
        std::int32_t after = 0;
        CCorvaneExtension firstLoaded;
        CCorvaneExtension secondLoaded;
        ar >> before;
        firstLoaded.Serialize(ar);
        secondLoaded.Serialize(ar);
        ar >> after;
        EXPECT_EQ(before, -7);
        EXPECT_EQ(after, 9);
        EXPECT_EQ(ar.BytesLeft(), 0u);
        EXPECT_EQ(Record(firstLoaded), firstAlone);
        EXPECT_EQ(secondLoaded.m_ID, 42);
    }
}

// Texts of every length from empty to longer than a short copy, each unit
// of its own, written in runs whose ends fall at every place in a text or
// its header: the record is the item-by-item encoding and loads back.
TEST(CorePersistence, TextsOfEveryLengthAcrossRunEndsMatchTheItemByItemEncoding)
{
    // Makes a text whose neighbouring units differ, so a lost, doubled or misplaced unit shows.
    // Every third unit is raised by 0x100 to give it a nonzero high byte: with seed 0 the first
    // units are 0x161, 0x62 and 0x63.
    const auto text = [](std::size_t length, std::size_t seed) {
        std::u16string units(length, u'a');
        for (std::size_t k = 0; k < length; ++k)
            units[k] = char16_t(u'a' + (k + seed) % 26 + (k % 3 == 0 ? 0x100 : 0));
        return CString(units);
    };
    constexpr int kSlides = 700;
    CCorvaneExtension source;
    source.m_Slides.SetSize(kSlides);
    for (int i = 0; i < kSlides; ++i) {
        CLayoutItem& slide = source.m_Slides[i];
        // The three lengths repeat after 301, 41 and 37 slides, so their combinations keep
        // shifting where the items fall. Titles run from 0 to 300 units, descriptions from 0 to 40
        // and image entries from 0 to 36.
        slide.m_Title = text(std::size_t(i % 301), std::size_t(i));
        slide.m_Description = text(std::size_t(i * 7 % 41), std::size_t(i + 1));
        slide.m_Images.Add(text(std::size_t(i % 37), std::size_t(i + 2)));
    }

    const Bytes bytes = Record(source);
    // Checks the test's own premise: a record of 65,536 bytes or less could be written in too few
    // runs to put their ends in many different places.
    ASSERT_GT(bytes.size(), std::size_t(4 * 16 * 1024));
    EXPECT_EQ(EncodeRecord(DecodeRecord(bytes)), bytes);
    CCorvaneExtension target;
    Load(target, bytes);
    ASSERT_EQ(target.m_Slides.GetSize(), kSlides);
    for (int i = 0; i < kSlides; ++i) {
        // ASSERT ends the test at the first slide that differs; a load that got out of step would
        // otherwise report hundreds of slides.
        ASSERT_EQ(target.m_Slides[i].m_Title, source.m_Slides[i].m_Title) << i;
        ASSERT_EQ(target.m_Slides[i].m_Description, source.m_Slides[i].m_Description) << i;
        ASSERT_EQ(target.m_Slides[i].m_Images, source.m_Slides[i].m_Images) << i;
    }
}

TEST(CorePersistence, LoadedSlideCountReplacesTheSampleSlides)
{
    // The counts lie on both sides of the target's seven sample slides, so loading has to empty,
    // shrink and grow the list.
    for (int count : {0, 3, 9}) {
        SCOPED_TRACE(count);
        CCorvaneExtension source;
        source.m_Slides.SetSize(count);
        for (int i = 0; i < count; ++i)
            source.m_Slides[i].m_Title = CString::FromUtf8(std::to_string(i));
        const Bytes bytes = Record(source);
        CCorvaneExtension target;
        Load(target, bytes);
        ASSERT_EQ(target.m_Slides.GetSize(), count);
        EXPECT_EQ(Record(target), bytes);
    }
}

TEST(CorePersistence, EmptySlideListIsACountOfZeroAndNothingElse)
{
    CCorvaneExtension object;
    object.m_Slides.RemoveAll();
    const Bytes bytes = Record(object);
    // With the count at offset 28, bytes 28 and 29 are zero and byte 30 is already EE, the low
    // byte of the default 750 in m_Reserved.
    EXPECT_EQ(bytes[kSlideCountOffset], 0x00);
    EXPECT_EQ(bytes[kSlideCountOffset + 1], 0x00);
    EXPECT_EQ(bytes[kSlideCountOffset + 2], 0xEE) << "m_Reserved must follow the count";
}

TEST(CorePersistence, AnyVersionNumberLoadsTheSameLayout)
{
    CCorvaneExtension source;
    MakeSmall(source);
    const Bytes bytes = Record(source);
    // Versions 0, 101 and -1 replace the stored 100. The target stores 100 again afterwards, so
    // the number read is neither a condition for loading nor kept in the object.
    for (const Bytes& version : {Bytes{0, 0, 0, 0}, Bytes{0x65, 0, 0, 0}, Bytes{0xFF, 0xFF, 0xFF, 0xFF}}) {
        CCorvaneExtension target;
        Load(target, Patched(bytes, 0, 4, version));
        EXPECT_EQ(Record(target), bytes);
    }
}

TEST(CorePersistence, SecondNavSizeIsTheOneKept)
{
    CCorvaneExtension source;
    Bytes bytes = Record(source);
    // Items 30 to 40 fill the last 44 bytes, so adding 4 skips item 30 and lands on the second
    // m_NavSize. Only that one becomes 0x30, or 48, while the first still says 32; the untouched
    // icon size shows that the later items stayed in place.
    const std::size_t item31 = bytes.size() - kNavSizeFromEnd + 4;
    bytes = Patched(bytes, item31, 4, {0x30, 0x00, 0x00, 0x00});
    CCorvaneExtension target;
    Load(target, bytes);
    EXPECT_EQ(target.m_NavSize, 48);
    EXPECT_EQ(target.m_NavIconSize, 20);
}

TEST(CorePersistence, ValuesAreStoredAsReadWithoutChecks)
{
    CCorvaneExtension source;
    // None of these numbers may be clamped or refused, so code that uses a loaded object must cope
    // with an alignment of 99, a negative size or a layout outside the kind table. The text colour
    // also has its top byte set, which must survive.
    source.m_TextAlign = 99;
    source.m_NavSize = -5;
    source.m_TitleBackgroundAlpha = 1000;
    source.m_TextColor = 0xFF000000;
    source.m_Slides[0].m_Layout = 17;
    source.m_Slides[1].m_Layout = -3;
    CCorvaneExtension target;
    Load(target, Record(source));
    EXPECT_EQ(target.m_TextAlign, 99);
    EXPECT_EQ(target.m_NavSize, -5);
    EXPECT_EQ(target.m_TitleBackgroundAlpha, 1000);
    EXPECT_EQ(target.m_TextColor, 0xFF000000u);
    EXPECT_EQ(target.m_Slides[0].m_Layout, 17);
    EXPECT_EQ(target.m_Slides[1].m_Layout, -3);
}

TEST(CorePersistence, TextsOutsideEightBitsAndWholeImageEntriesSurvive)
{
    CCorvaneExtension source;
    // A reference into the list: it is used again after the load for comparing, so no slide may be
    // added to or removed from the source in between.
    CLayoutItem& slide = source.m_Slides[0];
    slide.m_Title = u"\u039a\u03b1\u03bb\u03bf\u03ba\u03b1\u03af\u03c1\u03b9";  // Greek
    // Both characters lie outside the basic plane and take two UTF-16 units each. They come back
    // whole only if lengths are counted in units and the halves are stored unchanged.
    slide.m_Description = u"smile \U0001F600 and \U00010348";                     // surrogate pairs
    // The entry is kept as one string, including the part after the bar; storing does not split
    // it.
    slide.m_Images.Add(u"C:\\Fotos\\M\u00e4rz\\\u00c9t\u00e9.jpg|note");
    slide.m_Images.Add(u"");
    slide.m_Target = u"";
    source.m_FontFamily = u"\u5b8b\u4f53";
    source.m_ButtonText = u"\u041f\u043e\u0434\u0440\u043e\u0431\u043d\u0435\u0435";
    source.m_StringList.Add(u"\U0001F4F7");

    CCorvaneExtension target;
    Load(target, Record(source));
    const CLayoutItem& loaded = target.m_Slides[0];
    EXPECT_EQ(loaded.m_Title, slide.m_Title);
    EXPECT_EQ(loaded.m_Description, slide.m_Description);
    EXPECT_EQ(loaded.m_Images, slide.m_Images);
    EXPECT_EQ(loaded.m_Target, u"");
    EXPECT_EQ(target.m_FontFamily, source.m_FontFamily);
    EXPECT_EQ(target.m_ButtonText, source.m_ButtonText);
    EXPECT_EQ(target.m_StringList, source.m_StringList);
}

TEST(CorePersistence, NothingThatIsNotSavedChangesOnLoad)
{
    CCorvaneExtension source;
    CCorvaneExtension target;
    // These members are set on the target before the load and differ from what the source holds,
    // so a load that reset them or took them from elsewhere would be seen.
    target.Move(RECT{1, 2, 3, 4});
    target.m_RootFolder = u"C:\\root\\";
    target.m_SharedFolder = u"../";
    target.m_PublishFolders.Add(u"jpg|images");
    Load(target, Record(source));
    EXPECT_EQ(target.m_Rect.right, 3);
    EXPECT_EQ(target.m_RootFolder, u"C:\\root\\");
    EXPECT_EQ(target.m_SharedFolder, u"../");
    EXPECT_EQ(target.m_PublishFolders.GetSize(), 1);
    EXPECT_EQ(target.m_LogoWidth, 32);
}

TEST(CorePersistence, EveryCutOfARecordRaisesTheArchiveError)
{
    CCorvaneExtension source;
    MakeSmall(source);
    // With a second slide, cuts also fall inside a slide that follows a complete one.
    source.m_Slides.Add(source.m_Slides[0]);
    const Bytes bytes = Record(source);
    // The cuts run from no bytes at all to one byte short, so the complete record is left out.
    // Each cut loads into a new object, because a load that fails midway may already have changed
    // some fields.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        CCorvaneExtension target;
        Bytes shortened(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut));
        CArchive ar(shortened, CArchive::load);
        try {
            target.Serialize(ar);
            // ADD_FAILURE records the cut and lets the loop go on; FAIL would return at the first
            // one and hide the rest.
            ADD_FAILURE() << "no error raised, cut at " << cut;
        } catch (const CArchiveException& error) {
            // The item that ran out begins at or before the cut.
            EXPECT_LE(error.m_offset, cut);
        }
    }
}

namespace {
struct DamagedCase {
    const char* name;
    int slides;         // slides of the stored object (with empty texts, no images)
    std::size_t offset; // where the damage replaces a count
    Bytes count;        // the count written there instead of the two bytes 00 00 or 01 00
    friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }
};
}

// The cases cover the three count forms: two bytes, FF FF with four bytes, and FF FF FF FF FF FF
// with eight. The plain count of 9 is impossible too: a slide takes at least 34 bytes, so nine
// need 306, while only 188 follow the count in that record.
class CorePersistenceDamaged : public testing::TestWithParam<DamagedCase> {};

// Counts the remaining bytes could never hold are refused before anything
// is allocated for them: the load stops with the archive's error, which
// names the count's offset, and the slides keep what they had.
TEST_P(CorePersistenceDamaged, ImpossibleCountRaisesTheArchiveError)
{
    const DamagedCase& c = GetParam();
    CCorvaneExtension source;
    source.m_Slides.RemoveAll();
    source.m_Slides.SetSize(c.slides);
    // The two bytes of the intact count make way for a damaged one of up to fourteen bytes. What
    // follows is pushed back, which does no harm to the test because the load has to stop at the
    // count.
    const Bytes damaged = Patched(Record(source), c.offset, 2, c.count);

    CCorvaneExtension target;
    Bytes bytes = damaged;
    CArchive ar(bytes, CArchive::load);
    try {
        target.Serialize(ar);
        FAIL() << "no error raised";
    } catch (const CArchiveException& error) {
        EXPECT_EQ(error.m_cause, CArchiveException::endOfFile);
        EXPECT_EQ(error.m_offset, c.offset);
    }
    // Only here is the slide list certain to be untouched: with the other counts the load has
    // already gone through the slide count, or is inside a slide, when it meets the damage.
    if (c.offset == kSlideCountOffset) {
        EXPECT_EQ(target.m_Slides.GetSize(), 7);
    }
}

// With no slides the string list's count follows m_Reserved; a slide's image
// count follows its four int32 and four empty strings.
INSTANTIATE_TEST_SUITE_P(Counts, CorePersistenceDamaged,
    testing::Values(
        DamagedCase{"HugeSlideCount", 0, kSlideCountOffset, {0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}},
        DamagedCase{"SixtyFourBitSlideCount", 0, kSlideCountOffset,
                    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00}},
        DamagedCase{"SlideCountJustBeyondTheData", 1, kSlideCountOffset, {0x09, 0x00}},
        DamagedCase{"HugeStringListCount", 0, kSlideCountOffset + 2 + 4, {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x40}},
        DamagedCase{"HugeImageCount", 1, kSlideCountOffset + 2 + 16 + 16, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST(CorePersistence, DamagedStringLengthRaisesTheArchiveError)
{
    CCorvaneExtension source;
    source.m_Slides.RemoveAll();
    Bytes bytes = Record(source);
    // The font family follows items 9 to 16: int32, the empty list's count,
    // then six int32 or colours.
    const std::size_t fontFamily = kSlideCountOffset + 2 + 4 + 2 + 6 * 4;
    // Checks the offset arithmetic before anything is damaged, so a changed item order fails here
    // with a clear message and not through a patch in the wrong place.
    ASSERT_EQ(bytes[fontFamily + 3], 5) << "the length byte of \"Arial\"";
    // FF and then FF FF lead to the four-byte length form, whose value here is 0x7FFFFFFF units,
    // far more than the record can hold.
    bytes = Patched(bytes, fontFamily + 3, 1, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
    CCorvaneExtension target;
    CArchive ar(bytes, CArchive::load);
    try {
        target.Serialize(ar);
        FAIL() << "no error raised";
    } catch (const CArchiveException& error) {
        // The reported offset is 60, where the string begins, and not 63, where the damaged length
        // stands. The message must give that same number.
        EXPECT_EQ(error.m_offset, fontFamily) << "the string's start";
        EXPECT_EQ(std::string(error.what()), "unexpected end of archive data at byte " + std::to_string(fontFamily));
    }
}
