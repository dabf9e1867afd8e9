#include "generate/StylesheetNavigation.h"

#include "core/CorvaneExtension.h"
#include "generate/ValueFormat.h"

using namespace std::string_view_literals;

// As in the base section, the fixed text is written as whole runs of lines
// with the user's values appended between them: one append per run instead
// of several per line.
namespace {
constexpr std::int32_t kFullCircleRadius = 500;  // the style page's "fully round"

constexpr std::u16string_view kControlsStart =
    u"#$ID$ .controls\r\n"
    u"{\r\n"
    u"   align-items: center;\r\n"
    u"   color: "sv;

constexpr std::u16string_view kControlsToArrowBorder =
    u";\r\n"
    u"   display: flex;\r\n"
    u"   justify-content: center;\r\n"
    u"   top: 0;\r\n"
    u"   right: 0;\r\n"
    u"   bottom: 0;\r\n"
    u"   left: 0;\r\n"
    u"   pointer-events: none;\r\n"
    u"   position: absolute;\r\n"
    u"   z-index: 10;\r\n"
    u"}\r\n"
    u"#$ID$ .controls a \r\n"
    u"{\r\n"
    u"   align-items: center;\r\n"
    u"   border: "sv;

constexpr std::u16string_view kArrowToHeight =
    u"   color: inherit;\r\n"
    u"   cursor: pointer;\r\n"
    u"   display: flex;\r\n"
    u"   height: "sv;

constexpr std::u16string_view kArrowHeightToWidth =
    u"px;\r\n"
    u"   justify-content: center;\r\n"
    u"   line-height: 0;\r\n"
    u"   opacity: 0.5;\r\n"
    u"   pointer-events: auto;\r\n"
    u"   position: absolute;\r\n"
    u"   transition: all 300ms ease-in-out;\r\n"
    u"   width: "sv;

constexpr std::u16string_view kArrowToIconSize =
    u"px;\r\n"
    u"}\r\n"
    u"#$ID$ .controls a:after\r\n"
    u"{\r\n"
    u"   position: absolute;\r\n"
    u"   content: \"\";\r\n"
    u"   background-position: 50% 50%;\r\n"
    u"   background-repeat: no-repeat;\r\n"
    u"   background-size: "sv;

constexpr std::u16string_view kIconBoxEnd =
    u"px;\r\n"
    u"   width: 100%;\r\n"
    u"   height: 100%;\r\n"
    u"}\r\n"sv;

// The arrow icons: one filled path each in a 100 by 100 view box, written
// percent-encoded into a data URL. The colour goes after the encoded "#".
constexpr std::u16string_view kPrevIconRule = u"#$ID$ .controls .prev:after\r\n{\r\n"sv;
constexpr std::u16string_view kNextIconRule = u"#$ID$ .controls .next:after\r\n{\r\n"sv;
constexpr std::u16string_view kIconImageStart =
    u"   background-image: url(\"data:image/svg+xml;charset=utf8,%3Csvg xmlns='http://www.w3.org/2000/svg' fill='%23"sv;
constexpr std::u16string_view kPrevIconRest =
    u"' viewBox='0 0 100 100'%3E%3Cpath d='M100 45 L100 53 C100 56, 99 58, 98 59 C96 61, 94 62, 92 62 L44 62 L64 80 C66 82, 67 84, 67 86 C67 88, 66 90, 64 92 L59 97 C57 98, 55 99, 53 99 C51 99, 48 98, 47 97 L2 55 C1 54, 0 52, 0 49 C0 47, 1 45, 2 44 L47 2 C48 1, 50 0, 53 0 C55 0, 57 1, 59 2 L64 7 C66 9, 67 11, 67 13 C67 15, 66 17, 64 19 L44 37 L92 37 C94 37, 96 38, 98 40 C99 41, 100 43, 100 45'/%3E%3C/svg%3E\");\r\n"
    u"}\r\n"sv;
constexpr std::u16string_view kNextIconRest =
    u"' viewBox='0 0 100 100'%3E%3Cpath d='M99 50 C99 52, 98 54, 97 56 L53 98 C51 99, 49 100, 47 100 C44 100, 42 99, 40 98 L36 93 C34 91, 33 89, 33 87 C33 85, 34 83, 36 81 L55 62 L8 62 C6 62, 4 62, 2 60 C1 58, 0 56, 0 54 L0 46 C0 44, 1 42, 2 40 C4 38, 6 38, 8 38 L55 38 L36 19 C34 17, 33 15, 33 13 C33 11, 34 9, 36 7 L40 2 C42 1, 44 0, 47 0 C49 0, 51 1, 53 2 L97 44 C98 46, 99 48, 99 50'/%3E%3C/svg%3E\");\r\n"
    u"}\r\n"
    u"#$ID$ .controls a:hover\r\n"
    u"{\r\n"
    u"   opacity: 1;\r\n"
    u"}\r\n"sv;

void AppendVertical(std::u16string& out, std::int32_t align, std::int32_t offset)
{
    switch (align) {
    case 0:
        out += u"   align-self: flex-start;\r\n"
               u"   margin-top: "sv;
        break;
    case 1:
        out += u"   align-self: center;\r\n"
               u"   margin-top: "sv;
        break;
    case 2:
        out += u"   align-self: flex-end;\r\n"
               u"   margin-bottom: "sv;
        break;
    default:
        return;
    }
    AppendInt(out, offset);
    out += u"px;\r\n"sv;
}

// A centred arrow leaves absolute positioning and is centred by the flexible
// controls box.
void AppendHorizontal(std::u16string& out, std::int32_t align, std::int32_t offset)
{
    switch (align) {
    case 0:
        out += u"   left: "sv;
        break;
    case 1:
        out += u"   position: relative;\r\n"
               u"   margin-left: "sv;
        break;
    case 2:
        out += u"   right: "sv;
        break;
    default:
        return;
    }
    AppendInt(out, offset);
    out += u"px;\r\n"sv;
}

void AppendPlacement(std::u16string& out, std::u16string_view ruleStart, std::int32_t alignV, std::int32_t offsetY,
                     std::int32_t alignH, std::int32_t offsetX)
{
    out += ruleStart;
    AppendVertical(out, alignV, offsetY);
    AppendHorizontal(out, alignH, offsetX);
    out += u"}\r\n"sv;
}
}

