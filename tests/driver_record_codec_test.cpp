/*
 * Checks that ForEachImageEntry, which hands a record's image entries to a callback, agrees with
 * DecodeRecord, which decodes the whole record. MakeObject fills an object, StoreRecord turns it
 * into bytes, and both readers are run over those same bytes. They must give the same entries in
 * the same order and refuse damaged bytes with RecordError.
 */
#include "driver/RecordCodec.h"

#include "core/CorvaneExtension.h"
#include "driver/Session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<CString> EntriesOf(const std::vector<std::uint8_t>& bytes)
{
    std::vector<CString> entries;
    ForEachImageEntry(bytes, [&entries](const CString& entry) { entries.push_back(entry); });
    return entries;
}

// An object whose slides hold no images, one, and several (one with a
// caption after "|"), with texts around them that must be skipped.
void MakeObject(CCorvaneExtension& object)
{
    // The 300-character description and the 256-character entry are both longer than 255, the most
    // that one byte can count.
    object.m_Slides.SetSize(3);
    object.m_Slides[0].m_Title = u"no images";
    object.m_Slides[1].m_Images.Add(u"/p/a.jpg");
    object.m_Slides[2].m_Description = CString(std::u16string(300, u'd'));
    object.m_Slides[2].m_Images.Add(u"/p/b.png|caption");
    object.m_Slides[2].m_Images.Add(CString(std::u16string(0x100, u'\u00E9')));
    object.m_Slides[2].m_Images.Add(u"");
    object.m_StringList.Add(u"not an image");
}
}

TEST(ForEachImageEntry, GivesTheImagesDecodeRecordGives)
{
    CCorvaneExtension object;
    MakeObject(object);
    const auto bytes = StoreRecord(object);

    std::vector<CString> decoded;
    const std::size_t images = std::size_t(RecordItemIndex(kSlideRecordItems, "m_Images"));
    for (const SlideValues& slide : DecodeRecord(bytes).slides)
        for (const CString& entry : std::get<std::vector<CString>>(slide.fields[images]))
            decoded.push_back(entry);
    // Pins the count as well, since two empty lists would also compare equal: one entry from the
    // second slide and three from the third, the empty one included.
    ASSERT_EQ(decoded.size(), 4u);
    EXPECT_EQ(EntriesOf(bytes), decoded);
}

TEST(ForEachImageEntry, DamagedRecordsAreRefusedAsDecodeRecordRefusesThem)
{
    CCorvaneExtension object;
    MakeObject(object);
    const auto whole = StoreRecord(object);
    // Tries each proper prefix, from no bytes up to one byte short of the whole.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        const std::vector<std::uint8_t> bytes(whole.begin(), whole.begin() + std::ptrdiff_t(cut));
        EXPECT_THROW(EntriesOf(bytes), RecordError);
    }
    auto longer = whole;
    longer.push_back(0);
    EXPECT_THROW(EntriesOf(longer), RecordError);
    EXPECT_THROW(DecodeRecord(longer), RecordError);
}
