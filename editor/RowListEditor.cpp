/*
 * Turns what the user does in a list and its column of buttons into signals, and leaves the rows
 * themselves alone. RowTree catches keys, drags and drops and calls its std::function members,
 * which the constructor sets to lambdas that emit the editor's signals; clicks reach the signals
 * by ordinary connections. Rows come in only through ShowRows, which replaces them all, while the
 * SetRow methods change just icons and tooltips. Buttons are made once, from a table, and later
 * found by their flag.
 */
#include "editor/RowListEditor.h"

#include "editor/NonDefaultButton.h"
#include "editor/RowListView.h"
#include "editor/TranslatedText.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {
struct ButtonDefault {
    CRowListEditor::Button button;
    const char16_t* caption;
    const char* objectName;
};
// The constructor walks this table from first to last, so its order is the order of the buttons in
// the column. Captions stay untranslated here and are translated when a button is made.
constexpr ButtonDefault kButtonDefaults[] = {
    {CRowListEditor::AddButton, QUILTANE_TRANSLATE_NOOP16("CRowListEditor", "&Add..."), "addButton"},
    {CRowListEditor::EditButton, QUILTANE_TRANSLATE_NOOP16("CRowListEditor", "&Edit..."), "editButton"},
    {CRowListEditor::RemoveButton, QUILTANE_TRANSLATE_NOOP16("CRowListEditor", "&Remove"), "removeButton"},
    {CRowListEditor::RemoveAllButton, QUILTANE_TRANSLATE_NOOP16("CRowListEditor", "Re&move All"), "removeAllButton"},
    {CRowListEditor::MoveUpButton, QUILTANE_TRANSLATE_NOOP16("CRowListEditor", "Move &Up"), "moveUpButton"},
    {CRowListEditor::MoveDownButton, QUILTANE_TRANSLATE_NOOP16("CRowListEditor", "Move &Down"), "moveDownButton"},
};

// The list itself: the keys of a list editor, and drops turned into requests
// instead of Qt moving the items (the rows belong to the caller).
class RowTree : public QTreeWidget {
public:
    // The callbacks are called without a test for being set, and an empty std::function throws
    // when called, so all four must be filled before the list gets events.
    std::function<void()> onDelete;
    std::function<void(MoveDirection)> onMoveKey;
    std::function<void(int)> onDragMove;
    std::function<void(const QList<QUrl>&, int)> onUrlsDropped;
    bool acceptUrls = false;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // The modifiers are compared exactly: Shift+Delete, for one, falls through to QTreeWidget.
        // A key handled here returns early, so that the base class does not act on it too.
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
            onDelete();
            return;
        }
        if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) &&
            event->modifiers() == Qt::ControlModifier) {
            onMoveKey(event->key() == Qt::Key_Up ? MoveDirection::Up : MoveDirection::Down);
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }

    // The drag carries the rows' texts; what happens to the rows is decided
    // on the drop, so the result of the drag is not used to remove them.
    void startDrag(Qt::DropActions) override
    {
        const QModelIndexList rows = selectionModel()->selectedRows();
        if (rows.isEmpty())
            return;
        auto* drag = new QDrag(this);
        drag->setMimeData(model()->mimeData(rows));
        // exec() returns only when the drag is over. A drop on this same list runs dropEvent
        // inside the call, where the receiver of the request may replace the rows, so the indexes
        // above must not be used after it.
        drag->exec(Qt::MoveAction);
    }

    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (IsUrlDrop(*event)) {
            event->acceptProposedAction();
            return;
        }
        QTreeWidget::dragEnterEvent(event);
    }

    void dragMoveEvent(QDragMoveEvent* event) override
    {
        // The base class goes first, for its scrolling at the edges and its drop indicator; its
        // verdict is then overruled for addresses (accepted) and for drags from other widgets
        // (refused). For a drag of the list's own rows the verdict stands.
        QTreeWidget::dragMoveEvent(event);
        if (IsUrlDrop(*event))
            event->acceptProposedAction();
        else if (event->source() != this)
            event->ignore();
    }

    void dropEvent(QDropEvent* event) override
    {
        // Worked out before the callbacks run, since they may lead to the rows being replaced.
        const int beforeRow = DropRow(event->position().toPoint());
        if (event->source() == this) {
            event->setDropAction(Qt::MoveAction);
            event->accept();
            onDragMove(beforeRow);
        } else if (IsUrlDrop(*event)) {
            event->acceptProposedAction();
            onUrlsDropped(event->mimeData()->urls(), beforeRow);
        } else {
            event->ignore();
        }
        // QTreeWidget::dropEvent would insert the dropped items itself, so it is not called; the
        // end of the dragging state and the repaint that removes the drop indicator have to be
        // done here instead.
        stopAutoScroll();
        setState(NoState);
        viewport()->update();
    }

