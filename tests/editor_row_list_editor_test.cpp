/*
 * Checks a list widget that leaves its rows to the caller: a button, key, double-click or drop
 * makes it emit a request signal, and nothing is done to the rows until ShowRows is called.
 * RequestLog turns those signals into words, and a test acts on the widget, then compares the
 * words since the last look with the expected ones. The shared fixture starts with four rows and
 * an emptied log, so a test sees the words of its own actions alone. Tests of the button column
 * build their own editor and show it, since positions are read after layout.
 */
#include "editor/RowListEditor.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {
// What the editor asked for, in order, one word each.
class RequestLog {
public:
    // The lambdas hold this log's address, and no receiver object ends the connections along with
    // it. So the log must stay where it is, uncopied, for as long as the editor can emit.
    explicit RequestLog(CRowListEditor& editor)
    {
        QObject::connect(&editor, &CRowListEditor::addRequested, [this] { m_Words.push_back("add"); });
        QObject::connect(&editor, &CRowListEditor::editRequested, [this] { m_Words.push_back("edit"); });
        QObject::connect(&editor, &CRowListEditor::removeRequested, [this] { m_Words.push_back("remove"); });
        QObject::connect(&editor, &CRowListEditor::removeAllRequested, [this] { m_Words.push_back("removeAll"); });
        // The direction goes into the word, after a prefix that tells the two move signals apart:
        // moving up reads firstUp from this one and selectionUp from the next.
        QObject::connect(&editor, &CRowListEditor::moveFirstRequested, [this](MoveDirection direction) {
            m_Words.push_back(direction == MoveDirection::Up ? "firstUp" : "firstDown");
        });
        QObject::connect(&editor, &CRowListEditor::moveSelectionRequested, [this](MoveDirection direction) {
            m_Words.push_back(direction == MoveDirection::Up ? "selectionUp" : "selectionDown");
        });
        QObject::connect(&editor, &CRowListEditor::dragMoveRequested,
                         [this](int beforeRow) { m_Words.push_back("drag" + std::to_string(beforeRow)); });
        // One drop makes one word, however many files it carries: two files dropped before row 1
        // give "urls1 /photos/x.jpg /photos/y.png".
        QObject::connect(&editor, &CRowListEditor::urlsDropped, [this](const QList<QUrl>& urls, int beforeRow) {
            std::string word = "urls" + std::to_string(beforeRow);
            for (const QUrl& url : urls)
                word += " " + url.toLocalFile().toStdString();
            m_Words.push_back(word);
        });
        QObject::connect(&editor, &CRowListEditor::rowsChanged, [this] { m_Words.push_back("changed"); });
    }
    // Hands over the words and leaves the log empty, so each call covers what happened since the
    // one before. Tests also call it for that effect alone, to drop the words of their set-up.
    std::vector<std::string> Take() { return std::exchange(m_Words, {}); }

private:
    std::vector<std::string> m_Words;
};

std::vector<QStringList> Texts(std::initializer_list<const char*> rows)
{
    std::vector<QStringList> texts;
    for (const char* row : rows)
        texts.push_back({QString::fromLatin1(row)});
    return texts;
}

// The object names of the editor's buttons, top to bottom.
std::vector<std::string> ButtonNames(const CRowListEditor& editor)
{
    // findChildren follows the object tree, not the screen, so each button is paired with its y
    // and the pairs are sorted. The layout settles y, so the editor must be shown first. Hidden
    // buttons would be listed too: one left out by its flag has to be absent altogether.
    std::vector<std::pair<int, std::string>> placed;
    for (QPushButton* button : editor.findChildren<QPushButton*>())
        placed.emplace_back(button->y(), button->objectName().toStdString());
    std::sort(placed.begin(), placed.end());
    std::vector<std::string> names;
    for (const auto& [y, name] : placed)
        names.push_back(name);
    return names;
}

// PrintTo lets GoogleTest name the case in a failure message instead of dumping the struct's
// bytes. The name also ends the test's name, so it must be unique and made of letters, digits and
// underscores.
struct FlagsCase {
    const char* name;
    CRowListEditor::Buttons buttons;
    std::vector<std::string> shown;
    friend void PrintTo(const FlagsCase& c, std::ostream* os) { *os << c.name; }
};

class EditorRowListEditorButtons : public ::testing::TestWithParam<FlagsCase> {};

