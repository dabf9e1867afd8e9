// The extension object's defaults, the host's constant answers and stores,
// the asset operations, and the library's five exports as a host loads them.
#include "core/CorvaneExtension.h"
#include "plugin/ModuleRegistration.h"
#include "platform/Resources.h"
#include "resources/QuiltaneResources.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
// The description expected in every sample slide of a new object; the two literals join into one
// string.
const char16_t kSampleDescription[] =
    u"Lorem ipsum dolor sit amet, consectetur adipiscing elit. Integer nec odio. Praesent libero. Sed cursus ante "
    u"dapibus diam. Sed nisi. Nulla quis sem at nibh elementum imperdiet.";

// Gives a slide these images in this order and leaves its other fields as the constructor set
// them.
CLayoutItem SlideWithImages(std::vector<const char16_t*> images)
{
    CLayoutItem slide;
    for (const char16_t* image : images)
        slide.m_Images.Add(image);
    return slide;
}
}

TEST(CoreExtension, NewObjectHoldsTheDefaultStyle)
{
    CCorvaneExtension object;
    // Values are widened to 64 bits so that the fields share one table and one loop, and the name
    // tells which of them failed. EXPECT rather than ASSERT lets a single run report all wrong
    // defaults.
    const struct {
        const char* name;
        std::int64_t value;
        std::int64_t expected;
    } fields[] = {
        {"m_ID", object.m_ID, 0},
        {"m_Interval", object.m_Interval, 3},
        {"m_Filter", object.m_Filter, 0},
        {"m_Padding", object.m_Padding, 25},
        {"m_TextSpacing", object.m_TextSpacing, 4},
        {"m_Reserved", object.m_Reserved, 750},
        {"m_BorderColor", object.m_BorderColor, 0xFFFFFF},
        {"m_BorderRadius", object.m_BorderRadius, 0},
        {"m_BorderWidth", object.m_BorderWidth, 0},
        {"m_TitleBackgroundColor", object.m_TitleBackgroundColor, 0},
        {"m_TitleBackgroundAlpha", object.m_TitleBackgroundAlpha, 128},
        {"m_TextPadding", object.m_TextPadding, 10},
        {"m_TextColor", object.m_TextColor, 0xFFFFFF},
        {"m_TitleSize", object.m_TitleSize, 12},
        {"m_DescriptionSize", object.m_DescriptionSize, 10},
        {"m_TextAlign", object.m_TextAlign, 1},
        {"m_VerticalAlign", object.m_VerticalAlign, 1},
        {"m_ButtonBorderRadius", object.m_ButtonBorderRadius, 0},
        {"m_ButtonBorderWidth", object.m_ButtonBorderWidth, 1},
        {"m_ButtonPaddingH", object.m_ButtonPaddingH, 16},
        {"m_ButtonPaddingV", object.m_ButtonPaddingV, 8},
        {"m_NavColor", object.m_NavColor, 0},
        {"m_NavBorderRadius", object.m_NavBorderRadius, 500},
        {"m_NavBorderWidth", object.m_NavBorderWidth, 2},
        {"m_NavSize", object.m_NavSize, 32},
        {"m_NavIconSize", object.m_NavIconSize, 20},
        {"m_NextAlignH", object.m_NextAlignH, 2},
        {"m_PrevAlignH", object.m_PrevAlignH, 0},
        {"m_NextOffsetX", object.m_NextOffsetX, 4},
        {"m_PrevOffsetX", object.m_PrevOffsetX, 4},
        {"m_NextOffsetY", object.m_NextOffsetY, 0},
        {"m_PrevOffsetY", object.m_PrevOffsetY, 0},
        {"m_NextAlignV", object.m_NextAlignV, 1},
        {"m_PrevAlignV", object.m_PrevAlignV, 1},
        {"m_Rect.left", object.m_Rect.left, 0},
        {"m_Rect.bottom", object.m_Rect.bottom, 0},
    };
    for (const auto& field : fields)
        EXPECT_EQ(field.value, field.expected) << field.name;

    EXPECT_EQ(object.m_ButtonText, u"Read More");
    EXPECT_EQ(object.m_FontFamily, u"Arial");
    EXPECT_EQ(object.m_StringList.GetSize(), 0);
    EXPECT_EQ(object.m_PublishFolders.GetSize(), 0);
    EXPECT_TRUE(object.m_RootFolder.IsEmpty());
    EXPECT_TRUE(object.m_SharedFolder.IsEmpty());
    // The site tree has a root from the start, with nothing below it.
    EXPECT_EQ(object.m_SiteStructure.GetRoot().FirstChild(), nullptr);
}

