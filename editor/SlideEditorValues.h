// The slide editor's working values and the rules that follow from them: the
// image count, which grid controls a layout kind uses, the target box's
// matching, the integer fields, and how the link kind is found and switched.
// The dialog only moves these values between its controls and the screen.
#pragma once

#include "core/LayoutItem.h"
#include "core/LayoutKinds.h"
#include "editor/PageTree.h"  // kChoosePagePrompt
#include "editor/TranslatedText.h"
#include "platform/CString.h"
#include "platform/CStringArray.h"

#include <array>
#include <cstdint>
#include <string_view>

class CSiteItem;
class CSiteStructure;

// Index of the "Link to:" list.
enum class LinkKind : int { ExternalAddress = 0, ProjectPage = 1 };
inline constexpr int kLinkKindCount = 2;
inline constexpr std::array<std::u16string_view, kLinkKindCount> kLinkKindNames = {
    QUILTANE_TRANSLATE_NOOP16("CLayoutDialog", "External web address"),
    QUILTANE_TRANSLATE_NOOP16("CLayoutDialog", "Page in this project"),
};

// The targets the "Target:" box offers, in its order.
inline constexpr std::array<std::u16string_view, 4> kLinkTargets = {u"_blank", u"_self", u"_parent", u"_top"};

struct CSlideEditorValues {
    // Nothing selected: no layout kind, a grid of 0 by 0 without spacing.
    CSlideEditorValues();

    CLayoutItem m_Slide;          // the nine fields a slide carries; the description's line breaks as CR LF
    LinkKind m_LinkKind = LinkKind::ProjectPage;
    CString m_PageName;

    // The slide's fields; link kind and page name keep their defaults.
    static CSlideEditorValues FromSlide(const CLayoutItem& slide);
    void StoreInto(CLayoutItem& slide) const;
};

// How many images the working values' layout shows (0 for no kind).
std::int64_t SlideImageCount(const CSlideEditorValues& values);

// The grid controls, as flags: which of them a layout kind uses.
enum GridControl : unsigned { GridColumns = 1u, GridRows = 2u, GridSpacing = 4u };

inline constexpr std::array<unsigned, kLayoutKindCount> kGridControlsByLayout = {{
    GridColumns | GridRows | GridSpacing,  // grid
    GridColumns | GridSpacing,             // columns
    GridRows | GridSpacing,                // rows
    0,                                     // polaroid stack
    0,                                     // card stack
    0,                                     // asymmetrical
    0,                                     // rhomboid
    GridSpacing,                           // collage
    GridSpacing,                           // magazine 1
    GridSpacing,                           // magazine 2
    GridSpacing,                           // magazine 3
    GridSpacing,                           // magazine 4
    GridSpacing,                           // magazine 5
    GridSpacing,                           // diamond
    GridSpacing,                           // hexagon
    0,                                     // circles
    0,                                     // stars
}};
static_assert(kGridControlsByLayout.size() == kLayoutKinds.size());

// The grid controls enabled for a layout kind; none for a value outside the table.
unsigned EnabledGridControls(std::int32_t layout);

// Index of the first offered target that text begins, compared without regard
// to case; -1 when none does or text is empty (the box then shows text itself).
int MatchLinkTarget(const CString& text);

// What an address says about its link kind.
enum class LinkDetection { ExternalAddress, ProjectPage, Undecided };
struct LinkDetectionResult {
    LinkDetection detection = LinkDetection::Undecided;
    CString pageName;   // for ProjectPage
};

// The page name an address of this project names: the text after its last
// "/", without the part from its last "." on.
CString PageNameFromAddress(const CString& address);

// An address with ":" is external; one with "./" whose page name is an item
// of the site (site may be null) is a project page; anything else is undecided.
LinkDetectionResult DetectLinkKindFromAddress(const CString& address, CSiteStructure* site);

// The values after the user picked values.m_LinkKind in "Link to:": an
// external link starts from "http://" unless it already names a project
// page; a page link forgets the address until a page is chosen.
void ApplyLinkKindSwitch(CSlideEditorValues& values);

// The values after the user chose item in the page picker.
void ApplyChosenPage(CSlideEditorValues& values, const CSiteItem& item);
