/*
 * Gathers cell widths first and settles them on demand. Note keeps a maximum per column, while
 * NoteTwoColumns only queues its cell, because its room is known once the single columns are.
 */
#include "editor/ColumnAligner.h"

#include <QGridLayout>

#include <algorithm>

void CColumnAligner::Note(int column, int width)
{
    int& widest = m_Widths[column];
    widest = std::max(widest, width);
}

void CColumnAligner::NoteTwoColumns(int firstColumn, int width)
{
    m_TwoColumnCells.push_back({firstColumn, width});
}

std::map<int, int> CColumnAligner::Widths(int gap) const
{
    std::map<int, int> widths = m_Widths;
    for (auto& [column, width] : widths)
        width += gap;
    for (const TwoColumnCell& cell : m_TwoColumnCells) {
        // Columns of 40 and 30 with gap 5 offer 80; a cell of 90 needs 95, so the second grows
        // from 35 to 50.
        const int room = widths[cell.firstColumn] + widths[cell.firstColumn + 1];
        if (cell.width + gap > room)
            widths[cell.firstColumn + 1] += cell.width + gap - room;
    }
    return widths;
}

void CColumnAligner::ApplyTo(const std::vector<QGridLayout*>& grids, int gap) const
{
    const std::map<int, int> widths = Widths(gap);
    for (QGridLayout* grid : grids) {
        grid->setHorizontalSpacing(0);
        for (const auto& [column, width] : widths)
            grid->setColumnMinimumWidth(column, width);
    }
}
