#include "editor/SlideEditorValues.h"

#include "core/SiteStructure.h"

CSlideEditorValues CSlideEditorValues::FromSlide(const CLayoutItem& slide)
{
    CSlideEditorValues values;
    values.m_Layout = slide.m_Layout;
    values.m_Columns = slide.m_Columns;
    values.m_Rows = slide.m_Rows;
    values.m_Spacing = slide.m_Spacing;
    values.m_Title = slide.m_Title;
    values.m_Description = slide.m_Description;
    values.m_Url = slide.m_Url;
    values.m_Target = slide.m_Target;
    values.m_Images.Copy(slide.m_Images);
    return values;
}

void CSlideEditorValues::StoreInto(CLayoutItem& slide) const
{
    slide.m_Layout = m_Layout;
    slide.m_Columns = m_Columns;
    slide.m_Rows = m_Rows;
    slide.m_Spacing = m_Spacing;
    slide.m_Title = m_Title;
    slide.m_Description = m_Description;
    slide.m_Url = m_Url;
    slide.m_Target = m_Target;
    slide.m_Images.Copy(m_Images);
}

std::int64_t SlideImageCount(const CSlideEditorValues& values)
{
    return LayoutImageCapacity(values.m_Layout, values.m_Columns, values.m_Rows);
}

unsigned EnabledGridControls(std::int32_t layout)
{
    return IsKnownLayout(layout) ? kGridControlsByLayout[std::size_t(layout)] : 0u;
}

int MatchLinkTarget(const CString& text)
{
    if (text.IsEmpty())
        return -1;
    for (std::size_t i = 0; i < kLinkTargets.size(); ++i) {
        const CString target(kLinkTargets[i]);
        if (text.GetLength() <= target.GetLength() && target.Left(text.GetLength()).CompareNoCase(text) == 0)
            return int(i);
    }
    return -1;
}

CString PageNameFromAddress(const CString& address)
{
    CString name = address.Mid(address.ReverseFind(u'/') + 1);
    const int dot = name.ReverseFind(u'.');
    return dot >= 0 ? name.Left(dot) : name;
}

LinkDetectionResult DetectLinkKindFromAddress(const CString& address, CSiteStructure* site)
{
    if (address.Find(u':') >= 0)
        return {LinkDetection::ExternalAddress, {}};
    if (address.Find(u"./") < 0 || site == nullptr)
        return {};
    CString pageName = PageNameFromAddress(address);
    if (site->FindItemByName(pageName) == nullptr)
        return {};
    return {LinkDetection::ProjectPage, pageName};
}

void ApplyLinkKindSwitch(CSlideEditorValues& values)
{
    if (values.m_LinkKind == LinkKind::ExternalAddress) {
        if (values.m_Url.Find(u"./") < 0)
            values.m_Url = u"http://";
    } else {
        values.m_Url.Empty();
        values.m_PageName = CString(kChoosePagePrompt);
    }
}

void ApplyChosenPage(CSlideEditorValues& values, const CSiteItem& item)
{
    values.m_PageName = item.GetValue(u"name");
    values.m_Url = item.GetValue(u"url");
    values.m_LinkKind = LinkKind::ProjectPage;
}
