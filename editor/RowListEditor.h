// One list editor for the slides page and the slide editor's image list: a
// report list with a column of buttons chosen by flags beside it. The widget
// owns no rows of its own; it shows the rows it is given and says, through
// signals, what the user asked for (buttons, keys, double-click, dragging),
// so that the rules stay in a plain class that tests drive without a window.
#pragma once

#include "editor/RowListView.h"  // RowLook
#include "editor/SlideRows.h"  // MoveDirection

#include <QFlags>
#include <QIcon>
#include <QList>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <vector>

class QPushButton;
class QTreeWidget;
class QVBoxLayout;

class CRowListEditor : public QWidget {
    Q_OBJECT
public:
    enum Button {
        AddButton = 0x01,
        EditButton = 0x02,
        RemoveButton = 0x04,
        RemoveAllButton = 0x08,
        MoveUpButton = 0x10,
        MoveDownButton = 0x20,
        AllButtons = 0x3f,
    };
    Q_DECLARE_FLAGS(Buttons, Button)

    // The list's column headings; the buttons shown, top to bottom in the
    // order of the enum, with the captions "&Add...", "&Edit...", "&Remove",
    // "Re&move All", "Move &Up" and "Move &Down" until set otherwise.
    explicit CRowListEditor(const QStringList& headings, Buttons buttons = AllButtons, QWidget* parent = nullptr);

    QTreeWidget* List() const { return m_List; }
    // Null for a button not shown.
    QPushButton* ButtonFor(Button button) const;
    void SetButtonText(Button button, const QString& caption, const QString& objectName);
    // Empty space of the given height above a button (separates groups).
    void AddGapAbove(Button button, int height);
    // A button of the caller's, below the standard ones; the caller connects it.
    QPushButton* AddExtraButton(const QString& caption, const QString& objectName);

    // Replaces the rows: one per texts entry, selected as flagged, each with
    // the look of its index in looks (if any); currentRow (when in range)
    // becomes the focused row and is scrolled to. Takes time linear in the
    // rows. Emits rowsChanged.
    void ShowRows(const std::vector<QStringList>& texts, const std::vector<bool>& selected, int currentRow,
                  const std::vector<RowLook>& looks = {});
    int RowCount() const;
    // Which rows are selected, top to bottom; and the focused row, or -1.
    std::vector<bool> SelectedRows() const;
    int CurrentRow() const;
    // What a row shows besides its texts, kept until the rows are replaced.
    void SetRowIcon(int row, const QIcon& icon);
    // The same icon on each of rows (ascending) in one change of the list:
    // a change to each row by itself costs time in the number of rows.
    void SetRowIcons(const std::vector<int>& rows, const QIcon& icon);
    void SetRowToolTip(int row, const QString& toolTip);

    // Whether addresses (files from a file manager) may be dropped on the
    // list; they are handed on by urlsDropped. Off by default.
    void SetUrlDropsAccepted(bool accepted);

signals:
    void addRequested();
    // "Edit" and a double-click anywhere in the list, empty space included.
    void editRequested();
    // "Remove" and the Delete key.
    void removeRequested();
    void removeAllRequested();
    // The move buttons: the first selected row one place.
    void moveFirstRequested(MoveDirection direction);
    // Ctrl+Up and Ctrl+Down: every selected row one place.
    void moveSelectionRequested(MoveDirection direction);
    // The selected rows dragged to the place before row beforeRow (RowCount() for the end).
    void dragMoveRequested(int beforeRow);
    // Addresses dropped from outside before row beforeRow.
    void urlsDropped(const QList<QUrl>& urls, int beforeRow);
    // The rows were replaced (ShowRows).
    void rowsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidget* m_List = nullptr;
    QVBoxLayout* m_ButtonColumn = nullptr;
    std::vector<std::pair<Button, QPushButton*>> m_Buttons;
    int m_ExtraButtonIndex = 0;  // where the next extra button goes in the column
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CRowListEditor::Buttons)

// Bridges between the widget and a row class such as CSelectableRows: take
// the widget's selection into the rows; show the rows.
template <class Rows>
void TakeSelection(const CRowListEditor& editor, Rows& rows)
{
    const std::vector<bool> selected = editor.SelectedRows();
    for (int i = 0; i < rows.GetCount(); ++i)
        rows.SetSelected(i, std::size_t(i) < selected.size() && selected[std::size_t(i)]);
}

template <class Rows, class TextsOf>
void ShowRows(CRowListEditor& editor, const Rows& rows, TextsOf textsOf, int currentRow,
              const std::vector<RowLook>& looks = {})
{
    std::vector<QStringList> texts;
    std::vector<bool> selected;
    texts.reserve(std::size_t(rows.GetCount()));
    selected.reserve(std::size_t(rows.GetCount()));
    for (int i = 0; i < rows.GetCount(); ++i) {
        texts.push_back(textsOf(rows.GetRow(i)));
        selected.push_back(rows.IsSelected(i));
    }
    editor.ShowRows(texts, selected, currentRow, looks);
}
