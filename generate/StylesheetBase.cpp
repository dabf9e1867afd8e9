/*
 * Fills fixed tables of style rules with one object's settings and appends the result to the
 * stylesheet text. AppendBaseRules first gathers a text for each setting in a ValueTexts, indexed
 * by Token, and then hands the same list of values to the prepared templates one after another.
 * Token, the name table and the value list share one numbering, which is how a name in braces in a
 * rule line finds its value. The templates are built once and shared by later calls, while the
 * values live only for the one call. Values must be asked for after the last Add, because its
 * views point into a buffer that Add may move.
 */
#include "generate/StylesheetBase.h"

#include "core/CorvaneExtension.h"
#include "generate/StylesheetWriter.h"
#include "generate/ValueFormat.h"

#include <array>
#include <iterator>
#include <span>

using namespace std::string_view_literals;

namespace {
// The values of m_Filter. The fixed underlying type lets them be compared with the stored integer
// and used as case labels without casts.
enum Filter : std::int32_t {
    FilterNone = 0,
    FilterSepia = 1,
    FilterGrayscale = 2,
    FilterBlur = 3,
    FilterOpacityLight = 4,
    FilterOpacityDark = 5,
};

// The settings' texts in the base rules, by token.
enum Token : std::size_t {
    // Numbering starts at 0 and serves as the index into kTokenNames and the arrays of ValueTexts,
    // so a new token needs its name at the same position in that table.
    LoaderColour,
    Padding,
    OverlayColour,
    BorderRadius,
    // Stands for whole declarations, not a single value, and is empty for a filter that writes
    // none.
    ImageFilter,
    BorderWidth,
    BorderColour,
    // A whole declaration too, since the property itself changes between top and bottom.
    CaptionEdge,
    TextPadding,
    CaptionBackground,
    TextColour,
    CaptionAlign,
    FontFamily,
    TitleSize,
    DescriptionSize,
    TextSpacing,
    // Empty unless the text is justified; otherwise the complete text-align declaration for the
    // description.
    DescriptionJustify,
    ButtonColour,
    ButtonBorderWidth,
    ButtonBorderRadius,
    ButtonPaddingV,
    ButtonPaddingH,
    // Not a token: it sizes the arrays and must stay last.
    TokenCount
};

// The names as they stand between braces in the rule lines below. Order matters as much as
// spelling: a value is found by the position of its name.
constexpr std::u16string_view kTokenNames[] = {
    u"loaderColour",    u"padding",           u"overlayColour",  u"borderRadius",      u"imageFilter",
    u"borderWidth",     u"borderColour",      u"captionEdge",    u"textPadding",       u"captionBackground",
    u"textColour",      u"captionAlign",      u"fontFamily",     u"titleSize",         u"descriptionSize",
    u"textSpacing",     u"descriptionJustify", u"buttonColour",  u"buttonBorderWidth", u"buttonBorderRadius",
    u"buttonPaddingV",  u"buttonPaddingH",
};
// Compares only the counts. Two names in each other's place would still compile and would exchange
// their values in the stylesheet.
static_assert(std::size(kTokenNames) == TokenCount, "one name per token, in the order of Token");

// Container, loading indicator and its spin, slides and the image area.
constexpr StyleRule kFrame[] = {
    {u"#$ID$", {
        u"   position: relative;",
        u"   width: 100%;",
        u"   height: 100%;",
        u"   font-size: 12px;",
        u"   overflow: hidden;",
        u"   outline: none;",
    }},
    {u"#$ID$, #$ID$ *", {
        u"   box-sizing: border-box;",
    }},
    {u"#$ID$::after ", {
        u"   content: '';",
        u"   position: absolute;",
        u"   top: 50%;",
        u"   left: 50%;",
        u"   width: 70px;",
        u"   height: 70px;",
        u"   margin: -35px 0 0 -35px;",
        u"   pointer-events: none;",
        u"   border: 10px solid rgba(255, 255, 255, 0.1);",
        u"   border-top-color: {loaderColour};",
        u"   border-radius: 50%;",
        u"   -webkit-transition: opacity 0.3s;",
        u"   transition: opacity 0.3s;",
        u"   -webkit-animation: rotateLoader 0.8s linear infinite forwards;",
        u"   animation: rotateLoader 0.8s linear infinite forwards;",
    }},
    // The same spin under the prefixed and the plain at-rule.
    {u"@-webkit-keyframes rotateLoader", {
        u"   to {",
        u"      -webkit-transform: rotate3d(0, 0, 1, 360deg);",
        u"      transform: rotate3d(0, 0, 1, 360deg);",
        u"   }",
    }},
    {u"@keyframes rotateLoader", {
        u"   to {",
        u"      -webkit-transform: rotate3d(0, 0, 1, 360deg);",
        u"      transform: rotate3d(0, 0, 1, 360deg);",
        u"   }",
    }},
    {u".slideshow--loaded::after", {
        u"   opacity: 0;",
    }},
    {u"#$ID$ .slide", {
        u"   position: relative;",
        u"   width: 100%;",
        u"   padding: {padding}px;",
    }},
    // Every slide fills the container, stacked on the others, invisible and
    // not clickable until it is the current one.
    {u"#$ID$ .slide", {
        u"   position: absolute;",
        u"   top: 0;",
        u"   left: 0;",
        u"   height: 100%;",
        u"   margin: 0;",
        u"   pointer-events: none;",
        u"   opacity: 0;",
    }},
    {u"#$ID$ .slide--current", {
        u"   pointer-events: auto;",
        u"   opacity: 1;",
    }},
    {u"#$ID$ .slide-imgwrap", {
        u"   position: relative;",
        u"   width: 100%;",
        u"   height: 100%;",
    }},
};

// The colour filters are lifted on hover.
constexpr StyleRule kFilterHover[] = {
    {u"#$ID$ .slide__img-inner:hover", {
        u"   filter: none;",
    }},
};

// The two opacity filters lay a half-transparent overlay on the image
// instead, taken away on hover.
constexpr StyleRule kOverlay[] = {
    {u"#$ID$ .slide__img-inner:after", {
        u"   background-color: {overlayColour};",
        u"   border-radius: {borderRadius}px;",
        u"   content: \"\";",
        u"   height: 100%;",
        u"   left: 0;",
        u"   opacity: 0.5;",
        u"   position: absolute;",
        u"   top: 0;",
        u"   transition: all 0.2s ease;",
        u"   width: 100%;",
    }},
    {u"#$ID$ .slide__img-inner:hover:after", {
        u"   opacity: 0;",
    }},
};

// Image boxes and the caption.
constexpr StyleRule kImagesAndCaption[] = {
    {u"#$ID$ .slide__img-inner ", {
        u"   position: absolute;",
        u"   width: 100%;",
        u"   height: 100%;",
        u"   -webkit-transform: rotateZ(0deg);",
        u"   transform: rotateZ(0deg);",
        u"   -webkit-backface-visibility: hidden;",
        u"   backface-visibility: hidden;",
        u"   background-position: 50% 50%;",
        u"   background-size: cover;",
        u"   {imageFilter}",
        u"   border: {borderWidth}px solid {borderColour};",
        u"   border-radius: {borderRadius}px;",
    }},
    {u"#$ID$ .slide__title", {
        u"   position: absolute;",
        u"   {captionEdge}",
        u"   left: 0;",
        u"   width: 100% ;",
        u"   padding: {textPadding}px;",
        u"   background-color: {captionBackground};",
        u"   color: {textColour};",
        u"   text-align: {captionAlign};",
        u"   transition: all 300ms ease;",
    }},
    {u"#$ID$ .slide__title ", {
        u"   font-family: \"{fontFamily}\";",
        u"   pointer-events: none;",
        u"   opacity: 0;",
    }},
    {u"#$ID$ .slide--current .slide__title ", {
        u"   pointer-events: auto;",
        u"   opacity: 1;",
    }},
    {u"#$ID$ .slide__title-main", {
        u"   color: {textColour};",
        u"   font-size: {titleSize}px;",
        u"   font-weight: bold;",
        u"   display: inline-block;",
        u"   margin: 0;",
    }},
    {u"#$ID$ .slide__title-sub", {
        u"   font-size: {descriptionSize}px;",
        u"   margin: {textSpacing}px 0 0 0;",
        u"   {descriptionJustify}",
    }},
};

// The link button, written only when it has a caption.
constexpr StyleRule kButton[] = {
    {u"#$ID$ .button", {
        u"   color: {buttonColour};",
        u"   font-size: {descriptionSize}px;",
        u"   border: {buttonBorderWidth}px solid {buttonColour};",
        u"   background: transparent;",
        u"   border-radius: {buttonBorderRadius}px;",
        u"   box-sizing: border-box;",
        u"   display: inline-block;",
        u"   margin: {textSpacing}px 0 0 0;",
        u"   padding: {buttonPaddingV}px {buttonPaddingH}px;",
        u"   text-decoration: none;",
        u"   transition: all 300ms ease;",
    }},
};

// The tables made ready once, on first use.
struct BaseTemplates {
    // Each template gets the full name list, even if its table uses few of the names, so one value
    // list indexed by Token fits all five. Within the frame table the order counts: ".slide"
    // occurs twice with the same selector, and the later "position: absolute" overrides the
    // earlier "relative".
    StyleTemplate frame{kFrame, kTokenNames};
    StyleTemplate filterHover{kFilterHover, kTokenNames};
    StyleTemplate overlay{kOverlay, kTokenNames};
    StyleTemplate imagesAndCaption{kImagesAndCaption, kTokenNames};
    StyleTemplate button{kButton, kTokenNames};
};

const BaseTemplates& Templates()
{
    // A local static is initialised on the first call, even when several threads arrive at once;
    // later calls only return the reference.
    static const BaseTemplates templates;
    return templates;
}

// The result fills a single table line, so a text of two declarations brings its own line break
// and indentation for the second.
std::u16string_view FilterDeclarations(std::int32_t filter)
{
    switch (filter) {
    case FilterSepia: return u"filter: saturate(40%) sepia(30%) hue-rotate(5deg);\r\n   transition: all 0.2s ease;";
    case FilterGrayscale: return u"filter: grayscale(1);\r\n   transition: all 0.2s ease;";
    case FilterBlur: return u"filter: blur(4px);\r\n   transition: all 0.2s ease;";
    // No filter and the two opacity filters end here; the latter get their effect from the overlay
    // rules instead.
    default: return {};
    }
}

// Gives 0 the top edge and 1 the bottom edge; any other value fixes neither.
std::u16string_view CaptionEdgeDeclaration(std::int32_t verticalAlign)
{
    switch (verticalAlign) {
    case 0: return u"top: 0;";
    case 1: return u"bottom: 0;";
    default: return {};
    }
}

std::u16string_view CaptionAlignment(std::int32_t textAlign)
{
    switch (textAlign) {
    case 0: return u"left";
    case 2: return u"right";
    default: return u"center";  // justify too: the description alone is justified
    }
}

// The composed values, appended into one buffer and viewed once all are in.
class ValueTexts {
public:
    // The reserve only saves allocations. Longer texts are fine, because places are kept as
    // offsets until Values is called.
    ValueTexts() { m_buffer.reserve(160); }

