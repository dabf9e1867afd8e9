// CLayoutItem: one slide of the slideshow.
#pragma once

#include "platform/CObject.h"
#include "platform/CString.h"
#include "platform/CStringArray.h"

#include <cstdint>
#include <vector>

#define QUILTANE_EXPORT __attribute__((visibility("default")))

// A new slide's grid and spacing; hosts that build records (the driver)
// take them from here too.
inline constexpr std::int32_t kDefaultSlideColumns = 3;
inline constexpr std::int32_t kDefaultSlideRows = 3;
inline constexpr std::int32_t kDefaultSlideSpacing = 10;

class QUILTANE_EXPORT CLayoutItem : public CObject {
    DECLARE_SERIAL(CLayoutItem)
public:
    CLayoutItem() = default;
    CLayoutItem(const CLayoutItem& other);
    CLayoutItem& operator=(const CLayoutItem& other);
    ~CLayoutItem() override = default;

    // Archive record: four int32 (layout, columns, rows, spacing), four
    // strings (title, description, url, target), then the image list as a
    // count and that many strings. No version, no class tag.
    void Serialize(CArchive& ar) override;

    // The record's items in order, given one of the items objects of
    // core/ArchiveExchange.h (which size, write or read them).
    template <typename Items> void ExchangeItems(Items& items)
    {
        items.Int32(m_Layout);
        items.Int32(m_Columns);
        items.Int32(m_Rows);
        items.Int32(m_Spacing);
        items.Text(m_Title);
        items.Text(m_Description);
        items.Text(m_Url);
        items.Text(m_Target);
        items.Texts(m_Images);
    }

    // Display name of m_Layout, or an empty text for a kind outside 0 to 16.
    CString GetLayoutName() const;

    std::int32_t m_Layout = 0;
    std::int32_t m_Columns = kDefaultSlideColumns;
    std::int32_t m_Rows = kDefaultSlideRows;
    std::int32_t m_Spacing = kDefaultSlideSpacing;
    CString m_Title;
    CString m_Description;
    CString m_Url;
    CString m_Target;
    CStringArray m_Images;  // image entries; an entry's location is its text before the first "|"
};

// The object's slides in show order; the list owns them by value.
class QUILTANE_EXPORT CLayoutList {
public:
    int GetSize() const { return int(m_items.size()); }
    // Shrinking destroys the slides cut off; growing adds default slides.
    void SetSize(int size) { m_items.resize(std::size_t(size < 0 ? 0 : size)); }
    void RemoveAll() { m_items.clear(); }
    void RemoveAt(int index) { m_items.erase(m_items.begin() + index); }
    void InsertAt(int index, const CLayoutItem& item) { m_items.insert(m_items.begin() + index, item); }
    int Add(const CLayoutItem& item) { m_items.push_back(item); return GetSize() - 1; }
    CLayoutItem& operator[](int index) { return m_items[std::size_t(index)]; }
    const CLayoutItem& operator[](int index) const { return m_items[std::size_t(index)]; }
    // Makes this list an independent copy of other, slide by slide.
    void Copy(const CLayoutList& other);

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }

private:
    std::vector<CLayoutItem> m_items;
};
