// The list widget of a row list editor: its look, the selection read from
// it, and its rows replaced, each in time linear in the rows.
#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

#include <vector>

class QTreeWidget;

// Report view with the given column headings: whole-row selection, several
// rows selectable, the selection shown also while the list has no focus,
// headings that do not sort, no editing in place.
void ConfigureRowList(QTreeWidget& list, const QStringList& headings);

// Which rows the widget has selected, top to bottom.
std::vector<bool> SelectedRowFlags(const QTreeWidget& list);

// What a row shows besides its texts: an icon, and a tooltip on every column.
struct RowLook {
    QIcon icon;
    QString toolTip;
};

// Replaces the widget's rows: one row per texts entry, selected as flagged,
// with the look of the same index where looks has one; currentRow (when in
// range) becomes the focused row and is scrolled to. The looks are put on
// the rows before they join the widget: a change to a row already in it
// costs time in the number of rows.
void ShowRowTexts(QTreeWidget& list, const std::vector<QStringList>& texts, const std::vector<bool>& selected,
                  int currentRow, const std::vector<RowLook>& looks = {});

// The widget's focused row, or -1.
int CurrentRow(const QTreeWidget& list);
