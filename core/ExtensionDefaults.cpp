// A new object's settings and its seven sample slides.
#include "core/CorvaneExtension.h"

#include "core/LayoutKinds.h"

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
}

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
