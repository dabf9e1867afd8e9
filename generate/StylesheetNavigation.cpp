#include "generate/StylesheetNavigation.h"

#include "core/CorvaneExtension.h"
#include "generate/StylesheetWriter.h"
#include "generate/ValueFormat.h"

namespace {
constexpr std::int32_t kFullCircleRadius = 500;  // the style page's "fully round"
constexpr std::int32_t kTransitionMs = 300;

constexpr StyleRule kHover{u"#$ID$ .controls a:hover", {
    u"   opacity: 1;",
}};

// The arrow icons: one filled path each in a 100 by 100 view box, written
// percent-encoded into a data URL. The colour goes after the encoded "#".
constexpr std::u16string_view kIconStart =
    u"   background-image: url(\"data:image/svg+xml;charset=utf8,%3Csvg xmlns='";
constexpr std::u16string_view kSvgNamespace = u"http://www.w3.org/2000/svg";
constexpr std::u16string_view kIconFill = u"' fill='%23";
constexpr std::u16string_view kPrevIconRest =
    u"' viewBox='0 0 100 100'%3E%3Cpath d='M100 45 L100 53 C100 56, 99 58, 98 59 C96 61, 94 62, 92 62 L44 62 L64 80 C66 82, 67 84, 67 86 C67 88, 66 90, 64 92 L59 97 C57 98, 55 99, 53 99 C51 99, 48 98, 47 97 L2 55 C1 54, 0 52, 0 49 C0 47, 1 45, 2 44 L47 2 C48 1, 50 0, 53 0 C55 0, 57 1, 59 2 L64 7 C66 9, 67 11, 67 13 C67 15, 66 17, 64 19 L44 37 L92 37 C94 37, 96 38, 98 40 C99 41, 100 43, 100 45'/%3E%3C/svg%3E\");";
constexpr std::u16string_view kNextIconRest =
    u"' viewBox='0 0 100 100'%3E%3Cpath d='M99 50 C99 52, 98 54, 97 56 L53 98 C51 99, 49 100, 47 100 C44 100, 42 99, 40 98 L36 93 C34 91, 33 89, 33 87 C33 85, 34 83, 36 81 L55 62 L8 62 C6 62, 4 62, 2 60 C1 58, 0 56, 0 54 L0 46 C0 44, 1 42, 2 40 C4 38, 6 38, 8 38 L55 38 L36 19 C34 17, 33 15, 33 13 C33 11, 34 9, 36 7 L40 2 C42 1, 44 0, 47 0 C49 0, 51 1, 53 2 L97 44 C98 46, 99 48, 99 50'/%3E%3C/svg%3E\");";

void AppendIcon(std::u16string& out, std::u16string_view selector, std::u16string_view colour,
                std::u16string_view rest)
{
    OpenRule(out, selector);
    AppendCssLine(out, {kIconStart, kSvgNamespace, kIconFill, colour, rest});
    CloseRule(out);
}

void AppendVertical(std::u16string& out, std::int32_t align, std::int32_t offset)
{
    const CString px = IntToText(offset);
    switch (align) {
    case 0:
        AppendCssLine(out, u"   align-self: flex-start;");
        AppendCssLine(out, {u"   margin-top: ", px.Str(), u"px;"});
        break;
    case 1:
        AppendCssLine(out, u"   align-self: center;");
        AppendCssLine(out, {u"   margin-top: ", px.Str(), u"px;"});
        break;
    case 2:
        AppendCssLine(out, u"   align-self: flex-end;");
        AppendCssLine(out, {u"   margin-bottom: ", px.Str(), u"px;"});
        break;
    default:
        break;
    }
}

// A centred arrow leaves absolute positioning and is centred by the flexible
// controls box.
void AppendHorizontal(std::u16string& out, std::int32_t align, std::int32_t offset)
{
    const CString px = IntToText(offset);
    switch (align) {
    case 0:
        AppendCssLine(out, {u"   left: ", px.Str(), u"px;"});
        break;
    case 1:
        AppendCssLine(out, u"   position: relative;");
        AppendCssLine(out, {u"   margin-left: ", px.Str(), u"px;"});
        break;
    case 2:
        AppendCssLine(out, {u"   right: ", px.Str(), u"px;"});
        break;
    default:
        break;
    }
}

void AppendPlacement(std::u16string& out, std::u16string_view selector, std::int32_t alignV, std::int32_t offsetY,
                     std::int32_t alignH, std::int32_t offsetX)
{
    OpenRule(out, selector);
    AppendVertical(out, alignV, offsetY);
    AppendHorizontal(out, alignH, offsetX);
    CloseRule(out);
}
}

