/*
 * Checks the row model behind the slide and image lists: a sequence of rows, each with its own
 * selected flag, that can be appended to, removed from, moved and dragged. The model is first
 * tested with single letters as rows, where a table gives the selection before an operation and
 * the rows, selection and return value after it. The later tests use the real row types and cover
 * the conversions from a slide or image list to rows and back, the texts a slide row shows, and
 * the values a new slide starts with.
 */
#include "editor/SlideRows.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {
// Rows are letters; a selection is written as "x" (selected) or "-" per row.
CSelectableRows<char> MakeRows(const std::string& rows, const std::string& selection)
{
    CSelectableRows<char> result;
    for (char row : rows)
        result.Append(row);
    // Rows start unselected, so a selection string shorter than the rows leaves the rest
    // unselected. It must not be longer, since each position is used as a row index.
    for (std::size_t i = 0; i < selection.size(); ++i)
        result.SetSelected(int(i), selection[i] == 'x');
    return result;
}

std::string RowsOf(const CSelectableRows<char>& rows)
{
    std::string text;
    for (int i = 0; i < rows.GetCount(); ++i)
        text += rows.GetRow(i);
    return text;
}

std::string SelectionOf(const CSelectableRows<char>& rows)
{
    std::string text;
    for (int i = 0; i < rows.GetCount(); ++i)
        text += rows.IsSelected(i) ? 'x' : '-';
    return text;
}

// MoveUp and MoveDown shift only the first selected row by one place. MoveSelectionUp and
// MoveSelectionDown shift all selected rows together, and DragBefore gathers them in front of a
// given row.
enum class RowOperation { RemoveSelected, RemoveAll, MoveUp, MoveDown, Append, MoveSelectionUp, MoveSelectionDown, DragBefore };

// For a move, moved is the new index of the first row that was moved, or -1 if the move was not
// possible. Removing and appending return nothing that is checked, so their cases carry -1 too.
struct RowCase {
    const char* name;
    const char* selection;   // of the rows "ABCD"
    RowOperation operation;
    const char* rows;
    const char* selectionAfter;
    int moved;               // what a move returns
    int beforeRow = 0;       // where DragBefore drops
    friend void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }
};

class EditorSlideRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(EditorSlideRows, Operation)
{
    const RowCase& c = GetParam();
    CSelectableRows<char> rows = MakeRows("ABCD", c.selection);
    // Stays -1 for the operations that do not set it, which lets one comparison at the end serve
    // all cases.
    int moved = -1;
    switch (c.operation) {
    case RowOperation::RemoveSelected: rows.RemoveSelected(); break;
    case RowOperation::RemoveAll: rows.RemoveAll(); break;
    case RowOperation::MoveUp: moved = rows.MoveFirstSelected(MoveDirection::Up); break;
    case RowOperation::MoveDown: moved = rows.MoveFirstSelected(MoveDirection::Down); break;
    case RowOperation::Append: rows.Append('E'); break;
    case RowOperation::MoveSelectionUp: moved = rows.MoveSelected(MoveDirection::Up); break;
    case RowOperation::MoveSelectionDown: moved = rows.MoveSelected(MoveDirection::Down); break;
    case RowOperation::DragBefore: moved = rows.MoveSelectedBefore(c.beforeRow); break;
    }
    EXPECT_EQ(RowsOf(rows), c.rows);
    EXPECT_EQ(SelectionOf(rows), c.selectionAfter);
    EXPECT_EQ(moved, c.moved);
}

