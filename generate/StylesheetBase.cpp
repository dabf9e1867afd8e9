#include "generate/StylesheetBase.h"

#include "core/CorvaneExtension.h"
#include "generate/StylesheetWriter.h"
#include "generate/ValueFormat.h"

namespace {
enum Filter : std::int32_t {
    FilterNone = 0,
    FilterSepia = 1,
    FilterGrayscale = 2,
    FilterBlur = 3,
    FilterOpacityLight = 4,
    FilterOpacityDark = 5,
};

constexpr StyleRule kContainer{u"#$ID$", {
    u"   position: relative;",
    u"   width: 100%;",
    u"   height: 100%;",
    u"   font-size: 12px;",
    u"   overflow: hidden;",
    u"   outline: none;",
}};

constexpr StyleRule kBoxModel{u"#$ID$, #$ID$ *", {
    u"   box-sizing: border-box;",
}};

// The same spin under the prefixed and the plain at-rule.
constexpr std::initializer_list<std::u16string_view> kSpinSteps = {
    u"   to {",
    u"      -webkit-transform: rotate3d(0, 0, 1, 360deg);",
    u"      transform: rotate3d(0, 0, 1, 360deg);",
    u"   }",
};
constexpr StyleRule kSpinPrefixed{u"@-webkit-keyframes rotateLoader", kSpinSteps};
constexpr StyleRule kSpin{u"@keyframes rotateLoader", kSpinSteps};

constexpr StyleRule kLoaded{u".slideshow--loaded::after", {
    u"   opacity: 0;",
}};

// Every slide fills the container, stacked on the others, invisible and not
// clickable until it is the current one.
constexpr StyleRule kSlidePlacement{u"#$ID$ .slide", {
    u"   position: absolute;",
    u"   top: 0;",
    u"   left: 0;",
    u"   height: 100%;",
    u"   margin: 0;",
    u"   pointer-events: none;",
    u"   opacity: 0;",
}};

constexpr StyleRule kSlideCurrent{u"#$ID$ .slide--current", {
    u"   pointer-events: auto;",
    u"   opacity: 1;",
}};

constexpr StyleRule kImageArea{u"#$ID$ .slide-imgwrap", {
    u"   position: relative;",
    u"   width: 100%;",
    u"   height: 100%;",
}};

constexpr StyleRule kCaptionCurrent{u"#$ID$ .slide--current .slide__title ", {
    u"   pointer-events: auto;",
    u"   opacity: 1;",
}};

void AppendLoadingIndicator(std::u16string& out, const CCorvaneExtension& object)
{
    OpenRule(out, u"#$ID$::after ");
    AppendCssLine(out, u"   content: '';");
    AppendCssLine(out, u"   position: absolute;");
    AppendCssLine(out, u"   top: 50%;");
    AppendCssLine(out, u"   left: 50%;");
    AppendCssLine(out, u"   width: 70px;");
    AppendCssLine(out, u"   height: 70px;");
    AppendCssLine(out, u"   margin: -35px 0 0 -35px;");
    AppendCssLine(out, u"   pointer-events: none;");
    AppendCssLine(out, u"   border: 10px solid rgba(255, 255, 255, 0.1);");
    AppendCssLine(out, {u"   border-top-color: ", ColorToHex(object.m_BorderColor).Str(), u";"});
    AppendCssLine(out, u"   border-radius: 50%;");
    AppendCssLine(out, u"   -webkit-transition: opacity 0.3s;");
    AppendCssLine(out, u"   transition: opacity 0.3s;");
    AppendCssLine(out, u"   -webkit-animation: rotateLoader 0.8s linear infinite forwards;");
    AppendCssLine(out, u"   animation: rotateLoader 0.8s linear infinite forwards;");
    CloseRule(out);
}

void AppendSlideBox(std::u16string& out, const CCorvaneExtension& object)
{
    OpenRule(out, u"#$ID$ .slide");
    AppendCssLine(out, u"   position: relative;");
    AppendCssLine(out, u"   width: 100%;");
    AppendCssLine(out, {u"   padding: ", IntToText(object.m_Padding).Str(), u"px;"});
    CloseRule(out);
}

// The two opacity filters lay a half-transparent overlay on the image; the
// others lift their filter on hover.
void AppendFilterHover(std::u16string& out, const CCorvaneExtension& object)
{
    if (object.m_Filter == FilterNone)
        return;
    if (object.m_Filter != FilterOpacityLight && object.m_Filter != FilterOpacityDark) {
        OpenRule(out, u"#$ID$ .slide__img-inner:hover");
        AppendCssLine(out, u"   filter: none;");
        CloseRule(out);
        return;
    }
    OpenRule(out, u"#$ID$ .slide__img-inner:after");
    AppendCssLine(out, object.m_Filter == FilterOpacityLight ? u"   background-color: white;"
                                                             : u"   background-color: black;");
    AppendCssLine(out, {u"   border-radius: ", IntToText(object.m_BorderRadius).Str(), u"px;"});
    AppendCssLine(out, u"   content: \"\";");
    AppendCssLine(out, u"   height: 100%;");
    AppendCssLine(out, u"   left: 0;");
    AppendCssLine(out, u"   opacity: 0.5;");
    AppendCssLine(out, u"   position: absolute;");
    AppendCssLine(out, u"   top: 0;");
    AppendCssLine(out, u"   transition: all 0.2s ease;");
    AppendCssLine(out, u"   width: 100%;");
    CloseRule(out);
    OpenRule(out, u"#$ID$ .slide__img-inner:hover:after");
    AppendCssLine(out, u"   opacity: 0;");
    CloseRule(out);
}

std::u16string_view FilterDeclaration(std::int32_t filter)
{
    switch (filter) {
    case FilterSepia: return u"   filter: saturate(40%) sepia(30%) hue-rotate(5deg);";
    case FilterGrayscale: return u"   filter: grayscale(1);";
    case FilterBlur: return u"   filter: blur(4px);";
    default: return {};
    }
}

void AppendImageBox(std::u16string& out, const CCorvaneExtension& object)
{
    OpenRule(out, u"#$ID$ .slide__img-inner ");
    AppendCssLine(out, u"   position: absolute;");
    AppendCssLine(out, u"   width: 100%;");
    AppendCssLine(out, u"   height: 100%;");
    AppendCssLine(out, u"   -webkit-transform: rotateZ(0deg);");
    AppendCssLine(out, u"   transform: rotateZ(0deg);");
    AppendCssLine(out, u"   -webkit-backface-visibility: hidden;");
    AppendCssLine(out, u"   backface-visibility: hidden;");
    AppendCssLine(out, u"   background-position: 50% 50%;");
    AppendCssLine(out, u"   background-size: cover;");
    const std::u16string_view filter = FilterDeclaration(object.m_Filter);
    if (!filter.empty()) {
        AppendCssLine(out, filter);
        AppendCssLine(out, u"   transition: all 0.2s ease;");
    }
    AppendCssLine(out, {u"   border: ", IntToText(object.m_BorderWidth).Str(), u"px solid ",
                        ColorToHex(object.m_BorderColor).Str(), u";"});
    AppendCssLine(out, {u"   border-radius: ", IntToText(object.m_BorderRadius).Str(), u"px;"});
    CloseRule(out);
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
    OpenRule(out, u"#$ID$ .slide__title");
    AppendCssLine(out, u"   position: absolute;");
    if (object.m_VerticalAlign == 0)
        AppendCssLine(out, u"   top: 0;");
    else if (object.m_VerticalAlign == 1)
        AppendCssLine(out, u"   bottom: 0;");
    AppendCssLine(out, u"   left: 0;");
    AppendCssLine(out, u"   width: 100% ;");
    AppendCssLine(out, {u"   padding: ", IntToText(object.m_TextPadding).Str(), u"px;"});
    AppendCssLine(out, {u"   background-color: ",
                        ColorToRgba(object.m_TitleBackgroundColor, object.m_TitleBackgroundAlpha).Str(), u";"});
    AppendCssLine(out, {u"   color: ", ColorToHex(object.m_TextColor).Str(), u";"});
    AppendCssLine(out, {u"   text-align: ", CaptionAlignment(object.m_TextAlign), u";"});
    AppendCssLine(out, u"   transition: all 300ms ease;");
    CloseRule(out);

    OpenRule(out, u"#$ID$ .slide__title ");
    AppendCssLine(out, {u"   font-family: \"", object.m_FontFamily.Str(), u"\";"});
    AppendCssLine(out, u"   pointer-events: none;");
    AppendCssLine(out, u"   opacity: 0;");
    CloseRule(out);

    AppendRule(out, kCaptionCurrent);

    OpenRule(out, u"#$ID$ .slide__title-main");
    AppendCssLine(out, {u"   color: ", ColorToHex(object.m_TextColor).Str(), u";"});
    AppendCssLine(out, {u"   font-size: ", FontSizeToPx(object.m_TitleSize).Str(), u"px;"});
    AppendCssLine(out, u"   font-weight: bold;");
    AppendCssLine(out, u"   display: inline-block;");
    AppendCssLine(out, u"   margin: 0;");
    CloseRule(out);

    OpenRule(out, u"#$ID$ .slide__title-sub");
    AppendCssLine(out, {u"   font-size: ", FontSizeToPx(object.m_DescriptionSize).Str(), u"px;"});
    AppendCssLine(out, {u"   margin: ", IntToText(object.m_TextSpacing).Str(), u"px 0 0 0;"});
    if (object.m_TextAlign == 3)
        AppendCssLine(out, u"   text-align: justify;");
    CloseRule(out);
}

void AppendButton(std::u16string& out, const CCorvaneExtension& object)
{
    if (object.m_ButtonText.IsEmpty())
        return;
    const CString colour = ColorToRgba(object.m_TextColor, 255);
    OpenRule(out, u"#$ID$ .button");
    AppendCssLine(out, {u"   color: ", colour.Str(), u";"});
    AppendCssLine(out, {u"   font-size: ", FontSizeToPx(object.m_DescriptionSize).Str(), u"px;"});
    AppendCssLine(out, {u"   border: ", IntToText(object.m_ButtonBorderWidth).Str(), u"px solid ", colour.Str(), u";"});
    AppendCssLine(out, u"   background: transparent;");
    AppendCssLine(out, {u"   border-radius: ", IntToText(object.m_ButtonBorderRadius).Str(), u"px;"});
    AppendCssLine(out, u"   box-sizing: border-box;");
    AppendCssLine(out, u"   display: inline-block;");
    AppendCssLine(out, {u"   margin: ", IntToText(object.m_TextSpacing).Str(), u"px 0 0 0;"});
    AppendCssLine(out, {u"   padding: ", IntToText(object.m_ButtonPaddingV).Str(), u"px ",
                        IntToText(object.m_ButtonPaddingH).Str(), u"px;"});
    AppendCssLine(out, u"   text-decoration: none;");
    AppendCssLine(out, u"   transition: all 300ms ease;");
    CloseRule(out);
}
}

void AppendBaseRules(std::u16string& out, const CCorvaneExtension& object)
{
    AppendRule(out, kContainer);
    AppendRule(out, kBoxModel);
    AppendLoadingIndicator(out, object);
    AppendRule(out, kSpinPrefixed);
    AppendRule(out, kSpin);
    AppendRule(out, kLoaded);
    AppendSlideBox(out, object);
    AppendRule(out, kSlidePlacement);
    AppendRule(out, kSlideCurrent);
    AppendRule(out, kImageArea);
    AppendFilterHover(out, object);
    AppendImageBox(out, object);
    AppendCaption(out, object);
    AppendButton(out, object);
}