private:
    bool IsUrlDrop(const QDropEvent& event) const
    {
        // A drag that began in this list is never an address drop, whatever data it carries; it
        // stays a move of rows.
        return acceptUrls && event.source() != this && event.mimeData()->hasUrls();
    }

    // The row the drop goes before: below the last row is the end; on a row,
    // its lower half is after it.
    int DropRow(const QPoint& position) const
    {
        const QModelIndex index = indexAt(position);
        if (!index.isValid())
            return topLevelItemCount();
        // For row 3 drawn from y = 40 with a height of 20, the centre is 49: a drop at 48 gives 3,
        // one at 49 gives 4.
        const QRect rect = visualRect(index);
        return position.y() < rect.center().y() ? index.row() : index.row() + 1;
    }
};
}  // namespace

CRowListEditor::CRowListEditor(const QStringList& headings, Buttons buttons, QWidget* parent) : QWidget(parent)
{
    // Made without a parent, like the buttons below; the layouts make them children of the editor,
    // which then deletes them.
    auto* tree = new RowTree;
    m_List = tree;
    ConfigureRowList(*m_List, headings);
    m_List->setDragEnabled(true);
    m_List->setAcceptDrops(true);
    m_List->setDropIndicatorShown(true);
    m_List->setDragDropMode(QAbstractItemView::DragDrop);
    m_List->setDragDropOverwriteMode(false);
    m_List->setDefaultDropAction(Qt::MoveAction);
    // Mouse events go to the viewport, not to the tree, so the filter for double-clicks has to sit
    // there.
    m_List->viewport()->installEventFilter(this);
    // The keys work whichever buttons are shown: Delete asks for a removal even without a Remove
    // button.
    tree->onDelete = [this] { emit removeRequested(); };
    tree->onMoveKey = [this](MoveDirection direction) { emit moveSelectionRequested(direction); };
    tree->onDragMove = [this](int beforeRow) { emit dragMoveRequested(beforeRow); };
    tree->onUrlsDropped = [this](const QList<QUrl>& urls, int beforeRow) { emit urlsDropped(urls, beforeRow); };

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_List, 1);
    m_ButtonColumn = new QVBoxLayout;
    for (const ButtonDefault& known : kButtonDefaults) {
        if (!buttons.testFlag(known.button))
            continue;
        auto* button = new QPushButton(TranslatedText("CRowListEditor", known.caption));
        button->setObjectName(QString::fromLatin1(known.objectName));
        MakeNonDefault(*button);
        m_ButtonColumn->addWidget(button);
        m_Buttons.emplace_back(known.button, button);
    }
    // Taken before the stretch is added, so that extra buttons go in above it. With all six
    // buttons this is 6, and the stretch starts out at 6 too.
    m_ExtraButtonIndex = m_ButtonColumn->count();
    m_ButtonColumn->addStretch(1);
    row->addLayout(m_ButtonColumn);

    // Relies on m_Buttons being filled above; a button that is not shown is skipped. The move
    // buttons need a direction as argument and so get lambdas of their own.
    const auto connectButton = [this](Button which, auto signal) {
        if (QPushButton* button = ButtonFor(which))
            connect(button, &QPushButton::clicked, this, signal);
    };
    connectButton(AddButton, &CRowListEditor::addRequested);
    connectButton(EditButton, &CRowListEditor::editRequested);
    connectButton(RemoveButton, &CRowListEditor::removeRequested);
    connectButton(RemoveAllButton, &CRowListEditor::removeAllRequested);
    if (QPushButton* up = ButtonFor(MoveUpButton))
        connect(up, &QPushButton::clicked, this, [this] { emit moveFirstRequested(MoveDirection::Up); });
    if (QPushButton* down = ButtonFor(MoveDownButton))
        connect(down, &QPushButton::clicked, this, [this] { emit moveFirstRequested(MoveDirection::Down); });
}