// MoveUp looks at the first selected row only: with "x--x" that is A at the top, so D stays put as
// well. A whole selection moves or stays as one: "x-x-" cannot go up because A is at the top,
// although C has room. DragBefore counts its row before anything is taken out: dragging A and C
// before row 3 removes two rows above it, so they land at 3 - 2 = 1, giving "BACD". Rows beyond
// either end are limited, -5 to the top and 99 to the end.
const RowCase kRowCases[] = {
    {"RemoveEverySelected", "x-x-", RowOperation::RemoveSelected, "BD", "--", -1},
    {"RemoveNeighbours", "-xx-", RowOperation::RemoveSelected, "AD", "--", -1},
    {"RemoveAllSelected", "xxxx", RowOperation::RemoveSelected, "", "", -1},
    {"RemoveWithoutSelection", "----", RowOperation::RemoveSelected, "ABCD", "----", -1},
    {"RemoveAllIgnoresSelection", "-x--", RowOperation::RemoveAll, "", "", -1},
    {"MoveUpTheFirstSelected", "--xx", RowOperation::MoveUp, "ACBD", "-x-x", 1},
    {"MoveUpKeepsOthersSelected", "x--x", RowOperation::MoveUp, "ABCD", "x--x", -1},
    {"MoveUpAtTheTop", "x---", RowOperation::MoveUp, "ABCD", "x---", -1},
    {"MoveUpWithoutSelection", "----", RowOperation::MoveUp, "ABCD", "----", -1},
    {"MoveDownTheFirstSelected", "-x-x", RowOperation::MoveDown, "ACBD", "--xx", 2},
    {"MoveDownAtTheBottom", "---x", RowOperation::MoveDown, "ABCD", "---x", -1},
    {"MoveDownWithoutSelection", "----", RowOperation::MoveDown, "ABCD", "----", -1},
    {"AppendAtTheEndWhateverIsSelected", "-x--", RowOperation::Append, "ABCDE", "-x---", -1},
    {"MoveSelectionUpMovesEverySelected", "-x-x", RowOperation::MoveSelectionUp, "BADC", "x-x-", 0},
    {"MoveSelectionUpMovesABlock", "--xx", RowOperation::MoveSelectionUp, "ACDB", "-xx-", 1},
    {"MoveSelectionUpAtTheTopKeepsAll", "x-x-", RowOperation::MoveSelectionUp, "ABCD", "x-x-", -1},
    {"MoveSelectionUpWithoutSelection", "----", RowOperation::MoveSelectionUp, "ABCD", "----", -1},
    {"MoveSelectionDownMovesEverySelected", "x-x-", RowOperation::MoveSelectionDown, "BADC", "-x-x", 1},
    {"MoveSelectionDownMovesABlock", "xx--", RowOperation::MoveSelectionDown, "CABD", "-xx-", 1},
    {"MoveSelectionDownAtTheBottomKeepsAll", "-x-x", RowOperation::MoveSelectionDown, "ABCD", "-x-x", -1},
    {"DragOneRowUp", "--x-", RowOperation::DragBefore, "CABD", "x---", 0, 0},
    {"DragOneRowDown", "x---", RowOperation::DragBefore, "BCAD", "--x-", 2, 3},
    {"DragToTheEnd", "x---", RowOperation::DragBefore, "BCDA", "---x", 3, 4},
    {"DragPastTheEndGoesToTheEnd", "-x--", RowOperation::DragBefore, "ACDB", "---x", 3, 99},
    {"DragScatteredRowsTogether", "x-x-", RowOperation::DragBefore, "BACD", "-xx-", 1, 3},
    {"DragOntoItselfChangesNothing", "-x--", RowOperation::DragBefore, "ABCD", "-x--", 1, 1},
    {"DragBeforeANegativeRowGoesToTheTop", "---x", RowOperation::DragBefore, "DABC", "x---", 0, -5},
    {"DragWithoutSelection", "----", RowOperation::DragBefore, "ABCD", "----", -1, 2},
};

// Builds readable test names from the table; GoogleTest requires them to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, EditorSlideRows, ::testing::ValuesIn(kRowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditorSlideRowsOfSlides, ListToRowsAndBackKeepsOrderAndEverySlide)
{
    // The layout number serves as each slide's identity here, so the order can be read back from
    // it after the move.
    CLayoutList slides;
    for (int i = 0; i < 3; ++i) {
        CLayoutItem slide;
        slide.m_Layout = i;
        slide.m_Images.Add(u"/p.jpg|kept in the slide");
        slides.Add(slide);
    }
    CSlideRows rows = SlideRowsFromList(slides);
    ASSERT_EQ(rows.GetCount(), 3);
    EXPECT_EQ(rows.GetFirstSelected(), -1);
    // Moving row 2 up one place turns the order 0, 1, 2 into 0, 2, 1.
    rows.SetSelected(2, true);
    rows.MoveFirstSelected(MoveDirection::Up);

    CLayoutList stored;
    // The target list starts with a slide of its own. Ending with exactly three shows that storing
    // replaces the content and does not append to it.
    stored.Add(CLayoutItem());
    StoreSlideRows(rows, stored);
    ASSERT_EQ(stored.GetSize(), 3);
    EXPECT_EQ(stored[0].m_Layout, 0);
    EXPECT_EQ(stored[1].m_Layout, 2);
    EXPECT_EQ(stored[2].m_Layout, 1);
    EXPECT_EQ(stored[1].m_Images[0].ToUtf8(), "/p.jpg|kept in the slide");
}

