// A new object's settings (the defaults of core/StyleSettings.h) and its
// seven sample slides.
#include "core/CorvaneExtension.h"

#include "core/LayoutKinds.h"
#include "core/StyleSettingTable.h"

namespace {
constexpr char16_t kSampleDescription[] =
    u"Lorem ipsum dolor sit amet, consectetur adipiscing elit. Integer nec odio. Praesent libero. "
    u"Sed cursus ante dapibus diam. Sed nisi. Nulla quis sem at nibh elementum imperdiet.";

struct SampleSlide {
    LayoutKind layout;
    const char16_t* title;
};

// Table order becomes slide order in m_Slides, and a row added here gives every new object another
// slide.
constexpr SampleSlide kSampleSlides[] = {
    {LayoutMagazine1, u"Magazine 1"},
    {LayoutPolaroidStack, u"Polaroid Stock"},
    {LayoutCardStack, u"Card Stack"},
    {LayoutAsymmetrical, u"Asymmetrical"},
    {LayoutGrid, u"Grid"},
    {LayoutCircles, u"Circles"},
    {LayoutRhomboid, u"Rhomboid"},
};
}

void CCorvaneExtension::SetDefaults()
{
    m_LogoWidth = 0;
    m_LogoHeight = 0;
    m_ID = 0;
    m_Reserved = 750;

    // The row's kind decides which member pointer and which default are used; numbers and colours
    // share defaultNumber. There is no default case, so a new kind needs its own case or its
    // members stay unset.
    for (const StyleSetting& setting : kStyleSettings) {
        switch (setting.kind) {
        case SettingKind::Integer: this->*setting.integer = std::int32_t(setting.defaultNumber); break;
        case SettingKind::Colour: this->*setting.colour = COLORREF(setting.defaultNumber); break;
        case SettingKind::Text: this->*setting.text = CString(setting.defaultText); break;
        }
    }

    // Slides are appended and the list is not emptied first, so this expects a new object: a
    // second call would turn seven slides into fourteen.
    for (const SampleSlide& sample : kSampleSlides) {
        CLayoutItem slide;
        slide.m_Layout = sample.layout;
        slide.m_Title = sample.title;
        slide.m_Description = kSampleDescription;
        m_Slides.Add(slide);
    }
}
