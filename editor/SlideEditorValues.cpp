/*
 * Keeps a working copy of a slide while it is edited, with the rules for its link and grid.
 * FromSlide copies the slide in and StoreInto writes the copy back whole, so the original stays
 * unchanged in between. The link kind and page name sit beside the copy and are not stored.
 */
#include "editor/SlideEditorValues.h"

#include "core/SiteStructure.h"

CSlideEditorValues::CSlideEditorValues()
{
    m_Slide.m_Layout = -1;
    m_Slide.m_Columns = 0;
    m_Slide.m_Rows = 0;
    m_Slide.m_Spacing = 0;
}

CSlideEditorValues CSlideEditorValues::FromSlide(const CLayoutItem& slide)
{
    CSlideEditorValues values;
    values.m_Slide = slide;
    return values;
}

void CSlideEditorValues::StoreInto(CLayoutItem& slide) const
{
    slide = m_Slide;
}

std::int64_t SlideImageCount(const CSlideEditorValues& values)
{
    return LayoutImageCapacity(values.m_Slide.m_Layout, values.m_Slide.m_Columns, values.m_Slide.m_Rows);
}

unsigned EnabledGridControls(std::int32_t layout)
{
    // The test also guards the table index.
    return IsKnownLayout(layout) ? kGridControlsByLayout[std::size_t(layout)] : 0u;
}

int MatchLinkTarget(const CString& text)
{
    if (text.IsEmpty())
        return -1;
    // The first target in table order that begins with the text wins, whatever the case.
    for (std::size_t i = 0; i < kLinkTargets.size(); ++i) {
        const CString target(kLinkTargets[i]);
        if (text.GetLength() <= target.GetLength() && target.Left(text.GetLength()).CompareNoCase(text) == 0)
            return int(i);
    }
    return -1;
}

CString PageNameFromAddress(const CString& address)
{
    // "./pages/home.html" gives "home.html" and then "home"; only the last dot counts.
    CString name = address.Mid(address.ReverseFind(u'/') + 1);
    const int dot = name.ReverseFind(u'.');
    return dot >= 0 ? name.Left(dot) : name;
}

LinkDetectionResult DetectLinkKindFromAddress(const CString& address, CSiteStructure* site)
{
    // Tested first, so a colon makes an address external even if it also contains "./".
    if (address.Find(u':') >= 0)
        return {LinkDetection::ExternalAddress, {}};
    if (address.Find(u"./") < 0 || site == nullptr)
        return {};
    CString pageName = PageNameFromAddress(address);
    if (site->FindItemByName(pageName) == nullptr)
        return {};
    return {LinkDetection::ProjectPage, pageName};
}

// Reads m_LinkKind, so the new kind must be set before the call.
void ApplyLinkKindSwitch(CSlideEditorValues& values)
{
    if (values.m_LinkKind == LinkKind::ExternalAddress) {
        if (values.m_Slide.m_Url.Find(u"./") < 0)
            values.m_Slide.m_Url = u"http://";
    } else {
        values.m_Slide.m_Url.Empty();
        values.m_PageName = CString(kChoosePagePrompt);
    }
}

void ApplyChosenPage(CSlideEditorValues& values, const CSiteItem& item)
{
    values.m_PageName = item.GetValue(u"name");
    values.m_Slide.m_Url = item.GetValue(u"url");
    // Set directly: ApplyLinkKindSwitch would empty the address just stored.
    values.m_LinkKind = LinkKind::ProjectPage;
}