TEST_P(EditorRowListEditorButtons, ShowsTheFlaggedButtonsInTheirOrder)
{
    CRowListEditor editor({QStringLiteral("Filename")}, GetParam().buttons);
    editor.resize(400, 300);
    editor.show();
    EXPECT_EQ(ButtonNames(editor), GetParam().shown);
}

// MovesOnly names the down flag before the up flag and still expects up on top: the flags say
// which buttons exist, the editor sets their order.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorRowListEditorButtons,
    ::testing::Values(
        FlagsCase{"All", CRowListEditor::AllButtons,
                  {"addButton", "editButton", "removeButton", "removeAllButton", "moveUpButton", "moveDownButton"}},
        FlagsCase{"AddAndRemove", CRowListEditor::AddButton | CRowListEditor::RemoveButton,
                  {"addButton", "removeButton"}},
        FlagsCase{"MovesOnly", CRowListEditor::MoveDownButton | CRowListEditor::MoveUpButton,
                  {"moveUpButton", "moveDownButton"}},
        FlagsCase{"None", CRowListEditor::Buttons(), {}}),
    [](const auto& info) { return std::string(info.param.name); });

class EditorRowListEditor : public ::testing::Test {
protected:
    // Rows b and d are selected and d has the focus. ShowRows itself makes the editor report a
    // change, so the log is emptied last; otherwise "changed" would head the first list a test
    // takes.
    EditorRowListEditor()
    {
        m_Editor.resize(400, 300);
        m_Editor.show();
        m_Editor.ShowRows(Texts({"a", "b", "c", "d"}), {false, true, false, true}, 3);
        m_Log.Take();
    }

    QWidget* Viewport() const { return m_Editor.List()->viewport(); }
    // In the viewport's coordinates, so events built from it must go to the viewport, not to the
    // list.
    QPoint RowCentre(int row) const
    {
        return m_Editor.List()->visualItemRect(m_Editor.List()->topLevelItem(row)).center();
    }

    // Declared before the log, as members are built in this order and the log connects to the
    // editor in its constructor.
    CRowListEditor m_Editor{{QStringLiteral("Filename")}};
    RequestLog m_Log{m_Editor};
};

TEST_F(EditorRowListEditor, EveryButtonAsksForItsOwnChange)
{
    const std::pair<CRowListEditor::Button, const char*> cases[] = {
        {CRowListEditor::AddButton, "add"},           {CRowListEditor::EditButton, "edit"},
        {CRowListEditor::RemoveButton, "remove"},     {CRowListEditor::RemoveAllButton, "removeAll"},
        {CRowListEditor::MoveUpButton, "firstUp"},    {CRowListEditor::MoveDownButton, "firstDown"},
    };
    for (const auto& [button, word] : cases) {
        m_Editor.ButtonFor(button)->click();
        EXPECT_EQ(m_Log.Take(), std::vector<std::string>{word}) << word;
    }
    // The widget itself changes nothing: the rows are the caller's.
    EXPECT_EQ(m_Editor.RowCount(), 4);
    // Still b and d, although removing and moving were asked for: no caller has acted on the
    // requests.
    EXPECT_EQ(m_Editor.SelectedRows(), (std::vector<bool>{false, true, false, true}));
}

TEST_F(EditorRowListEditor, KeysAskForTheirChange)
{
    struct KeyCase {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<std::string> words;
    };
    const KeyCase cases[] = {
        {Qt::Key_Delete, Qt::NoModifier, {"remove"}},
        {Qt::Key_Up, Qt::ControlModifier, {"selectionUp"}},
        {Qt::Key_Down, Qt::ControlModifier, {"selectionDown"}},
        // Without Ctrl the arrows only move the focus; Shift+Delete is not Delete.
        {Qt::Key_Up, Qt::NoModifier, {}},
        {Qt::Key_Down, Qt::NoModifier, {}},
        {Qt::Key_Delete, Qt::ShiftModifier, {}},
    };
    for (const KeyCase& c : cases) {
        // Shown afresh for each key, since a plain arrow moves the focus and would give the next
        // case another start. The focus is on row 1 of 0 to 3, so there is a row to go to both
        // above and below.
        m_Editor.ShowRows(Texts({"a", "b", "c", "d"}), {false, true, false, true}, 1);
        m_Log.Take();
        QTest::keyClick(m_Editor.List(), c.key, c.modifiers);
        EXPECT_EQ(m_Log.Take(), c.words) << int(c.key) << " " << int(c.modifiers);
    }
}

