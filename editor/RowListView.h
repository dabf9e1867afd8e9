// The list widget side of a row list (the slides page and the image list):
// one look for both, the selection read from the widget, and the rows shown
// again after a button changed them.
#pragma once

#include <QStringList>

#include <vector>

class QBoxLayout;
class QPushButton;
class QTreeWidget;

// Report view with the given column headings: whole-row selection, several
// rows selectable, the selection shown also while the list has no focus,
// headings that do not sort, no editing in place.
void ConfigureRowList(QTreeWidget& list, const QStringList& headings);

// A push button of the column beside a row list, added at its end.
QPushButton* AddRowButton(QBoxLayout* column, const QString& caption, const char* objectName);

// Which rows the widget has selected, top to bottom.
std::vector<bool> SelectedRowFlags(const QTreeWidget& list);

// Replaces the widget's rows: one row per texts entry, selected as flagged;
// currentRow (when in range) becomes the focused row and is scrolled to.
void ShowRowTexts(QTreeWidget& list, const std::vector<QStringList>& texts, const std::vector<bool>& selected,
                  int currentRow);

// The widget's focused row, or -1.
int CurrentRow(const QTreeWidget& list);

// Bridges for a row list: take the widget's selection; show the rows.
template <class Rows>
void TakeSelection(const QTreeWidget& list, Rows& rows)
{
    const std::vector<bool> selected = SelectedRowFlags(list);
    for (int i = 0; i < rows.GetCount(); ++i)
        rows.SetSelected(i, std::size_t(i) < selected.size() && selected[std::size_t(i)]);
}

template <class Rows, class TextsOf>
void ShowRows(QTreeWidget& list, const Rows& rows, TextsOf textsOf, int currentRow)
{
    std::vector<QStringList> texts;
    std::vector<bool> selected;
    for (int i = 0; i < rows.GetCount(); ++i) {
        texts.push_back(textsOf(rows.GetRow(i)));
        selected.push_back(rows.IsSelected(i));
    }
    ShowRowTexts(list, texts, selected, currentRow);
}