void AppendNavigationRules(std::u16string& out, const CCorvaneExtension& object)
{
    const CString colour = ColorToHex(object.m_NavColor);

    OpenRule(out, u"#$ID$ .controls");
    AppendCssLine(out, u"   align-items: center;");
    AppendCssLine(out, {u"   color: ", colour.Str(), u";"});
    AppendCssLine(out, u"   display: flex;");
    AppendCssLine(out, u"   justify-content: center;");
    AppendCssLine(out, u"   top: 0;");
    AppendCssLine(out, u"   right: 0;");
    AppendCssLine(out, u"   bottom: 0;");
    AppendCssLine(out, u"   left: 0;");
    AppendCssLine(out, u"   pointer-events: none;");
    AppendCssLine(out, u"   position: absolute;");
    AppendCssLine(out, u"   z-index: 10;");
    CloseRule(out);

    const CString size = IntToText(object.m_NavSize);
    OpenRule(out, u"#$ID$ .controls a ");
    AppendCssLine(out, u"   align-items: center;");
    AppendCssLine(out, {u"   border: ", IntToText(object.m_NavBorderWidth).Str(), u"px solid ", colour.Str(), u";"});
    if (object.m_NavBorderRadius == kFullCircleRadius)
        AppendCssLine(out, u"   border-radius: 50%;");
    else
        AppendCssLine(out, {u"   border-radius: ", IntToText(object.m_NavBorderRadius).Str(), u"px;"});
    AppendCssLine(out, u"   color: inherit;");
    AppendCssLine(out, u"   cursor: pointer;");
    AppendCssLine(out, u"   display: flex;");
    AppendCssLine(out, {u"   height: ", size.Str(), u"px;"});
    AppendCssLine(out, u"   justify-content: center;");
    AppendCssLine(out, u"   line-height: 0;");
    AppendCssLine(out, u"   opacity: 0.5;");
    AppendCssLine(out, u"   pointer-events: auto;");
    AppendCssLine(out, u"   position: absolute;");
    AppendCssLine(out, {u"   transition: all ", IntToText(kTransitionMs).Str(), u"ms ease-in-out;"});
    AppendCssLine(out, {u"   width: ", size.Str(), u"px;"});
    CloseRule(out);

    OpenRule(out, u"#$ID$ .controls a:after");
    AppendCssLine(out, u"   position: absolute;");
    AppendCssLine(out, u"   content: \"\";");
    AppendCssLine(out, u"   background-position: 50% 50%;");
    AppendCssLine(out, u"   background-repeat: no-repeat;");
    AppendCssLine(out, {u"   background-size: ", IntToText(object.m_NavIconSize).Str(), u"px;"});
    AppendCssLine(out, u"   width: 100%;");
    AppendCssLine(out, u"   height: 100%;");
    CloseRule(out);

    // The icon colour is the hex text without its "#".
    const std::u16string_view iconColour = std::u16string_view(colour.Str()).substr(1);
    AppendIcon(out, u"#$ID$ .controls .prev:after", iconColour, kPrevIconRest);
    AppendIcon(out, u"#$ID$ .controls .next:after", iconColour, kNextIconRest);

    AppendRule(out, kHover);

    AppendPlacement(out, u"#$ID$ .controls .prev", object.m_PrevAlignV, object.m_PrevOffsetY, object.m_PrevAlignH,
                    object.m_PrevOffsetX);
    AppendPlacement(out, u"#$ID$ .controls .next", object.m_NextAlignV, object.m_NextOffsetY, object.m_NextAlignH,
                    object.m_NextOffsetX);
}
