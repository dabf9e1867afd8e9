// One slide: defaults, independent copies, its archive record, display names
// and creation by class name.
#include "core/LayoutItem.h"
#include "platform/CArchive.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
// Builds a new slide on each call, so tests can use a second call as the untouched reference. The
// four numbers differ from the defaults 0, 3, 3 and 10, and the image list has an entry with a
// caption bar and one of no length, so a copy or load that leaves defaults in place shows up.
CLayoutItem FilledSlide()
{
    CLayoutItem slide;
    slide.m_Layout = 14;
    slide.m_Columns = -1;
    slide.m_Rows = 7;
    slide.m_Spacing = 0;
    slide.m_Title = u"\u03a4\u03af\u03c4\u03bb\u03bf\u03c2";
    slide.m_Description = u"line one\r\nline two";
    slide.m_Url = u"./page.html";
    slide.m_Target = u"";
    slide.m_Images.Add(u"C:\\pics\\a.jpg|caption");
    slide.m_Images.Add(u"");
    slide.m_Images.Add(u"http://example.com/b.png");
    return slide;
}

// Compares field by field with EXPECT, so one run reports each field that differs. A field added
// to CLayoutItem must be added here and in FilledSlide, or the copy and load tests will not notice
// when it is lost.
void ExpectSameSlide(const CLayoutItem& a, const CLayoutItem& b)
{
    EXPECT_EQ(a.m_Layout, b.m_Layout);
    EXPECT_EQ(a.m_Columns, b.m_Columns);
    EXPECT_EQ(a.m_Rows, b.m_Rows);
    EXPECT_EQ(a.m_Spacing, b.m_Spacing);
    EXPECT_EQ(a.m_Title, b.m_Title);
    EXPECT_EQ(a.m_Description, b.m_Description);
    EXPECT_EQ(a.m_Url, b.m_Url);
    EXPECT_EQ(a.m_Target, b.m_Target);
    EXPECT_EQ(a.m_Images, b.m_Images);
}
}

TEST(CoreLayoutItem, DefaultsAreThreeByThreeWithSpacingTen)
{
    const CLayoutItem slide;
    EXPECT_EQ(slide.m_Layout, 0);
    EXPECT_EQ(slide.m_Columns, 3);
    EXPECT_EQ(slide.m_Rows, 3);
    EXPECT_EQ(slide.m_Spacing, 10);
    EXPECT_TRUE(slide.m_Title.IsEmpty() && slide.m_Description.IsEmpty());
    EXPECT_TRUE(slide.m_Url.IsEmpty() && slide.m_Target.IsEmpty());
    EXPECT_EQ(slide.m_Images.GetSize(), 0);
}

TEST(CoreLayoutItem, CopiesShareNothingWithTheirSource)
{
    const CLayoutItem source = FilledSlide();

    CLayoutItem constructed(source);
    CLayoutItem assigned;
    // An entry already in the list must be gone after the assignment: one that appended would
    // leave four images instead of three.
    assigned.m_Images.Add(u"old entry");
    assigned = source;
    ExpectSameSlide(constructed, source);
    ExpectSameSlide(assigned, source);

    // Both copies are changed and the source is then held against a newly built slide, so storage
    // shared with either copy would show as a difference.
    constructed.m_Images[0] = u"changed";
    constructed.m_Images.Add(u"more");
    assigned.m_Title = u"changed";
    ExpectSameSlide(source, FilledSlide());
}

TEST(CoreLayoutItem, SelfAssignmentChangesNothing)
{
    CLayoutItem slide = FilledSlide();
    // Going through a reference makes both sides of the assignment the same object. An operator
    // that emptied its image list before copying would lose the three entries here.
    CLayoutItem& same = slide;
    slide = same;
    ExpectSameSlide(slide, FilledSlide());
}

