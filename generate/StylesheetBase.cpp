#include "generate/StylesheetBase.h"

#include "core/CorvaneExtension.h"
#include "generate/ValueFormat.h"

using namespace std::string_view_literals;

// The fixed text of this section is written as whole runs of lines, one
// append each, with the user's values appended between them: the section
// is written once per page but its many short lines would otherwise make it
// the main cost of a small slideshow's stylesheet.
namespace {
enum Filter : std::int32_t {
    FilterNone = 0,
    FilterSepia = 1,
    FilterGrayscale = 2,
    FilterBlur = 3,
    FilterOpacityLight = 4,
    FilterOpacityDark = 5,
};

// Container, loading indicator up to its colour.
constexpr std::u16string_view kOpening =
    u"#$ID$\r\n"
    u"{\r\n"
    u"   position: relative;\r\n"
    u"   width: 100%;\r\n"
    u"   height: 100%;\r\n"
    u"   font-size: 12px;\r\n"
    u"   overflow: hidden;\r\n"
    u"   outline: none;\r\n"
    u"}\r\n"
    u"#$ID$, #$ID$ *\r\n"
    u"{\r\n"
    u"   box-sizing: border-box;\r\n"
    u"}\r\n"
    u"#$ID$::after \r\n"
    u"{\r\n"
    u"   content: '';\r\n"
    u"   position: absolute;\r\n"
    u"   top: 50%;\r\n"
    u"   left: 50%;\r\n"
    u"   width: 70px;\r\n"
    u"   height: 70px;\r\n"
    u"   margin: -35px 0 0 -35px;\r\n"
    u"   pointer-events: none;\r\n"
    u"   border: 10px solid rgba(255, 255, 255, 0.1);\r\n"
    u"   border-top-color: "sv;

// The rest of the loading indicator, its spin under the prefixed and the
// plain at-rule, and the slide box up to its padding.
constexpr std::u16string_view kLoaderToSlidePadding =
    u";\r\n"
    u"   border-radius: 50%;\r\n"
    u"   -webkit-transition: opacity 0.3s;\r\n"
    u"   transition: opacity 0.3s;\r\n"
    u"   -webkit-animation: rotateLoader 0.8s linear infinite forwards;\r\n"
    u"   animation: rotateLoader 0.8s linear infinite forwards;\r\n"
    u"}\r\n"
    u"@-webkit-keyframes rotateLoader\r\n"
    u"{\r\n"
    u"   to {\r\n"
    u"      -webkit-transform: rotate3d(0, 0, 1, 360deg);\r\n"
    u"      transform: rotate3d(0, 0, 1, 360deg);\r\n"
    u"   }\r\n"
    u"}\r\n"
    u"@keyframes rotateLoader\r\n"
    u"{\r\n"
    u"   to {\r\n"
    u"      -webkit-transform: rotate3d(0, 0, 1, 360deg);\r\n"
    u"      transform: rotate3d(0, 0, 1, 360deg);\r\n"
    u"   }\r\n"
    u"}\r\n"
    u".slideshow--loaded::after\r\n"
    u"{\r\n"
    u"   opacity: 0;\r\n"
    u"}\r\n"
    u"#$ID$ .slide\r\n"
    u"{\r\n"
    u"   position: relative;\r\n"
    u"   width: 100%;\r\n"
    u"   padding: "sv;

// Every slide fills the container, stacked on the others, invisible and not
// clickable until it is the current one.
constexpr std::u16string_view kSlidePlacement =
    u"px;\r\n"
    u"}\r\n"
    u"#$ID$ .slide\r\n"
    u"{\r\n"
    u"   position: absolute;\r\n"
    u"   top: 0;\r\n"
    u"   left: 0;\r\n"
    u"   height: 100%;\r\n"
    u"   margin: 0;\r\n"
    u"   pointer-events: none;\r\n"
    u"   opacity: 0;\r\n"
    u"}\r\n"
    u"#$ID$ .slide--current\r\n"
    u"{\r\n"
    u"   pointer-events: auto;\r\n"
    u"   opacity: 1;\r\n"
    u"}\r\n"
    u"#$ID$ .slide-imgwrap\r\n"
    u"{\r\n"
    u"   position: relative;\r\n"
    u"   width: 100%;\r\n"
    u"   height: 100%;\r\n"
    u"}\r\n"sv;

constexpr std::u16string_view kFilterHover =
    u"#$ID$ .slide__img-inner:hover\r\n"
    u"{\r\n"
    u"   filter: none;\r\n"
    u"}\r\n"sv;

constexpr std::u16string_view kOverlayLight =
    u"#$ID$ .slide__img-inner:after\r\n"
    u"{\r\n"
    u"   background-color: white;\r\n"
    u"   border-radius: "sv;
constexpr std::u16string_view kOverlayDark =
    u"#$ID$ .slide__img-inner:after\r\n"
    u"{\r\n"
    u"   background-color: black;\r\n"
    u"   border-radius: "sv;
constexpr std::u16string_view kOverlayRest =
    u"px;\r\n"
    u"   content: \"\";\r\n"
    u"   height: 100%;\r\n"
    u"   left: 0;\r\n"
    u"   opacity: 0.5;\r\n"
    u"   position: absolute;\r\n"
    u"   top: 0;\r\n"
    u"   transition: all 0.2s ease;\r\n"
    u"   width: 100%;\r\n"
    u"}\r\n"
    u"#$ID$ .slide__img-inner:hover:after\r\n"
    u"{\r\n"
    u"   opacity: 0;\r\n"
    u"}\r\n"sv;

constexpr std::u16string_view kImageBox =
    u"#$ID$ .slide__img-inner \r\n"
    u"{\r\n"
    u"   position: absolute;\r\n"
    u"   width: 100%;\r\n"
    u"   height: 100%;\r\n"
    u"   -webkit-transform: rotateZ(0deg);\r\n"
    u"   transform: rotateZ(0deg);\r\n"
    u"   -webkit-backface-visibility: hidden;\r\n"
    u"   backface-visibility: hidden;\r\n"
    u"   background-position: 50% 50%;\r\n"
    u"   background-size: cover;\r\n"sv;

constexpr std::u16string_view kCaptionStart =
    u"#$ID$ .slide__title\r\n"
    u"{\r\n"
    u"   position: absolute;\r\n"sv;

// Caption rules from the end of its padding line to its font family.
constexpr std::u16string_view kCaptionToFontFamily =
    u";\r\n"
    u"   transition: all 300ms ease;\r\n"
    u"}\r\n"
    u"#$ID$ .slide__title \r\n"
    u"{\r\n"
    u"   font-family: \""sv;

constexpr std::u16string_view kCaptionToTitleColour =
    u"\";\r\n"
    u"   pointer-events: none;\r\n"
    u"   opacity: 0;\r\n"
    u"}\r\n"
    u"#$ID$ .slide--current .slide__title \r\n"
    u"{\r\n"
    u"   pointer-events: auto;\r\n"
    u"   opacity: 1;\r\n"
    u"}\r\n"
    u"#$ID$ .slide__title-main\r\n"
    u"{\r\n"
    u"   color: "sv;

constexpr std::u16string_view kTitleToDescription =
    u"px;\r\n"
    u"   font-weight: bold;\r\n"
    u"   display: inline-block;\r\n"
    u"   margin: 0;\r\n"
    u"}\r\n"
    u"#$ID$ .slide__title-sub\r\n"
    u"{\r\n"
    u"   font-size: "sv;

void AppendFilterHover(std::u16string& out, const CCorvaneExtension& object)
{
    if (object.m_Filter == FilterNone)
        return;
    // The two opacity filters lay a half-transparent overlay on the image;
    // the others lift their filter on hover.
    if (object.m_Filter != FilterOpacityLight && object.m_Filter != FilterOpacityDark) {
        out += kFilterHover;
        return;
    }
    out += object.m_Filter == FilterOpacityLight ? kOverlayLight : kOverlayDark;
    AppendInt(out, object.m_BorderRadius);
    out += kOverlayRest;
}

std::u16string_view FilterDeclaration(std::int32_t filter)
{
    switch (filter) {
    case FilterSepia: return u"   filter: saturate(40%) sepia(30%) hue-rotate(5deg);\r\n";
    case FilterGrayscale: return u"   filter: grayscale(1);\r\n";
    case FilterBlur: return u"   filter: blur(4px);\r\n";
    default: return {};
    }
}

void AppendImageBox(std::u16string& out, const CCorvaneExtension& object)
{
    out += kImageBox;
    const std::u16string_view filter = FilterDeclaration(object.m_Filter);
    if (!filter.empty()) {
        out += filter;
        out += u"   transition: all 0.2s ease;\r\n"sv;
    }
    out += u"   border: "sv;
    AppendInt(out, object.m_BorderWidth);
    out += u"px solid "sv;
    AppendColorHex(out, object.m_BorderColor);
    out += u";\r\n"
           u"   border-radius: "sv;
    AppendInt(out, object.m_BorderRadius);
    out += u"px;\r\n"
           u"}\r\n"sv;
}

std::u16string_view CaptionAlignment(std::int32_t textAlign)
{
    switch (textAlign) {
    case 0: return u"left";
    case 2: return u"right";
    default: return u"center";  // justify too: rule 17 justifies the description alone
    }
}

void AppendCaption(std::u16string& out, const CCorvaneExtension& object)
{
    out += kCaptionStart;
    if (object.m_VerticalAlign == 0)
        out += u"   top: 0;\r\n"sv;
    else if (object.m_VerticalAlign == 1)
        out += u"   bottom: 0;\r\n"sv;
    out += u"   left: 0;\r\n"
           u"   width: 100% ;\r\n"
           u"   padding: "sv;
    AppendInt(out, object.m_TextPadding);
    out += u"px;\r\n"
           u"   background-color: "sv;
    AppendColorRgba(out, object.m_TitleBackgroundColor, object.m_TitleBackgroundAlpha);
    out += u";\r\n"
           u"   color: "sv;
    AppendColorHex(out, object.m_TextColor);
    out += u";\r\n"
           u"   text-align: "sv;
    out += CaptionAlignment(object.m_TextAlign);
    out += kCaptionToFontFamily;
    out += object.m_FontFamily.Str();
    out += kCaptionToTitleColour;
    AppendColorHex(out, object.m_TextColor);
    out += u";\r\n"
           u"   font-size: "sv;
    out += FontSizePx(object.m_TitleSize);
    out += kTitleToDescription;
    out += FontSizePx(object.m_DescriptionSize);
    out += u"px;\r\n"
           u"   margin: "sv;
    AppendInt(out, object.m_TextSpacing);
    out += u"px 0 0 0;\r\n"sv;
    if (object.m_TextAlign == 3)
        out += u"   text-align: justify;\r\n"sv;
    out += u"}\r\n"sv;
}

void AppendButton(std::u16string& out, const CCorvaneExtension& object)
{
    if (object.m_ButtonText.IsEmpty())
        return;
    out += u"#$ID$ .button\r\n"
           u"{\r\n"
           u"   color: "sv;
    AppendColorRgba(out, object.m_TextColor, 255);
    out += u";\r\n"
           u"   font-size: "sv;
    out += FontSizePx(object.m_DescriptionSize);
    out += u"px;\r\n"
           u"   border: "sv;
    AppendInt(out, object.m_ButtonBorderWidth);
    out += u"px solid "sv;
    AppendColorRgba(out, object.m_TextColor, 255);
    out += u";\r\n"
           u"   background: transparent;\r\n"
           u"   border-radius: "sv;
    AppendInt(out, object.m_ButtonBorderRadius);
    out += u"px;\r\n"
           u"   box-sizing: border-box;\r\n"
           u"   display: inline-block;\r\n"
           u"   margin: "sv;
    AppendInt(out, object.m_TextSpacing);
    out += u"px 0 0 0;\r\n"
           u"   padding: "sv;
    AppendInt(out, object.m_ButtonPaddingV);
    out += u"px "sv;
    AppendInt(out, object.m_ButtonPaddingH);
    out += u"px;\r\n"
           u"   text-decoration: none;\r\n"
           u"   transition: all 300ms ease;\r\n"
           u"}\r\n"sv;
}
}

void AppendBaseRules(std::u16string& out, const CCorvaneExtension& object)
{
    out += kOpening;
    AppendColorHex(out, object.m_BorderColor);
    out += kLoaderToSlidePadding;
    AppendInt(out, object.m_Padding);
    out += kSlidePlacement;
    AppendFilterHover(out, object);
    AppendImageBox(out, object);
    AppendCaption(out, object);
    AppendButton(out, object);
}
