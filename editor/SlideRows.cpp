/*
 * Copies slides and image entries between the stored lists and the selectable rows the editor
 * works on, and supplies a new slide's starting values. Each load builds fresh, unselected rows;
 * each store empties its target before appending, so list order follows row order and nothing is
 * left over.
 */
#include "editor/SlideRows.h"

#include "core/ImageLocation.h"
#include "editor/TranslatedText.h"

std::array<CString, kSlideColumnHeadings.size()> SlideRowTexts(const CLayoutItem& slide)
{
    return {CString::FromQString(TranslatedLayoutName(slide.m_Layout)), slide.m_Title, slide.m_Description};
}

CSlideRows SlideRowsFromList(const CLayoutList& slides)
{
    CSlideRows rows;
    for (const CLayoutItem& slide : slides)
        rows.Append(slide);
    return rows;
}

void StoreSlideRows(const CSlideRows& rows, CLayoutList& slides)
{
    slides.RemoveAll();
    for (int i = 0; i < rows.GetCount(); ++i)
        slides.Add(rows.GetRow(i));
}

CImageRows ImageRowsFromEntries(const CStringArray& images)
{
    CImageRows rows;
    // An entry "a.jpg|x" becomes a row "a.jpg", so StoreImageRows can write back only the
    // location, not what followed the bar.
    for (const CString& entry : images)
        rows.Append(CString(ImageLocation(entry.Str())));
    return rows;
}

void StoreImageRows(const CImageRows& rows, CStringArray& images)
{
    images.RemoveAll();
    for (int i = 0; i < rows.GetCount(); ++i)
        images.Add(rows.GetRow(i));
}

CSlideEditorValues SlideEditorValuesForNewSlide()
{
    CSlideEditorValues values;
    values.m_Slide.m_Layout = LayoutGrid;
    values.m_Slide.m_Columns = kDefaultSlideColumns;
    values.m_Slide.m_Rows = kDefaultSlideRows;
    values.m_Slide.m_Spacing = kNewSlideSpacing;
    return values;
}

CLayoutItem SlideFromEditorValues(const CSlideEditorValues& values)
{
    CLayoutItem slide;
    values.StoreInto(slide);
    return slide;
}