    // Lets write append to the shared buffer and notes where its text landed. With 7 characters
    // already there and "20" appended, the place is {7, 2}. A view taken here could dangle as soon
    // as a later Add makes the buffer grow.
    template <typename Write> void Add(Token token, Write write)
    {
        const std::size_t start = m_buffer.size();
        write(m_buffer);
        m_places[token] = {start, m_buffer.size() - start};
        // Marks the token as living in the buffer, so that Values leaves those given through Set
        // alone.
        m_composed[token] = true;
    }
    // Keeps only the view, so the text must outlive the last use of the values. String literals
    // and the object's own font name do.
    void Set(Token token, std::u16string_view text) { m_values[token] = text; }

    // Turns the noted places into views. An Add after this call may move the buffer and invalidate
    // them, and the span itself points into this object. A token that was neither added nor set
    // stays an empty text.
    std::span<const std::u16string_view> Values()
    {
        for (std::size_t i = 0; i < TokenCount; ++i)
            if (m_composed[i])
                m_values[i] = std::u16string_view(m_buffer).substr(m_places[i].first, m_places[i].second);
        return m_values;
    }

private:
    std::u16string m_buffer;
    // Start and length in m_buffer, by token; meaningful only where m_composed is true.
    std::array<std::pair<std::size_t, std::size_t>, TokenCount> m_places{};
    std::array<bool, TokenCount> m_composed{};
    std::array<std::u16string_view, TokenCount> m_values{};
};
}