TEST_F(EditorRowListEditor, CtrlASelectsEveryRow)
{
    QTest::keyClick(m_Editor.List(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(m_Editor.SelectedRows(), std::vector<bool>(4, true));
}

TEST_F(EditorRowListEditor, DoubleClickAnywhereAsksToEdit)
{
    QTest::mouseDClick(Viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(0));
    EXPECT_EQ(m_Log.Take(), std::vector<std::string>{"edit"});
    // Below the last row, on empty space.
    QTest::mouseDClick(Viewport(), Qt::LeftButton, Qt::NoModifier, {10, Viewport()->height() - 5});
    // The request comes even when no row was hit, so its receiver cannot count on one lying under
    // the pointer.
    EXPECT_EQ(m_Log.Take(), std::vector<std::string>{"edit"});
}

TEST_F(EditorRowListEditor, ShownRowsKeepTheirSelectionAndFocus)
{
    struct ShowCase {
        std::vector<bool> selected;
        int currentRow;
        std::vector<bool> selectedAfter;
        int currentAfter;
    };
    const ShowCase cases[] = {
        {{true, false, true, true, false}, 2, {true, false, true, true, false}, 2},
        {{false, false, false, false, false}, -1, {false, false, false, false, false}, -1},
        {{true, true, true, true, true}, 4, {true, true, true, true, true}, 4},
        // Fewer flags than rows: the rest stays unselected; a focus out of range is none.
        {{false, true}, 7, {false, true, false, false, false}, -1},
    };
    for (const ShowCase& c : cases) {
        m_Editor.ShowRows(Texts({"a", "b", "c", "d", "e"}), c.selected, c.currentRow);
        EXPECT_EQ(m_Editor.RowCount(), 5);
        EXPECT_EQ(m_Editor.SelectedRows(), c.selectedAfter);
        EXPECT_EQ(m_Editor.CurrentRow(), c.currentAfter);
        // One report for each ShowRows, whatever is selected; a report for every row or selection
        // step would fail here.
        EXPECT_EQ(m_Log.Take(), std::vector<std::string>{"changed"});
    }
    EXPECT_EQ(m_Editor.List()->topLevelItem(3)->text(0), QStringLiteral("d"));
}

TEST_F(EditorRowListEditor, RowIconAndToolTipStayOnTheirRow)
{
    QPixmap red(8, 8);
    red.fill(Qt::red);
    m_Editor.SetRowIcon(2, QIcon(red));
    m_Editor.SetRowToolTip(2, QStringLiteral("/photos/c.jpg"));
    m_Editor.SetRowIcon(9, QIcon(red));  // no such row: nothing happens
    QTreeWidget* list = m_Editor.List();
    EXPECT_FALSE(list->topLevelItem(2)->icon(0).isNull());
    EXPECT_TRUE(list->topLevelItem(1)->icon(0).isNull());
    EXPECT_EQ(list->topLevelItem(2)->toolTip(0), QStringLiteral("/photos/c.jpg"));
    EXPECT_TRUE(list->topLevelItem(3)->toolTip(0).isEmpty());
}

// Icons set on many rows at once land on those rows only, and the view is
// told of the change once, over the span, so that it repaints them.
TEST_F(EditorRowListEditor, RowIconsGoOnTheGivenRowsInOneChange)
{
    QPixmap red(8, 8);
    red.fill(Qt::red);
    struct Case {
        std::vector<int> rows;
        std::vector<bool> iconed;  // rows a to d afterwards
        int changes;
        // The span of the single change; -1 where no change is expected, and then the two are not
        // compared.
        int first, last;
    };
    const Case cases[] = {
        {{}, {false, false, false, false}, 0, -1, -1},
        {{1, 3}, {false, true, false, true}, 1, 1, 3},
        {{0, 2, 9}, {true, false, true, false}, 1, 0, 2},  // no row 9: left out
        {{9}, {false, false, false, false}, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.size());
        // New rows for each case, so that the icons of the case before are gone. This comes before
        // the connection below, which keeps changes made by ShowRows itself out of the count.
        m_Editor.ShowRows(Texts({"a", "b", "c", "d"}), {false, false, false, false}, -1);
        QAbstractItemModel* model = m_Editor.List()->model();
        std::vector<std::pair<int, int>> changes;
        const auto connection = QObject::connect(model, &QAbstractItemModel::dataChanged,
                                                 [&changes](const QModelIndex& first, const QModelIndex& last) {
                                                     changes.emplace_back(first.row(), last.row());
                                                 });
        m_Editor.SetRowIcons(c.rows, QIcon(red));
        // The lambda writes to a vector local to this pass, so the connection has to end with it;
        // the next ShowRows could otherwise write to a vector already gone.
        QObject::disconnect(connection);
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(!m_Editor.List()->topLevelItem(row)->icon(0).isNull(), c.iconed[std::size_t(row)]) << row;
        // Rows {0, 2, 9} give one change from 0 to 2: row 9 does not exist, so it does not widen
        // the span. The count is asserted because changes[0] is read next.
        ASSERT_EQ(int(changes.size()), c.changes);
        if (c.changes == 1) {
            EXPECT_EQ(changes[0], std::make_pair(c.first, c.last));
        }
        EXPECT_FALSE(model->signalsBlocked());
    }
}

TEST_F(EditorRowListEditor, ExtraButtonsGoBelowTheStandardOnes)
{
    CRowListEditor editor({QStringLiteral("Layout")});
    // Replaces the object name as well as the caption, so the names below have upButton in the
    // place of moveUpButton; ButtonFor still finds the button by its flag.
    editor.SetButtonText(CRowListEditor::MoveUpButton, QStringLiteral("Mo&ve Up"), QStringLiteral("upButton"));
    editor.AddGapAbove(CRowListEditor::MoveUpButton, 30);
    QPushButton* extra = editor.AddExtraButton(QStringLiteral("Add a&ddress..."), QStringLiteral("addAddressButton"));
    editor.AddExtraButton(QStringLiteral("Second"), QStringLiteral("secondButton"));
    editor.resize(400, 400);
    editor.show();
    EXPECT_EQ(ButtonNames(editor), (std::vector<std::string>{"addButton", "editButton", "removeButton",
                                                             "removeAllButton", "upButton", "moveDownButton",
                                                             "addAddressButton", "secondButton"}));
    EXPECT_EQ(editor.ButtonFor(CRowListEditor::MoveUpButton)->text(), QStringLiteral("Mo&ve Up"));
    QPushButton* removeAll = editor.ButtonFor(CRowListEditor::RemoveAllButton);
    QPushButton* up = editor.ButtonFor(CRowListEditor::MoveUpButton);
    QPushButton* down = editor.ButtonFor(CRowListEditor::MoveDownButton);
    // The gap is above "up" only.
    EXPECT_GE(up->y() - removeAll->geometry().bottom(), 30);
    EXPECT_LT(extra->y() - down->geometry().bottom(), 30);
}

// A drop of files from outside, as a file manager sends it.
void DropUrls(QWidget* viewport, QPoint at, const QList<QUrl>& urls)
{
    // The events point to this data, so it must outlive all three. Qt passes a move and a drop on
    // to the widget that accepted the enter event, hence this order even for a drop at a single
    // point.
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
}

TEST_F(EditorRowListEditor, DroppedFilesAreHandedOnOnlyWhenAccepted)
{
    const QList<QUrl> urls{QUrl::fromLocalFile("/photos/x.jpg"), QUrl::fromLocalFile("/photos/y.png")};
    DropUrls(Viewport(), RowCentre(1), urls);
    EXPECT_EQ(m_Log.Take(), std::vector<std::string>{});

    m_Editor.SetUrlDropsAccepted(true);
    // Two pixels off the centre decide the place: above it the files go before row 1, below it
    // before row 2. A drop on empty space goes to the end, before row 4, which is the row count.
    const QPoint upperHalf = RowCentre(1) - QPoint(0, 2);
    const QPoint lowerHalf = RowCentre(1) + QPoint(0, 2);
    DropUrls(Viewport(), upperHalf, urls);
    DropUrls(Viewport(), lowerHalf, urls);
    DropUrls(Viewport(), {10, Viewport()->height() - 5}, urls);
    EXPECT_EQ(m_Log.Take(), (std::vector<std::string>{"urls1 /photos/x.jpg /photos/y.png",
                                                      "urls2 /photos/x.jpg /photos/y.png",
                                                      "urls4 /photos/x.jpg /photos/y.png"}));
    EXPECT_EQ(m_Editor.RowCount(), 4);
}
}  // namespace