TEST(CoreExtension, NewObjectHasTheSevenSampleSlides)
{
    CCorvaneExtension object;
    const struct {
        std::int32_t layout;
        const char16_t* title;
    } samples[] = {
        {8, u"Magazine 1"}, {3, u"Polaroid Stock"}, {4, u"Card Stack"}, {5, u"Asymmetrical"},
        {0, u"Grid"}, {15, u"Circles"}, {6, u"Rhomboid"},
    };
    // Fatal on purpose: the loop below indexes seven slides and must not run on a shorter list.
    ASSERT_EQ(object.m_Slides.GetSize(), 7);
    for (int i = 0; i < 7; ++i) {
        const CLayoutItem& slide = object.m_Slides[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(slide.m_Layout, samples[i].layout);
        EXPECT_EQ(slide.m_Title, samples[i].title);
        EXPECT_EQ(slide.m_Description, kSampleDescription);
        EXPECT_EQ(slide.m_Columns, 3);
        EXPECT_EQ(slide.m_Rows, 3);
        EXPECT_EQ(slide.m_Spacing, 10);
        EXPECT_TRUE(slide.m_Url.IsEmpty());
        EXPECT_TRUE(slide.m_Target.IsEmpty());
        EXPECT_EQ(slide.m_Images.GetSize(), 0);
    }
    // Assets are the images of the slides, and the samples have none.
    EXPECT_EQ(object.GetAssetCount(), 0);
}

TEST(CoreExtension, ConstantAnswers)
{
    CCorvaneExtension object;
    EXPECT_EQ(object.GetVersion(), 9);
    EXPECT_EQ(object.UseDIV(), 1);
    EXPECT_EQ(object.GetDisplayMode(), 3);
    EXPECT_EQ(object.IncludePngFix(), 0);
    int width = 0, height = 0;
    object.GetMinimumSize(width, height);
    EXPECT_EQ(width, 10);
    EXPECT_EQ(height, 10);

    // Gives a slide a URL first, to show that the URL operations do not look at the slides: the
    // count stays 0 and the answers stay empty, also for indices that could not be valid.
    object.m_Slides[0].m_Url = u"http://example.com/";
    EXPECT_EQ(object.GetURLCount(), 0);
    for (int index : {-1, 0, 1, 1000})
        EXPECT_TRUE(object.GetURL(index).IsEmpty()) << index;

    const CString empty;
    EXPECT_EQ(object.GetBkColor(), empty);
    EXPECT_EQ(object.GetBkImage(), empty);
    EXPECT_EQ(object.GetUniqueName(), empty);
    EXPECT_EQ(object.GetTheme(), empty);
    EXPECT_EQ(object.GetStartofPageHTML(), empty);
    EXPECT_EQ(object.GetBeginOfBodyHTML(), empty);
    EXPECT_EQ(object.GetEndOfBodyHTML(), empty);
}

TEST(CoreExtension, OperationsWithoutEffectLeaveObjectAndArgumentsAlone)
{
    CCorvaneExtension object;
    CStringArray fonts;
    fonts.Add(u"Arial");
    fonts.Add(u"Verdana");
    // A copy taken before the call, so that an added, removed or reordered font would show.
    const CStringArray before = fonts;
    object.IncludeFonts(fonts);
    EXPECT_EQ(fonts, before);

    object.SetURL(0, u"http://example.com/");
    object.SetUniqueName(u"name");
    object.SetStyleSheet(u"p { }");
    EXPECT_EQ(object.GetURLCount(), 0);
    EXPECT_TRUE(object.GetUniqueName().IsEmpty());
    EXPECT_EQ(object.m_Slides.GetSize(), 7);
    // The address passed to SetURL(0, ...) must not end up in slide 0 either.
    EXPECT_EQ(object.m_Slides[0].m_Url, u"");
}

TEST(CoreExtension, SettersStoreTheHostValues)
{
    CCorvaneExtension object;
    object.SetID(-42);
    EXPECT_EQ(object.m_ID, -42);
    object.Move(RECT{-5, 10, 300, 200});
    EXPECT_EQ(object.m_Rect.left, -5);
    EXPECT_EQ(object.m_Rect.top, 10);
    EXPECT_EQ(object.m_Rect.right, 300);
    EXPECT_EQ(object.m_Rect.bottom, 200);
    // A second move replaces the rectangle instead of growing it: right goes from 300 down to 3.
    object.Move(RECT{1, 2, 3, 4});
    EXPECT_EQ(object.m_Rect.right, 3);
}

TEST(CoreExtension, AssetsAreNumberedOverAllSlides)
{
    CCorvaneExtension object;
    object.m_Slides.RemoveAll();
    // Numbers run on from slide to slide: the first takes 0 and 1, the slide without images takes
    // none, and the third takes 2 to 4. The empty entry at 3 counts like the others, so an index
    // does not depend on what the entries hold.
    object.m_Slides.Add(SlideWithImages({u"a0", u"a1"}));
    object.m_Slides.Add(SlideWithImages({}));
    object.m_Slides.Add(SlideWithImages({u"c0|keep", u"", u"c2"}));

    EXPECT_EQ(object.GetAssetCount(), 5);
    const std::vector<std::u16string> expected = {u"a0", u"a1", u"c0|keep", u"", u"c2"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(object.GetAssetFileName(i).Str(), expected[std::size_t(i)]) << i;
    // 5 is the first index past the end; the extreme values would expose index arithmetic that
    // overflows.
    for (int index : {-1, 5, INT32_MIN, INT32_MAX})
        EXPECT_TRUE(object.GetAssetFileName(index).IsEmpty()) << index;

    object.SetAssetFileName(2, u"C:\\new.jpg");  // replaces the whole entry, "|keep" included
    EXPECT_EQ(object.m_Slides[2].m_Images[0], u"C:\\new.jpg");
    // Storing an empty name clears the entry but does not remove it. Had it been removed, the
    // count would drop to 4 and the later assets would move down by one.
    object.SetAssetFileName(1, u"");
    EXPECT_EQ(object.m_Slides[0].m_Images[1], u"");
    EXPECT_EQ(object.GetAssetCount(), 5);
    EXPECT_EQ(object.m_Slides[2].m_Images[2], u"c2");
}

TEST(CoreExtension, OutOfRangeAssetIndicesChangeNothing)
{
    CCorvaneExtension object;
    object.m_Slides.RemoveAll();
    object.m_Slides.Add(SlideWithImages({u"a0", u"a1"}));
    object.m_Slides.Add(SlideWithImages({u"b0"}));
    // With three assets the valid indices are 0 to 2, so 3 is the first that must be ignored. All
    // three entries are compared afterwards, because a wrongly clamped index would overwrite the
    // first or the last.
    for (int index : {-1, 3, INT32_MIN, INT32_MAX})
        object.SetAssetFileName(index, u"changed");
    EXPECT_EQ(object.m_Slides[0].m_Images[0], u"a0");
    EXPECT_EQ(object.m_Slides[0].m_Images[1], u"a1");
    EXPECT_EQ(object.m_Slides[1].m_Images[0], u"b0");
    EXPECT_EQ(object.GetAssetCount(), 3);
}

TEST(CoreExtension, SlidesBeyondTheLayoutCapacityStillCountAsAssets)
{
    CCorvaneExtension object;
    object.m_Slides.RemoveAll();
    CLayoutItem slide = SlideWithImages({u"1", u"2", u"3", u"4", u"5"});
    slide.m_Layout = 15;  // circles show three images
    object.m_Slides.Add(slide);
    // The count follows the image list, not the number the layout shows, so the fourth and fifth
    // images keep their numbers and can still be read.
    EXPECT_EQ(object.GetAssetCount(), 5);
    EXPECT_EQ(object.GetAssetFileName(4), u"5");
}

namespace {
// The vtable entry a pointer to a virtual member names. In this platform's
// C++ ABI such a pointer holds 1 + the entry's byte offset, and the virtual
// destructor takes two entries (complete and deleting), so host slot s >= 1
// is entry s + 1.
template <typename Member> std::ptrdiff_t VtableEntry(Member member)
{
    // The pointer must be two words, the entry and an adjustment of the object pointer, or the
    // copy below would overrun the array or leave part of it unset.
    static_assert(sizeof(Member) == 2 * sizeof(std::ptrdiff_t));
    std::ptrdiff_t words[2];
    // Copying the bytes reads the representation without casting a member pointer, which the
    // language does not allow here.
    std::memcpy(words, &member, sizeof member);
    // GetVersion in host slot 1 should be entry 2: with 8-byte pointers that is byte offset 16,
    // stored as 17, and (17 - 1) / 8 is 2.
    return (words[0] - 1) / std::ptrdiff_t(sizeof(void*));
}
}

// A host calls the object through its own copy of the class declaration, so
// every operation must sit in the slot the host expects.
TEST(CoreExtension, VirtualOperationsSitInTheHostsSlots)
{
    using E = CCorvaneExtension;
    // The slot numbers are the host's and are fixed. A virtual function inserted, removed or moved
    // in the class shifts the ones after it, and the names listed from that point on then fail. A
    // new virtual function can only go after the last one.
    const struct {
        int slot;
        const char* name;
        std::ptrdiff_t entry;
    } expected[] = {
        {1, "GetVersion", VtableEntry(&E::GetVersion)},
        {2, "Draw", VtableEntry(&E::Draw)},
        {3, "Properties", VtableEntry(&E::Properties)},
        {4, "GetHtml", VtableEntry(&E::GetHtml)},
        {5, "GetHeaderHtml", VtableEntry(&E::GetHeaderHtml)},
        {6, "CopyFiles", VtableEntry(&E::CopyFiles)},
        {7, "Move", VtableEntry(&E::Move)},
        {8, "Serialize", VtableEntry(&E::Serialize)},
        {9, "UseDIV", VtableEntry(&E::UseDIV)},
        {10, "GetMinimumSize", VtableEntry(&E::GetMinimumSize)},
        {11, "GetBkColor", VtableEntry(&E::GetBkColor)},
        {12, "GetBkImage", VtableEntry(&E::GetBkImage)},
        {13, "GetUniqueName", VtableEntry(&E::GetUniqueName)},
        {14, "IncludeFonts", VtableEntry(&E::IncludeFonts)},
        {15, "SetSiteStructure", VtableEntry(&E::SetSiteStructure)},
        {16, "SetID", VtableEntry(&E::SetID)},
        {17, "IncludePngFix", VtableEntry(&E::IncludePngFix)},
        {18, "GetURLCount", VtableEntry(&E::GetURLCount)},
        {19, "GetURL", VtableEntry(&E::GetURL)},
        {20, "SetURL", VtableEntry(&E::SetURL)},
        {21, "GetTheme", VtableEntry(&E::GetTheme)},
        {22, "GetAssetCount", VtableEntry(&E::GetAssetCount)},
        {23, "GetAssetFileName", VtableEntry(&E::GetAssetFileName)},
        {24, "SetAssetFileName", VtableEntry(&E::SetAssetFileName)},
        {25, "GetDocumentReadyScript", VtableEntry(&E::GetDocumentReadyScript)},
        {26, "IncludeResource", VtableEntry(&E::IncludeResource)},
        {27, "GetStartofPageHTML", VtableEntry(&E::GetStartofPageHTML)},
        {28, "SetPublishFolders", VtableEntry(&E::SetPublishFolders)},
        {29, "SetStyleSheet", VtableEntry(&E::SetStyleSheet)},
        {30, "SetRootFolder", VtableEntry(&E::SetRootFolder)},
        {31, "SetSharedFolder", VtableEntry(&E::SetSharedFolder)},
        {32, "GetBeginOfBodyHTML", VtableEntry(&E::GetBeginOfBodyHTML)},
        {33, "GetEndOfBodyHTML", VtableEntry(&E::GetEndOfBodyHTML)},
        {34, "GetCSS", VtableEntry(&E::GetCSS)},
        {35, "SetUniqueName", VtableEntry(&E::SetUniqueName)},
        {36, "GetDisplayMode", VtableEntry(&E::GetDisplayMode)},
    };
    // The destructor's two entries, 0 and 1, share host slot 0, hence the one added: slot 36 is
    // entry 37.
    for (const auto& s : expected)
        EXPECT_EQ(s.entry, s.slot + 1) << s.name << " belongs in slot " << s.slot;
}

TEST(CoreExtension, RegistrationJoinsAndLeavesTheLookUpChains)
{
    // Starts from the unregistered state, since this program has registered the module for itself.
    // The name may still lead to another module's record, so the check is that it does not give
    // this program's record, not that it gives null.
    UnregisterQuiltaneModule();
    EXPECT_NE(CRuntimeClass::FromName("CLayoutItem"), RUNTIME_CLASS(CLayoutItem));
    // Registering again also restores the state that later tests in this program rely on.
    ASSERT_TRUE(RegisterQuiltaneModule());
    EXPECT_EQ(CRuntimeClass::FromName("CLayoutItem"), RUNTIME_CLASS(CLayoutItem)) << "the newest registration is found";
    HBITMAP logo = LoadBitmapResource(IDB_LOGO);
    EXPECT_NE(logo, nullptr);
    // The loaded bitmap belongs to the caller, which has to delete it.
    DeleteObject(logo);
    EXPECT_FALSE(FindNamedResource(u"js", u"QUILTANE.JS").empty()) << "scripts are found by name without regard to case";
}

TEST(CoreExtension, WithoutTheLogoBitmapTheObjectHasAnEmptyLogo)
{
    // Takes this program's resources out of the search, so that the constructor runs without a
    // logo to load.
    AfxRemoveResourceModule(&QuiltaneResourceModule());
    HBITMAP stillFound = LoadBitmapResource(IDB_LOGO);
    if (stillFound) {
        // A plug-in loaded into this process carries the same bitmap, and
        // dlclose leaves that library in place; hence this test comes
        // before the ones that load it.
        DeleteObject(stillFound);
        // Must come before the skip, which returns from the test at once and would leave the
        // module out for the tests that follow.
        AfxAddResourceModule(&QuiltaneResourceModule());
        GTEST_SKIP() << "another module provides the logo";
    }
    CCorvaneExtension object;
    // The resources are needed only while the object is constructed, so they go back before the
    // first check.
    AfxAddResourceModule(&QuiltaneResourceModule());
    EXPECT_EQ(object.m_LogoWidth, 0);
    EXPECT_EQ(object.m_LogoHeight, 0);
    EXPECT_EQ(object.m_LogoImages.GetImageCount(), 0);
    QImage image(50, 50, QImage::Format_RGB32);
    // Blue differs from the grey expected below, so the grey pixel can only come from Draw, which
    // therefore still paints when there is no logo.
    image.fill(Qt::blue);
    QPainter painter(&image);
    object.Draw(&painter, RECT{0, 0, 50, 50});
    // Ends painting before the pixel is read, and before the image goes away.
    painter.end();
    EXPECT_EQ(image.pixel(0, 0), qRgb(205, 205, 205));
}

// The library as the host sees it: loaded at run time, found by its plain C
// export names.
class CoreExports : public testing::Test {
protected:
    void SetUp() override
    {
        // RTLD_NOW resolves the library's function references at once, so a missing one fails here
        // with a message and not in the middle of a test. RTLD_LOCAL keeps its symbols from
        // serving libraries loaded later.
        m_library = dlopen(QUILTANE_BUILD_DIR "/quiltane.ucvx", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_library, nullptr) << dlerror();
    }
    void TearDown() override
    {
        // TearDown also runs after the ASSERT in SetUp has failed, and then there is no handle to
        // close.
        if (m_library)
            dlclose(m_library);
    }
    // Looks up one export and casts it to the function type the caller names, which must match the
    // real signature, as nothing checks it. A missing name is recorded as a failure and comes back
    // null. ASSERT cannot be used in a function that returns a value, so the tests assert on the
    // result before they call it.
    template <typename Fn> Fn Export(const char* name)
    {
        void* symbol = dlsym(m_library, name);
        EXPECT_NE(symbol, nullptr) << name;
        return reinterpret_cast<Fn>(symbol);
    }

    void* m_library = nullptr;
};

TEST_F(CoreExports, TextsAreCopiedByTheCapacityRule)
{
    // The capacity counts the terminator. A text that fits is copied whole and its length returned
    // without the terminator; a longer one is cut to capacity - 1 characters plus the terminator,
    // and the capacity is returned. "Quiltane" has 8 characters, so capacity 9 returns 8 with the
    // whole text, while capacity 8 also returns 8 but with "Quiltan". Capacity 0 writes nothing.
    // The explicit lengths keep the terminator in the expected strings.
    const struct {
        const char* function;
        UINT capacity;
        UINT result;
        std::u16string written;  // up to and including the terminator
    } cases[] = {
        {"GetToolbarText", 0, 0, u""},
        {"GetToolbarText", 1, 1, std::u16string(1, u'\0')},
        {"GetToolbarText", 5, 5, std::u16string(u"Quil\0", 5)},
        {"GetToolbarText", 8, 8, std::u16string(u"Quiltan\0", 8)},
        {"GetToolbarText", 9, 8, std::u16string(u"Quiltane\0", 9)},
        {"GetToolbarText", 100, 8, std::u16string(u"Quiltane\0", 9)},
        {"GetDescription", 100, 62, u"Implements a slideshow where each slide has a different layout" + std::u16string(1, u'\0')},
        {"GetDescription", 62, 62, u"Implements a slideshow where each slide has a different layou" + std::u16string(1, u'\0')},
        {"GetDescription", 3, 3, std::u16string(u"Im\0", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.function) + " capacity " + std::to_string(c.capacity));
        const auto copy = Export<UINT (*)(LPTSTR, UINT)>(c.function);
        ASSERT_NE(copy, nullptr);
        // The filler shows which characters were written. The buffer is larger than the largest
        // capacity in the table, so writing somewhat too far lands inside it and is seen by the
        // last check.
        std::u16string buffer(128, u'#');
        EXPECT_EQ(copy(buffer.data(), c.capacity), c.result);
        EXPECT_EQ(buffer.substr(0, c.written.size()), c.written);
        EXPECT_EQ(buffer.find_first_not_of(u'#', c.written.size()), std::u16string::npos) << "wrote past the text";
    }
}

TEST_F(CoreExports, ToolbarBitmapIsANewSixteenPixelTrueColourHandle)
{
    const auto getBitmap = Export<GetToolbarBitmapFn>("GetToolbarBitmap");
    ASSERT_NE(getBitmap, nullptr);
    // Each call has to give a handle of its own, which the caller deletes. The second bitmap is
    // examined after the first is gone, to show that the two share nothing that the deletion
    // frees.
    HBITMAP first = getBitmap();
    HBITMAP second = getBitmap();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(BitmapImage(first).size(), QSize(16, 16));
    EXPECT_EQ(BitmapBitsPerPixel(first), 24);
    DeleteObject(first);
    EXPECT_EQ(BitmapImage(second).size(), QSize(16, 16));
    DeleteObject(second);
}

TEST_F(CoreExports, ObjectsAreMadeWithDefaultsAndDeletedThroughTheLibrary)
{
    const auto create = Export<CreateExtensionObjectFn>("CreateExtensionObject");
    const auto destroy = Export<DeleteExtensionObjectFn>("DeleteExtensionObject");
    ASSERT_NE(create, nullptr);
    ASSERT_NE(destroy, nullptr);
    // The object comes from the library and goes back to it for deletion, so that the same module
    // allocates and frees it.
    CCorvaneExtension* object = create();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetVersion(), 9);
    EXPECT_EQ(object->m_Slides.GetSize(), 7);
    // A logo with a width and one image shows that the constructor found the library's own
    // resources.
    EXPECT_EQ(object->m_LogoWidth, 32);
    EXPECT_EQ(object->m_LogoImages.GetImageCount(), 1);
    destroy(object);
    // A null object must be accepted and do nothing.
    destroy(nullptr);
}

TEST_F(CoreExports, LoadingRegistersTheLibrarysOwnSlideClass)
{
    // While loaded, the newest registration of "CLayoutItem" is the
    // library's, not the one this test program registered for itself.
    const CRuntimeClass* record = CRuntimeClass::FromName("CLayoutItem");
    ASSERT_NE(record, nullptr);
    // Two records carry the same class name here, so the pointers are compared; the name alone
    // could not tell them apart.
    EXPECT_NE(record, RUNTIME_CLASS(CLayoutItem));
    // Creates the object through the record alone, knowing only the name, then asks the object for
    // its class.
    CObject* object = record->CreateObject();
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(object->GetRuntimeClass()->m_lpszClassName, "CLayoutItem");
    delete object;
}

namespace {
// Names of the symbols a shared library defines for others to use (its
// dynamic symbol table without the undefined entries), demangled.
std::vector<std::string> DefinedDynamicSymbols(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> image{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<std::string> names;
    // A file that cannot be opened or is too short gives an empty list, which the test below
    // reports as missing exports.
    if (image.size() < sizeof(Elf64_Ehdr))
        return names;
    Elf64_Ehdr header;
    // The headers and symbols are copied out of the byte buffer, which does not promise the
    // alignment that reading them in place would need.
    std::memcpy(&header, image.data(), sizeof header);
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    std::memcpy(sections.data(), image.data() + header.e_shoff, sections.size() * sizeof(Elf64_Shdr));
    for (const Elf64_Shdr& section : sections) {
        if (section.sh_type != SHT_DYNSYM)
            continue;
        // For a symbol table sh_link is the index of the section that holds its names, and st_name
        // is an offset into that section.
        const char* strings = image.data() + sections[section.sh_link].sh_offset;
        // Entry 0 of an ELF symbol table is reserved and names nothing.
        for (std::size_t i = 1; i < section.sh_size / sizeof(Elf64_Sym); ++i) {
            Elf64_Sym symbol;
            std::memcpy(&symbol, image.data() + section.sh_offset + i * sizeof(Elf64_Sym), sizeof symbol);
            // An undefined entry is something the library imports, not something it offers.
            if (symbol.st_shndx == SHN_UNDEF)
                continue;
            const char* name = strings + symbol.st_name;
            int status = 0;
            // Plain C names such as GetToolbarText are not mangled: the status is then not 0, the
            // result is null, and the raw name is kept. Otherwise the result is allocated with
            // malloc, copied into the list and freed; freeing null is harmless.
            char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
            names.emplace_back(status == 0 ? demangled : name);
            std::free(demangled);
        }
    }
    return names;
}
}

// The host sees the five exports and the classes of the public interface;
// nothing else of the library (template code it instantiated included) may
// be found, or interpose, by name.
TEST(CoreExtension, LibraryExportsOnlyTheHostInterface)
{
    const std::vector<std::string> exports = {
        "GetToolbarBitmap", "GetToolbarText", "CreateExtensionObject", "DeleteExtensionObject", "GetDescription",
    };
    const std::vector<std::string> classes = {"CCorvaneExtension", "CLayoutItem", "CLayoutList", "CSiteStructure", "CSiteItem"};
    // A name passes when it is one of the five exports, or when it starts with a class's scope or
    // with the label of its vtable or type information. Only the start counts, so
    // std::vector<CLayoutItem>::~vector() is refused although it mentions an allowed class.
    const auto allowed = [&](const std::string& name) {
        if (std::find(exports.begin(), exports.end(), name) != exports.end())
            return true;
        for (const std::string& c : classes)
            for (const std::string& prefix : {c + "::", "vtable for " + c, "typeinfo for " + c, "typeinfo name for " + c})
                if (name.rfind(prefix, 0) == 0)
                    return true;
        return false;
    };
    const std::vector<std::string> names = DefinedDynamicSymbols(QUILTANE_BUILD_DIR "/quiltane.ucvx");
    // Both directions are checked: first that the five exports are present, then that nothing
    // outside the allowed names is. The second check alone would pass on an empty list.
    for (const std::string& c : exports)
        EXPECT_NE(std::find(names.begin(), names.end(), c), names.end()) << c << " is not exported";
    for (const std::string& name : names)
        EXPECT_TRUE(allowed(name)) << "exported: " << name;
}