void AppendBaseRules(std::u16string& out, const CCorvaneExtension& object)
{
    ValueTexts texts;
    // The loading indicator has no colour setting of its own and takes the border's.
    texts.Add(LoaderColour, [&](std::u16string& t) { AppendColorHex(t, object.m_BorderColor); });
    texts.Add(Padding, [&](std::u16string& t) { AppendInt(t, object.m_Padding); });
    // Set for every filter, though only the overlay rules read it: white for the light opacity
    // filter, black otherwise.
    texts.Set(OverlayColour, object.m_Filter == FilterOpacityLight ? u"white" : u"black");
    texts.Add(BorderRadius, [&](std::u16string& t) { AppendInt(t, object.m_BorderRadius); });
    texts.Set(ImageFilter, FilterDeclarations(object.m_Filter));
    texts.Add(BorderWidth, [&](std::u16string& t) { AppendInt(t, object.m_BorderWidth); });
    texts.Add(BorderColour, [&](std::u16string& t) { AppendColorHex(t, object.m_BorderColor); });
    texts.Set(CaptionEdge, CaptionEdgeDeclaration(object.m_VerticalAlign));
    texts.Add(TextPadding, [&](std::u16string& t) { AppendInt(t, object.m_TextPadding); });
    texts.Add(CaptionBackground, [&](std::u16string& t) {
        AppendColorRgba(t, object.m_TitleBackgroundColor, object.m_TitleBackgroundAlpha);
    });
    texts.Add(TextColour, [&](std::u16string& t) { AppendColorHex(t, object.m_TextColor); });
    texts.Set(CaptionAlign, CaptionAlignment(object.m_TextAlign));
    texts.Set(FontFamily, object.m_FontFamily.Str());
    texts.Set(TitleSize, FontSizePx(object.m_TitleSize));
    texts.Set(DescriptionSize, FontSizePx(object.m_DescriptionSize));
    texts.Add(TextSpacing, [&](std::u16string& t) { AppendInt(t, object.m_TextSpacing); });
    // With m_TextAlign 3 the caption as a whole is centred by CaptionAlignment, and this
    // declaration overrides that for the description.
    texts.Set(DescriptionJustify, object.m_TextAlign == 3 ? u"text-align: justify;" : u"");
    // Decides both whether the button's values are composed and whether its rules are written. The
    // two must agree, or the rules would be filled with empty texts.
    const bool button = !object.m_ButtonText.IsEmpty();
    if (button) {
        // Text and border of the button share this colour: the caption's text colour, passed with
        // alpha 255.
        texts.Add(ButtonColour, [&](std::u16string& t) { AppendColorRgba(t, object.m_TextColor, 255); });
        texts.Add(ButtonBorderWidth, [&](std::u16string& t) { AppendInt(t, object.m_ButtonBorderWidth); });
        texts.Add(ButtonBorderRadius, [&](std::u16string& t) { AppendInt(t, object.m_ButtonBorderRadius); });
        texts.Add(ButtonPaddingV, [&](std::u16string& t) { AppendInt(t, object.m_ButtonPaddingV); });
        texts.Add(ButtonPaddingH, [&](std::u16string& t) { AppendInt(t, object.m_ButtonPaddingH); });
    }
    // Taken only now that every Add is done; the views stay good for all the appends below.
    const std::span<const std::u16string_view> values = texts.Values();

    const BaseTemplates& templates = Templates();
    templates.frame.Append(out, {}, values);
    // Filters 4 and 5 get the overlay, 0 gets neither block, and the rest get the hover rule that
    // lifts the filter.
    if (object.m_Filter == FilterOpacityLight || object.m_Filter == FilterOpacityDark)
        templates.overlay.Append(out, {}, values);
    else if (object.m_Filter != FilterNone)
        templates.filterHover.Append(out, {}, values);
    // Coming after the hover rule does not cancel it: ":hover" makes that selector more specific,
    // so its "filter: none" still wins over the image's filter while the pointer is on it.
    templates.imagesAndCaption.Append(out, {}, values);
    if (button)
        templates.button.Append(out, {}, values);
}