TEST(EditorSlideRowsOfSlides, RowTextsAreLayoutNameTitleAndDescription)
{
    CLayoutItem slide;
    slide.m_Layout = LayoutMagazine5;
    slide.m_Title = u"T";
    slide.m_Description = u"D";
    const auto texts = SlideRowTexts(slide);
    EXPECT_EQ(texts[SlideColumnLayout].ToUtf8(), "magazine 5");
    EXPECT_EQ(texts[SlideColumnTitle].ToUtf8(), "T");
    EXPECT_EQ(texts[SlideColumnDescription].ToUtf8(), "D");
    // A layout number without a name gives an empty text, so a row can still be shown for such a
    // slide.
    slide.m_Layout = 40;
    EXPECT_EQ(SlideRowTexts(slide)[SlideColumnLayout].ToUtf8(), "");
}

TEST(EditorSlideRowsOfImages, RowsHoldOnlyTheLocation)
{
    // A row keeps what stands before the first "|": "C:\photos\a.jpg|100|200" becomes
    // "C:\photos\a.jpg". Entries with nothing before it, or nothing at all, still become rows, so
    // five entries give five rows and the positions stay the same.
    CStringArray entries;
    for (const char16_t* entry : {u"C:\\photos\\a.jpg|100|200", u"/b.png", u"http://x/c.gif|t", u"|only data", u""})
        entries.Add(entry);
    const CImageRows rows = ImageRowsFromEntries(entries);
    CStringArray stored;
    // This old entry must be gone after storing, since the rows replace the list.
    stored.Add(u"old");
    StoreImageRows(rows, stored);
    ASSERT_EQ(stored.GetSize(), 5);
    EXPECT_EQ(stored[0].ToUtf8(), "C:\\photos\\a.jpg");
    EXPECT_EQ(stored[1].ToUtf8(), "/b.png");
    EXPECT_EQ(stored[2].ToUtf8(), "http://x/c.gif");
    EXPECT_EQ(stored[3].ToUtf8(), "");
    EXPECT_EQ(stored[4].ToUtf8(), "");
}

TEST(EditorSlideRowsOfSlides, NewSlideIsAThreeByThreeGridWithoutSpacing)
{
    // These defaults are what the editor shows for a slide that is being added. The link kind is
    // already project page, although no address or page has been chosen.
    const CSlideEditorValues values = SlideEditorValuesForNewSlide();
    EXPECT_EQ(values.m_Slide.m_Layout, LayoutGrid);
    EXPECT_EQ(values.m_Slide.m_Columns, 3);
    EXPECT_EQ(values.m_Slide.m_Rows, 3);
    EXPECT_EQ(values.m_Slide.m_Spacing, 0);
    EXPECT_EQ(values.m_LinkKind, LinkKind::ProjectPage);
    EXPECT_TRUE(values.m_Slide.m_Title.IsEmpty() && values.m_Slide.m_Description.IsEmpty() && values.m_Slide.m_Url.IsEmpty() &&
                values.m_Slide.m_Target.IsEmpty() && values.m_Slide.m_Images.IsEmpty());

    // Turning untouched defaults back into a slide must keep the spacing of 0 and the three
    // columns as they are.
    const CLayoutItem slide = SlideFromEditorValues(values);
    EXPECT_EQ(slide.m_Spacing, 0);
    EXPECT_EQ(slide.m_Columns, 3);
}
}  // namespace
