// Lines up the columns of several grid layouts (the group boxes of a page)
// as one arrangement: each column as wide as its widest cell in any of
// them. The widths are worked out apart from the layouts, so that the rule
// can be checked without widgets.
#pragma once

#include <map>
#include <vector>

class QGridLayout;

class CColumnAligner {
public:
    // A cell of one column, width pixels wide.
    void Note(int column, int width);
    // A cell spanning firstColumn and the column after it.
    void NoteTwoColumns(int firstColumn, int width);

    // Each column's width with gap added after it; a two-column cell that
    // does not fit into its two columns widens the second of them.
    std::map<int, int> Widths(int gap) const;

    // Gives every grid those widths as its columns' minimums; the grids put
    // no spacing of their own between columns (a grid leaves it out for a
    // column without widgets, which would break the lines).
    void ApplyTo(const std::vector<QGridLayout*>& grids, int gap) const;

private:
    struct TwoColumnCell {
        int firstColumn;
        int width;
    };
    std::map<int, int> m_Widths;
    std::vector<TwoColumnCell> m_TwoColumnCells;
};
