/*
 * Collects cell widths by column and checks the column widths that result, so that separate grids
 * can line up. Cells are noted first, either for one column or across two; the gap comes in only
 * when the widths are asked for or applied. The table cases check the computed map alone, and the
 * last test checks that the same numbers reach real grid layouts.
 */
#include "editor/ColumnAligner.h"

#include <QGridLayout>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {
struct Cell {
    int column;
    int width;
    // Defaults to false so that a plain cell can be written as two numbers; when true, column is
    // the left one of the pair.
    bool twoColumns = false;
};

struct AlignCase {
    const char* name;
    std::vector<Cell> cells;
    int gap;
    std::map<int, int> widths;
    friend void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }
};

class EditorColumnAligner : public ::testing::TestWithParam<AlignCase> {};

TEST_P(EditorColumnAligner, EachColumnTakesItsWidestCellAndTheGap)
{
    CColumnAligner aligner;
    for (const Cell& cell : GetParam().cells) {
        if (cell.twoColumns)
            aligner.NoteTwoColumns(cell.column, cell.width);
        else
            aligner.Note(cell.column, cell.width);
    }
    EXPECT_EQ(aligner.Widths(GetParam().gap), GetParam().widths);
}

// The gap after the first column counts as room for a cell across two. The cell of 120 has 50 + 4
// there, so the second column needs 66, and 70 with its own gap; the cell of 80 fits into 54 + 30.
// A column left at zero width gets no gap, hence 0 and not 4 for column 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorColumnAligner,
    ::testing::Values(
        AlignCase{"Nothing", {}, 6, {}},
        AlignCase{"WidestCellOfEachColumn", {{0, 40}, {0, 70}, {1, 30}, {0, 55}}, 6, {{0, 76}, {1, 36}}},
        AlignCase{"NoGap", {{2, 10}, {2, 12}}, 0, {{2, 12}}},
        // A cell over two columns that fits changes nothing.
        AlignCase{"TwoColumnCellThatFits", {{1, 50}, {2, 30}, {1, 80, true}}, 4, {{1, 54}, {2, 34}}},
        // One that does not fit widens the second column by what is missing.
        AlignCase{"TwoColumnCellWidensTheSecond", {{1, 50}, {2, 30}, {1, 120, true}}, 4, {{1, 54}, {2, 70}}},
        // With no cells of their own the two columns start from nothing.
        AlignCase{"TwoColumnCellAlone", {{4, 90, true}}, 4, {{4, 0}, {5, 94}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditorColumnAlignerGrids, EveryGridGetsTheSameMinimums)
{
    QWidget first;
    QWidget second;
    // The layouts belong to the widgets they are built on, and the added labels become children of
    // those widgets, so nothing here is deleted by hand.
    auto* firstGrid = new QGridLayout(&first);
    auto* secondGrid = new QGridLayout(&second);
    firstGrid->addWidget(new QLabel(QStringLiteral("x")), 0, 0);
    secondGrid->addWidget(new QLabel(QStringLiteral("y")), 0, 2);
    CColumnAligner aligner;
    aligner.Note(0, 100);
    aligner.Note(2, 20);
    aligner.ApplyTo({firstGrid, secondGrid}, 5);
    for (QGridLayout* grid : {firstGrid, secondGrid}) {
        EXPECT_EQ(grid->columnMinimumWidth(0), 105);
        EXPECT_EQ(grid->columnMinimumWidth(2), 25);
        // The gap is already part of the minimum widths, 100 + 5 and 20 + 5; spacing left in the
        // layout would add to it.
        EXPECT_EQ(grid->horizontalSpacing(), 0);
    }
}
}  // namespace
