// The rows of the slides page and of the slide editor's image list, with
// their selection: what the list buttons do to them, kept apart from the
// list widgets so that the rules can be driven without a window.
#pragma once

#include "core/LayoutItem.h"
#include "editor/SlideEditorValues.h"
#include "editor/TranslatedText.h"
#include "platform/CString.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

enum class MoveDirection { Up, Down };

template <class Row>
class CSelectableRows {
public:
    int GetCount() const { return int(m_Entries.size()); }
    const Row& GetRow(int index) const { return m_Entries[std::size_t(index)].row; }
    Row& GetRow(int index) { return m_Entries[std::size_t(index)].row; }

    bool IsSelected(int index) const { return m_Entries[std::size_t(index)].selected; }
    void SetSelected(int index, bool selected) { m_Entries[std::size_t(index)].selected = selected; }
    // -1 when no row is selected.
    int GetFirstSelected() const
    {
        for (std::size_t i = 0; i < m_Entries.size(); ++i)
            if (m_Entries[i].selected)
                return int(i);
        return -1;
    }

    // A new row goes to the end, unselected; the selection stays as it is.
    void Append(Row row) { m_Entries.push_back({std::move(row), false}); }
    void RemoveSelected() { std::erase_if(m_Entries, [](const Entry& entry) { return entry.selected; }); }
    void RemoveAll() { m_Entries.clear(); }

    // Moves the first selected row one place, where it stays selected (other
    // selected rows stay so too). Returns its new index, or -1 when nothing
    // is selected or the row is already at that end.
    int MoveFirstSelected(MoveDirection direction)
    {
        const int from = GetFirstSelected();
        if (from < 0)
            return -1;
        const int to = direction == MoveDirection::Up ? from - 1 : from + 1;
        if (to < 0 || to >= GetCount())
            return -1;
        std::swap(m_Entries[std::size_t(from)], m_Entries[std::size_t(to)]);
        return to;
    }

    // Moves every selected row one place, keeping their order and their
    // selection; nothing moves when a selected row is already at that end.
    // Returns the new index of the first selected row, or -1 when nothing moved.
    int MoveSelected(MoveDirection direction)
    {
        const int first = GetFirstSelected();
        if (first < 0)
            return -1;
        if (direction == MoveDirection::Up) {
            if (m_Entries.front().selected)
                return -1;
            for (std::size_t i = 1; i < m_Entries.size(); ++i)
                if (m_Entries[i].selected)
                    std::swap(m_Entries[i - 1], m_Entries[i]);
            return first - 1;
        }
        if (m_Entries.back().selected)
            return -1;
        for (std::size_t i = m_Entries.size() - 1; i-- > 0;)
            if (m_Entries[i].selected)
                std::swap(m_Entries[i], m_Entries[i + 1]);
        return first + 1;
    }

    // Takes the selected rows out and puts them, in their order and still
    // selected, where row beforeRow stood (GetCount() or more: the end).
    // Returns the new index of the first of them, or -1 when none is selected.
    int MoveSelectedBefore(int beforeRow)
    {
        beforeRow = std::clamp(beforeRow, 0, GetCount());
        std::vector<Entry> moved;
        std::vector<Entry> kept;
        int insertAt = 0;
        for (int i = 0; i < GetCount(); ++i) {
            Entry& entry = m_Entries[std::size_t(i)];
            if (entry.selected) {
                moved.push_back(std::move(entry));
            } else {
                kept.push_back(std::move(entry));
                if (i < beforeRow)
                    ++insertAt;
            }
        }
        if (moved.empty()) {
            m_Entries = std::move(kept);
            return -1;
        }
        kept.insert(kept.begin() + insertAt, std::make_move_iterator(moved.begin()),
                    std::make_move_iterator(moved.end()));
        m_Entries = std::move(kept);
        return insertAt;
    }

private:
    struct Entry {
        Row row;
        bool selected = false;
    };
    std::vector<Entry> m_Entries;
};

// Slides page rows hold a copy of their slide each; image rows hold a location.
using CSlideRows = CSelectableRows<CLayoutItem>;
using CImageRows = CSelectableRows<CString>;

// The slides page's columns: "Layout" (shown), "Title" and "Description" (held).
// The row texts show the layout name translated; the headings are
// translated where they are shown.
enum SlideColumn : int { SlideColumnLayout, SlideColumnTitle, SlideColumnDescription };
inline constexpr std::array<std::u16string_view, 3> kSlideColumnHeadings = {
    QUILTANE_TRANSLATE_NOOP16("SlideRows", "Layout"), QUILTANE_TRANSLATE_NOOP16("SlideRows", "Title"),
    QUILTANE_TRANSLATE_NOOP16("SlideRows", "Description")};
std::array<CString, kSlideColumnHeadings.size()> SlideRowTexts(const CLayoutItem& slide);

// The rows of a slide list, in order, none selected; and the list back from them.
CSlideRows SlideRowsFromList(const CLayoutList& slides);
void StoreSlideRows(const CSlideRows& rows, CLayoutList& slides);

// The image list's rows for a slide's entries: each entry's location only;
// and the entries back from the rows, top to bottom.
CImageRows ImageRowsFromEntries(const CStringArray& images);
void StoreImageRows(const CImageRows& rows, CStringArray& images);

// A slide added on the slides page starts as a grid of 3 by 3 without
// spacing, everything else empty, and a page link to be chosen.
inline constexpr std::int32_t kNewSlideSpacing = 0;
CSlideEditorValues SlideEditorValuesForNewSlide();
// The slide made from the editor's values: the slide defaults, then the nine fields.
CLayoutItem SlideFromEditorValues(const CSlideEditorValues& values);
