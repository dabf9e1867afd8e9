// The list widget of a row list editor: its look, the selection read from
// it, and its rows replaced, each in time linear in the rows.
#pragma once

#include <QStringList>

#include <vector>

class QTreeWidget;

// Report view with the given column headings: whole-row selection, several
// rows selectable, the selection shown also while the list has no focus,
// headings that do not sort, no editing in place.
void ConfigureRowList(QTreeWidget& list, const QStringList& headings);

// Which rows the widget has selected, top to bottom.
std::vector<bool> SelectedRowFlags(const QTreeWidget& list);

// Replaces the widget's rows: one row per texts entry, selected as flagged;
// currentRow (when in range) becomes the focused row and is scrolled to.
void ShowRowTexts(QTreeWidget& list, const std::vector<QStringList>& texts, const std::vector<bool>& selected,
                  int currentRow);

// The widget's focused row, or -1.
int CurrentRow(const QTreeWidget& list);