void AppendNavigationRules(std::u16string& out, const CCorvaneExtension& object)
{
    out += kControlsStart;
    AppendColorHex(out, object.m_NavColor);
    out += kControlsToArrowBorder;
    AppendInt(out, object.m_NavBorderWidth);
    out += u"px solid "sv;
    AppendColorHex(out, object.m_NavColor);
    out += u";\r\n"sv;
    if (object.m_NavBorderRadius == kFullCircleRadius) {
        out += u"   border-radius: 50%;\r\n"sv;
    } else {
        out += u"   border-radius: "sv;
        AppendInt(out, object.m_NavBorderRadius);
        out += u"px;\r\n"sv;
    }
    out += kArrowToHeight;
    AppendInt(out, object.m_NavSize);
    out += kArrowHeightToWidth;
    AppendInt(out, object.m_NavSize);
    out += kArrowToIconSize;
    AppendInt(out, object.m_NavIconSize);
    out += kIconBoxEnd;

    // The icon colour is the hex text without its "#".
    std::u16string colour;
    AppendColorHex(colour, object.m_NavColor);
    const std::u16string_view iconColour = std::u16string_view(colour).substr(1);
    out += kPrevIconRule;
    out += kIconImageStart;
    out += iconColour;
    out += kPrevIconRest;
    out += kNextIconRule;
    out += kIconImageStart;
    out += iconColour;
    out += kNextIconRest;

    AppendPlacement(out, u"#$ID$ .controls .prev\r\n{\r\n"sv, object.m_PrevAlignV, object.m_PrevOffsetY,
                    object.m_PrevAlignH, object.m_PrevOffsetX);
    AppendPlacement(out, u"#$ID$ .controls .next\r\n{\r\n"sv, object.m_NextAlignV, object.m_NextOffsetY,
                    object.m_NextAlignH, object.m_NextOffsetX);
}
