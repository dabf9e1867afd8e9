/*
 * Answers requests for a page's stylesheet and markup from two independent caches, each a text, a
 * snapshot of the values behind it and a flag. Both run the same cycle: compare the snapshot with
 * the object, return the text on a match, otherwise drop it, call make and take a new snapshot.
 * Changing a slide's title therefore remakes the markup but leaves the stylesheet kept.
 */
#include "core/PageTextCache.h"

#include "core/CorvaneExtension.h"

#include <algorithm>
#include <cstring>

namespace {
// Equality of two texts by their bytes: the library compares 16-bit texts
// one unit at a time, which for the slides of a show took as long as
// making their markup.
bool SameText(const CString& a, const CString& b)
{
    const std::u16string& x = a.Str();
    const std::u16string& y = b.Str();
    // Sizes are compared first, so memcmp stays inside both buffers; it counts bytes, so 3 units
    // mean 6.
    return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(char16_t)) == 0;
}

bool SameTexts(const CStringArray& a, const CStringArray& b)
{
    // The size test must come first: std::equal with three iterators reads b for as many entries
    // as a has.
    return a.GetSize() == b.GetSize() && std::equal(a.begin(), a.end(), b.begin(), SameText);
}

bool SameSlide(const CLayoutItem& a, const CLayoutItem& b)
{
    return a.m_Layout == b.m_Layout && a.m_Columns == b.m_Columns && a.m_Rows == b.m_Rows &&
           a.m_Spacing == b.m_Spacing && SameText(a.m_Title, b.m_Title) &&
           SameText(a.m_Description, b.m_Description) && SameText(a.m_Url, b.m_Url) &&
           SameText(a.m_Target, b.m_Target) && SameTexts(a.m_Images, b.m_Images);
}

bool SameSlides(const std::vector<CLayoutItem>& kept, const CLayoutList& slides)
{
    return kept.size() == std::size_t(slides.GetSize()) &&
           std::equal(kept.begin(), kept.end(), slides.begin(), SameSlide);
}
}

namespace {
// Overloads let the one macro in SameSettings compare integer and text members alike.
bool Same(std::int32_t a, std::int32_t b) { return a == b; }
bool Same(std::uint32_t a, std::uint32_t b) { return a == b; }
bool Same(const CString& a, const CString& b) { return SameText(a, b); }
}

PageTextCache::Settings PageTextCache::SettingsOf(const CCorvaneExtension& object)
{
    Settings settings;
#define QUILTANE_COPY_SETTING(kind, member, ...) settings.member = object.member;
    QUILTANE_STYLE_SETTINGS(QUILTANE_COPY_SETTING)
#undef QUILTANE_COPY_SETTING
    return settings;
}

bool PageTextCache::SameSettings(const Settings& kept, const CCorvaneExtension& object)
{
    bool same = true;
// Once one setting differs, the && skips the remaining comparisons.
#define QUILTANE_COMPARE_SETTING(kind, member, ...) same = same && Same(kept.member, object.member);
    QUILTANE_STYLE_SETTINGS(QUILTANE_COMPARE_SETTING)
#undef QUILTANE_COMPARE_SETTING
    return same;
}

CString PageTextCache::Stylesheet(const CCorvaneExtension& object, const std::function<CString()>& make)
{
    const CLayoutList& slides = object.m_Slides;
    // The flag is tested first, so the snapshot counts only after a completed store.
    if (m_styleKept && SameSettings(m_styleSettings, object) && m_styleSlides.size() == std::size_t(slides.GetSize()) &&
        std::equal(m_styleSlides.begin(), m_styleSlides.end(), slides.begin(),
                   [](const SlideShape& kept, const CLayoutItem& slide) {
                       return kept == SlideShape{slide.m_Layout, slide.m_Columns, slide.m_Rows, slide.m_Spacing};
                   }))
        return m_style;

    // Cleared before make runs, so an exception or an early return leaves nothing marked as kept.
    m_styleKept = false;
    m_style.Empty();
    m_styleSlides.clear();
    CString text = make();
    // An empty text is a failure (out of memory), never kept.
    if (text.IsEmpty() || text.GetLength() > kLongestKept)
        return text;
    // Reached only with 1 to 131072 units of text (1 << 17).
    m_styleSettings = SettingsOf(object);
    for (const CLayoutItem& slide : slides)
        m_styleSlides.push_back({slide.m_Layout, slide.m_Columns, slide.m_Rows, slide.m_Spacing});
    m_style = text;
    // Set last: if a copy above throws, the next call starts afresh.
    m_styleKept = true;
    return text;
}

CString PageTextCache::Markup(const CCorvaneExtension& object, const std::function<CString()>& make)
{
    if (m_markupKept && SameSlides(m_markupSlides, object.m_Slides) && SameText(m_markupButton, object.m_ButtonText) &&
        SameTexts(m_markupFolders, object.m_PublishFolders) && SameText(m_markupShared, object.m_SharedFolder))
        return m_markup;

    m_markupKept = false;
    m_markup.Empty();
    m_markupSlides.clear();
    CString text = make();
    if (text.IsEmpty() || text.GetLength() > kLongestKept)
        return text;
    // Taken after making it: the markup lower-cases the folder list in place.
    m_markupSlides.assign(object.m_Slides.begin(), object.m_Slides.end());
    m_markupButton = object.m_ButtonText;
    // The comparison is case-sensitive: a snapshot holding "Pics" from before make would differ
    // from the lowered "pics" and miss on the next call.
    m_markupFolders = object.m_PublishFolders;
    m_markupShared = object.m_SharedFolder;
    m_markup = text;
    m_markupKept = true;
    return text;
}
