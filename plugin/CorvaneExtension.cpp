// The extension object: defaults, the host's constant answers and plain
// stores, the asset operations over all slides, and the archive record.
// The page code generators live in generate/, the placeholder drawing in
// Placeholder.cpp.
#include "core/CorvaneExtension.h"

#include "core/ArchiveExchange.h"
#include "core/HostBoundary.h"
#include "core/LayoutKinds.h"
#include "core/ObjectRecord.h"
#include "editor/PropertySheet.h"


namespace {
constexpr char16_t kSampleDescription[] =
    u"Lorem ipsum dolor sit amet, consectetur adipiscing elit. Integer nec odio. Praesent libero. "
    u"Sed cursus ante dapibus diam. Sed nisi. Nulla quis sem at nibh elementum imperdiet.";

struct SampleSlide {
    LayoutKind layout;
    const char16_t* title;
};

constexpr SampleSlide kSampleSlides[] = {
    {LayoutMagazine1, u"Magazine 1"},
    {LayoutPolaroidStack, u"Polaroid Stock"},
    {LayoutCardStack, u"Card Stack"},
    {LayoutAsymmetrical, u"Asymmetrical"},
    {LayoutGrid, u"Grid"},
    {LayoutCircles, u"Circles"},
    {LayoutRhomboid, u"Rhomboid"},
};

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

CCorvaneExtension::CCorvaneExtension()
{
    SetDefaults();
    LoadLogo();
}

CCorvaneExtension::~CCorvaneExtension() = default;

void CCorvaneExtension::SetDefaults()
{
    m_LogoWidth = 0;
    m_LogoHeight = 0;
    m_ID = 0;
    m_Reserved = 750;

    m_Interval = 3;
    m_Filter = 0;
    m_Padding = 25;
    m_ButtonText = u"Read More";
    m_TextSpacing = 4;
    m_BorderColor = RGB(255, 255, 255);
    m_BorderRadius = 0;
    m_BorderWidth = 0;
    m_TitleBackgroundColor = RGB(0, 0, 0);
    m_TitleBackgroundAlpha = 128;
    m_TextPadding = 10;
    m_TextColor = RGB(255, 255, 255);
    m_FontFamily = u"Arial";
    m_TitleSize = 12;
    m_DescriptionSize = 10;
    m_TextAlign = 1;
    m_VerticalAlign = 1;
    m_ButtonBorderRadius = 0;
    m_ButtonBorderWidth = 1;
    m_ButtonPaddingH = 16;
    m_ButtonPaddingV = 8;
    m_NavColor = RGB(0, 0, 0);
    m_NavBorderRadius = 500;
    m_NavBorderWidth = 2;
    m_NavSize = 32;
    m_NavIconSize = 20;
    m_NextAlignH = 2;
    m_PrevAlignH = 0;
    m_NextOffsetX = 4;
    m_PrevOffsetX = 4;
    m_NextOffsetY = 0;
    m_PrevOffsetY = 0;
    m_NextAlignV = 1;
    m_PrevAlignV = 1;

    for (const SampleSlide& sample : kSampleSlides) {
        CLayoutItem slide;
        slide.m_Layout = sample.layout;
        slide.m_Title = sample.title;
        slide.m_Description = kSampleDescription;
        m_Slides.Add(slide);
    }
}

int CCorvaneExtension::GetVersion() { return 9; }

// Nothing may leave through the boundary: a failure inside the sheet (in
// practice, running out of memory) ends it with the object as it was.
void CCorvaneExtension::Properties(HWND parent)
{
    GuardHostCall([&] { RunPropertySheet(*this, parent); });
}

void CCorvaneExtension::Move(const RECT& rect) { m_Rect = rect; }

int CCorvaneExtension::UseDIV() { return 1; }

void CCorvaneExtension::GetMinimumSize(int& width, int& height)
{
    width = 10;
    height = 10;
}

CString CCorvaneExtension::GetBkColor() { return {}; }
CString CCorvaneExtension::GetBkImage() { return {}; }
CString CCorvaneExtension::GetUniqueName() { return {}; }
void CCorvaneExtension::IncludeFonts(CStringArray&) {}

void CCorvaneExtension::SetSiteStructure(LPCTSTR text)
{
    const bool parsed = GuardHostCall([&] { m_SiteStructure.Parse(CString(text)); return true; }, false);
    if (!parsed)
        m_SiteStructure.Clear();  // no pages rather than part of them
}

void CCorvaneExtension::SetID(int id) { m_ID = id; }
int CCorvaneExtension::IncludePngFix() { return 0; }
int CCorvaneExtension::GetURLCount() { return 0; }
CString CCorvaneExtension::GetURL(int) { return {}; }
void CCorvaneExtension::SetURL(int, LPCTSTR) {}
CString CCorvaneExtension::GetTheme() { return {}; }
CString CCorvaneExtension::GetStartofPageHTML() { return {}; }
void CCorvaneExtension::SetStyleSheet(LPCTSTR) {}
CString CCorvaneExtension::GetBeginOfBodyHTML() { return {}; }
CString CCorvaneExtension::GetEndOfBodyHTML() { return {}; }
void CCorvaneExtension::SetUniqueName(LPCTSTR) {}
int CCorvaneExtension::GetDisplayMode() { return 3; }

// Image entries are numbered over all slides in show order: slide 0's
// entries first, then slide 1's, and so on.
int CCorvaneExtension::GetAssetCount()
{
    int count = 0;
    for (const CLayoutItem& slide : m_Slides)
        count += slide.m_Images.GetSize();
    return count;
}

CString CCorvaneExtension::GetAssetFileName(int index)
{
    return GuardHostCall(
        [&]() -> CString {
            if (index < 0)
                return {};
            for (const CLayoutItem& slide : m_Slides) {
                if (index < slide.m_Images.GetSize())
                    return slide.m_Images[index];
                index -= slide.m_Images.GetSize();
            }
            return {};
        },
        CString());
}

void CCorvaneExtension::SetAssetFileName(int index, LPCTSTR entry)
{
    GuardHostCall([&] {
        if (index < 0)
            return;
        for (CLayoutItem& slide : m_Slides) {
            if (index < slide.m_Images.GetSize()) {
                slide.m_Images[index] = CString(entry);
                return;
            }
            index -= slide.m_Images.GetSize();
        }
    });
}

// The record is sized and written in one go, or read through a pointer;
// its items are listed in ExchangeRecordItems.
void CCorvaneExtension::Serialize(CArchive& ar)
{
    GuardArchiveCall([&] { SerializeRecord(ar, [this](auto& items) { ExchangeRecordItems(items, *this); }); });
}