// Compares for equality, so a combination of flags such as AllButtons finds nothing.
QPushButton* CRowListEditor::ButtonFor(Button button) const
{
    for (const auto& [which, widget] : m_Buttons)
        if (which == button)
            return widget;
    return nullptr;
}

// Does nothing for a button not shown. The object name changes as well, so a lookup by the default
// name no longer finds the button.
void CRowListEditor::SetButtonText(Button button, const QString& caption, const QString& objectName)
{
    if (QPushButton* widget = ButtonFor(button)) {
        widget->setText(caption);
        widget->setObjectName(objectName);
    }
}

void CRowListEditor::AddGapAbove(Button button, int height)
{
    QPushButton* widget = ButtonFor(button);
    if (!widget)
        return;
    m_ButtonColumn->insertSpacing(m_ButtonColumn->indexOf(widget), height);
    // The gap pushes everything below it down one place. With six buttons and a gap above Remove,
    // the index goes from 6 to 7; left at 6, the next extra button would land above Move Down.
    ++m_ExtraButtonIndex;
}

QPushButton* CRowListEditor::AddExtraButton(const QString& caption, const QString& objectName)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(objectName);
    MakeNonDefault(*button);
    // The increment keeps extra buttons in the order of the calls. They are not entered in
    // m_Buttons, so ButtonFor does not find them and the returned pointer is the caller's way to
    // them.
    m_ButtonColumn->insertWidget(m_ExtraButtonIndex++, button);
    return button;
}

void CRowListEditor::ShowRows(const std::vector<QStringList>& texts, const std::vector<bool>& selected, int currentRow,
                              const std::vector<RowLook>& looks)
{
    ShowRowTexts(*m_List, texts, selected, currentRow, looks);
    // Sent last, when the texts, selection and current row are all in place to be read.
    emit rowsChanged();
}

int CRowListEditor::RowCount() const
{
    return m_List->topLevelItemCount();
}

std::vector<bool> CRowListEditor::SelectedRows() const
{
    return SelectedRowFlags(*m_List);
}

int CRowListEditor::CurrentRow() const
{
    // The :: is needed: inside the class the plain name means this method and hides the free
    // function.
    return ::CurrentRow(*m_List);
}

void CRowListEditor::SetRowIcon(int row, const QIcon& icon)
{
    if (QTreeWidgetItem* item = m_List->topLevelItem(row))
        item->setIcon(0, icon);
}

void CRowListEditor::SetRowIcons(const std::vector<int>& rows, const QIcon& icon)
{
    if (rows.empty())
        return;
    // The model tells the view of every item's change and the view looks
    // for the item among all rows each time; told once for the whole span
    // instead, it repaints what it shows.
    QAbstractItemModel* model = m_List->model();
    QSignalBlocker quiet(model);
    int first = -1;
    int last = -1;
    // Rows out of range are skipped. For rows 2, 5 and 9 in a list of 8, first becomes 2 and last
    // 5, and the one message below covers rows 2 to 5.
    for (int row : rows)
        if (QTreeWidgetItem* item = m_List->topLevelItem(row)) {
            item->setIcon(0, icon);
            first = first < 0 ? row : std::min(first, row);
            last = std::max(last, row);
        }
    // Has to come before the emit, which would otherwise be blocked too.
    quiet.unblock();
    if (first < 0)
        return;
    emit model->dataChanged(model->index(first, 0), model->index(last, 0), {Qt::DecorationRole});
}

// A tooltip belongs to a single cell, so each column gets it. For many rows at once, the looks
// given to ShowRows avoid a change to the list per cell.
void CRowListEditor::SetRowToolTip(int row, const QString& toolTip)
{
    if (QTreeWidgetItem* item = m_List->topLevelItem(row))
        for (int column = 0; column < m_List->columnCount(); ++column)
            item->setToolTip(column, toolTip);
}

void CRowListEditor::SetUrlDropsAccepted(bool accepted)
{
    // The cast holds because the constructor makes m_List a RowTree and nothing assigns it again.
    static_cast<RowTree*>(m_List)->acceptUrls = accepted;
}

bool CRowListEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_List->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        emit editRequested();
        // Ends the event here, so the tree does not also act on the double-click.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
