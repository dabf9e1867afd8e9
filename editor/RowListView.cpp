/*
 * Sets up a QTreeWidget as a flat table, fills it, and reads back its selection and current row.
 * Each row is a top-level item, so a position in the vectors is also the row number in the widget.
 * Selections travel as ranges of rows in both directions.
 */
#include "editor/RowListView.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPalette>
#include <QTreeWidget>

#include <algorithm>

void ConfigureRowList(QTreeWidget& list, const QStringList& headings)
{
    list.setColumnCount(int(headings.size()));
    list.setHeaderLabels(headings);
    list.setRootIsDecorated(false);
    list.setItemsExpandable(false);
    // Lets the view take one row's height for all instead of measuring each, which holds only
    // while the rows really are equally high.
    list.setUniformRowHeights(true);
    list.setAllColumnsShowFocus(true);
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.setEditTriggers(QAbstractItemView::NoEditTriggers);
    list.setSortingEnabled(false);
    list.header()->setSectionsClickable(false);
    list.header()->setSectionsMovable(false);
    list.header()->setSortIndicatorShown(false);
    // Selected rows look the same whether or not the list has the focus.
    QPalette palette = list.palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    list.setPalette(palette);
}

std::vector<bool> SelectedRowFlags(const QTreeWidget& list)
{
    // One flag per row, also when nothing is selected; an empty list gives an empty vector.
    std::vector<bool> selected(std::size_t(list.topLevelItemCount()), false);
    // Read by ranges: asking each item whether it is selected searches the
    // whole selection for every row.
    for (const QItemSelectionRange& range : list.selectionModel()->selection())
        if (!range.parent().isValid())
            for (int row = range.top(); row <= range.bottom() && row < int(selected.size()); ++row)
                selected[std::size_t(row)] = true;
    return selected;
}

void ShowRowTexts(QTreeWidget& list, const std::vector<QStringList>& texts, const std::vector<bool>& selected,
                  int currentRow, const std::vector<RowLook>& looks)
{
    // Deletes the old items, so pointers to them are invalid from here on.
    list.clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(texts.size()));
    for (std::size_t row = 0; row < texts.size(); ++row) {
        auto* item = new QTreeWidgetItem(texts[row]);
        if (row < looks.size()) {
            item->setIcon(0, looks[row].icon);
            for (int column = 0; column < list.columnCount(); ++column)
                item->setToolTip(column, looks[row].toolTip);
        }
        items.append(item);
    }
    list.addTopLevelItems(items);
    if (currentRow >= 0 && currentRow < items.size()) {
        // NoUpdate moves the focus without selecting the row; the selection comes from the flags
        // alone.
        list.selectionModel()->setCurrentIndex(list.model()->index(currentRow, 0), QItemSelectionModel::NoUpdate);
        list.scrollToItem(items[currentRow]);
    }
    // One selection change for all rows: selecting row by row costs time
    // in the number of rows for each row.
    QItemSelection selection;
    // Rows without a flag stay unselected, and flags beyond the last row are ignored.
    const int count = int(std::min(selected.size(), std::size_t(items.size())));
    for (int first = 0; first < count; ++first) {
        if (!selected[std::size_t(first)])
            continue;
        // Neighbouring selected rows become one range: flags 0, 1, 1, 0, 1 give the ranges 1 to 2
        // and 4 to 4.
        int last = first;
        while (last + 1 < count && selected[std::size_t(last + 1)])
            ++last;
        selection.select(list.model()->index(first, 0), list.model()->index(last, list.columnCount() - 1));
        first = last;
    }
    if (!selection.isEmpty())
        list.selectionModel()->select(selection, QItemSelectionModel::Select);
}

int CurrentRow(const QTreeWidget& list)
{
    const QModelIndex current = list.currentIndex();
    return current.isValid() ? current.row() : -1;
}
