#include "driver/RecordImages.h"

#include "core/CorvaneExtension.h"
#include "driver/RecordCodec.h"
#include "driver/Session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
struct Shown {
    std::uint32_t slide, image;
    std::u16string location;
    friend bool operator==(const Shown&, const Shown&) = default;
};

std::vector<Shown> ShownOf(const RecordImages& images)
{
    std::vector<Shown> shown;
    for (const RecordImages::Entry& entry : images.entries)
        shown.push_back({entry.slide, entry.image, images.locations.at(entry.location)});
    return shown;
}
}

// Every entry in record order with its slide and place in it, and each
// distinct location once: an entry with a caption after "|" names the same
// location as one without, an empty entry is a location of its own, and
// slides without images are counted all the same.
TEST(ReadRecordImages, GivesEveryEntryAndEachLocationOnce)
{
    CCorvaneExtension object;
    object.m_Slides.SetSize(4);
    object.m_Slides[0].m_Images.Add(u"/p/a.jpg");
    object.m_Slides[0].m_Images.Add(u"/p/b.png|caption");
    object.m_Slides[2].m_Title = u"/p/a.jpg";  // not an image entry
    object.m_Slides[2].m_Images.Add(u"/p/b.png");
    object.m_Slides[2].m_Images.Add(u"");
    object.m_Slides[2].m_Images.Add(u"/p/a.jpg|other caption");
    object.m_Slides[3].m_Images.Add(u"/q/a.jpg");
    object.m_StringList.Add(u"/p/c.jpg");  // not an image entry either

    const RecordImages images = ReadRecordImages(StoreRecord(object));
    EXPECT_EQ(images.locations, (std::vector<std::u16string>{u"/p/a.jpg", u"/p/b.png", u"", u"/q/a.jpg"}));
    EXPECT_EQ(ShownOf(images), (std::vector<Shown>{{0, 0, u"/p/a.jpg"},
                                                   {0, 1, u"/p/b.png"},
                                                   {2, 0, u"/p/b.png"},
                                                   {2, 1, u""},
                                                   {2, 2, u"/p/a.jpg"},
                                                   {3, 0, u"/q/a.jpg"}}));
}

TEST(ReadRecordImages, DamagedRecordsAreRefused)
{
    CCorvaneExtension object;
    object.m_Slides.SetSize(1);
    object.m_Slides[0].m_Images.Add(u"/p/a.jpg");
    const auto whole = StoreRecord(object);
    for (const std::size_t cut : {std::size_t(0), whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(cut);
        EXPECT_THROW(ReadRecordImages(std::vector<std::uint8_t>(whole.begin(), whole.begin() + std::ptrdiff_t(cut))),
                     RecordError);
    }
}