TEST(CoreLayoutItem, RecordIsFourIntsFourStringsAndTheImageList)
{
    CLayoutItem slide;
    slide.m_Layout = 8;
    slide.m_Columns = 2;
    slide.m_Rows = -1;
    // 300 is 0x12C and is stored as 2C 01 00 00, which pins the byte order; the -1 in m_Rows
    // becomes four FF bytes.
    slide.m_Spacing = 300;
    slide.m_Title = u"T";
    slide.m_Target = u"_blank";
    slide.m_Images.Add(u"a|b");

    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    slide.Serialize(ar);
    // The length byte after FF FE FF counts UTF-16 units, not bytes: "_blank" has length 06 and
    // takes twelve bytes. Only the first and last of the four strings are filled, so a changed
    // string order moves visible bytes.
    const std::vector<std::uint8_t> expected = {
        0x08, 0x00, 0x00, 0x00,  // m_Layout
        0x02, 0x00, 0x00, 0x00,  // m_Columns
        0xFF, 0xFF, 0xFF, 0xFF,  // m_Rows
        0x2C, 0x01, 0x00, 0x00,  // m_Spacing
        0xFF, 0xFE, 0xFF, 0x01, 'T', 0x00,  // m_Title
        0xFF, 0xFE, 0xFF, 0x00,  // m_Description
        0xFF, 0xFE, 0xFF, 0x00,  // m_Url
        0xFF, 0xFE, 0xFF, 0x06, '_', 0x00, 'b', 0x00, 'l', 0x00, 'a', 0x00, 'n', 0x00, 'k', 0x00,  // m_Target
        0x01, 0x00,  // m_Images: one entry
        0xFF, 0xFE, 0xFF, 0x03, 'a', 0x00, '|', 0x00, 'b', 0x00,
    };
    EXPECT_EQ(bytes, expected);
}

TEST(CoreLayoutItem, LoadingOverwritesEveryFieldOfTheSlide)
{
    std::vector<std::uint8_t> bytes;
    CLayoutItem source = FilledSlide();
    {
        CArchive ar(bytes, CArchive::store);
        source.Serialize(ar);
    }

    CLayoutItem loaded;
    // The target starts with a different m_Target and with more images than the record holds, so
    // loading has to replace the text and shrink the list from five entries to three.
    loaded.m_Target = u"_top";
    for (int i = 0; i < 5; ++i)
        loaded.m_Images.Add(u"stale");
    CArchive ar(bytes, CArchive::load);
    loaded.Serialize(ar);
    ExpectSameSlide(loaded, source);
    EXPECT_EQ(ar.BytesLeft(), 0u);
}

TEST(CoreLayoutItem, LayoutNamesFollowTheKindTable)
{
    // Probes both edges of the table: 0 and 16 are inside it, 17 and -1 lie just outside, and
    // INT32_MIN is the furthest negative index.
    const struct {
        std::int32_t layout;
        const char16_t* name;
    } cases[] = {
        {0, u"grid"}, {3, u"polaroid stack"}, {8, u"magazine 1"}, {12, u"magazine 5"},
        {16, u"stars"}, {17, u""}, {-1, u""}, {INT32_MIN, u""},
    };
    for (const auto& c : cases) {
        CLayoutItem slide;
        slide.m_Layout = c.layout;
        EXPECT_EQ(slide.GetLayoutName(), CString(c.name)) << "layout " << c.layout;
    }
}

// The record found may be this program's or a loaded plug-in's (the newest
// registration wins), so the check goes through the virtual operations.
TEST(CoreLayoutItem, RegisteredRuntimeClassCreatesDefaultSlidesByName)
{
    const CRuntimeClass* record = CRuntimeClass::FromName("CLayoutItem");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_wSchema, 1u);
    EXPECT_EQ(record->m_pBaseClass, RUNTIME_CLASS(CObject));

    std::unique_ptr<CObject> object(CRuntimeClass::CreateObject("CLayoutItem"));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetRuntimeClass(), record);
    // Comparing stored bytes avoids a cast to this program's CLayoutItem, which would be wrong if
    // another module's class had created the object.
    std::vector<std::uint8_t> created, expected;
    {
        CArchive ar(created, CArchive::store);
        object->Serialize(ar);
    }
    {
        CArchive ar(expected, CArchive::store);
        CLayoutItem().Serialize(ar);
    }
    EXPECT_EQ(created, expected);
}

TEST(CoreLayoutList, CopyMakesAnIndependentListOfTheSourceSize)
{
    CLayoutList source;
    source.Add(FilledSlide());
    source.Add(CLayoutItem());

    CLayoutList target;
    // Four slides in the target against two in the source: Copy has to drop the surplus, not just
    // overwrite the front.
    for (int i = 0; i < 4; ++i)
        target.Add(CLayoutItem());
    target.Copy(source);
    ASSERT_EQ(target.GetSize(), 2);
    ExpectSameSlide(target[0], source[0]);
    ExpectSameSlide(target[1], source[1]);

    // Clearing a nested image list shows that the copy goes down to the slides' own arrays.
    target[0].m_Images.RemoveAll();
    EXPECT_EQ(source[0].m_Images.GetSize(), 3);

    // Copying a list onto itself must keep both slides; emptying the target first would destroy
    // the source as well.
    target.Copy(target);
    EXPECT_EQ(target.GetSize(), 2);
}
