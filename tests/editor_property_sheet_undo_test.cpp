// Every change in the sheet can be undone and redone with Ctrl+Z and
// Ctrl+Shift+Z until OK or Cancel; OK stores the state the steps left.
#include "core/CorvaneExtension.h"
#include "editor/PropertySheet.h"
#include "editor/RowListEditor.h"
#include "editor/SlidesPage.h"
#include "editor/StylePage.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>

#include <functional>
#include <gtest/gtest.h>

namespace {
// The sheet under test is filled from a fresh object before each test. Tests that look at storing
// call accept and then CopyOut, and compare the object afterwards.
class SheetUndo : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_sheet.CopyIn(m_object);
        m_sheet.show();
        m_sheet.activateWindow();
        // The key tests rely on a focused widget, and focus follows the active window. A fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_sheet));
    }
    int Rows() const { return m_sheet.findChild<QTreeWidget*>("slideList")->topLevelItemCount(); }
    void Key(Qt::KeyboardModifiers modifiers)
    {
        // No widget may hold the focus, for instance after the button just clicked is disabled.
        // The key then goes to the sheet itself.
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &m_sheet;
        QTest::keyClick(focus, Qt::Key_Z, modifiers);
    }
    // Looks the button up by object name, so renaming a button means changing the name here too.
    // Clicking a disabled button does nothing.
    void Click(const char* name) { m_sheet.findChild<QPushButton*>(QString::fromLatin1(name))->click(); }
    QLineEdit* Interval()
    {
        // Brings the style page to the front and returns the inner editor of the first spin box
        // found there, so that box has to stay the interval's.
        m_sheet.Pages()->setCurrentIndex(1);
        return m_sheet.StylePage()->findChild<QAbstractSpinBox*>()->findChild<QLineEdit*>();
    }

    CCorvaneExtension m_object;
    CQuiltaneSheet m_sheet;
};
}  // namespace

TEST_F(SheetUndo, SlideChangesAreUndoneAndRedoneWithTheKeys)
{
    // The counts run 7, 6 after one removal, 0 after removing all. Undoing goes back to 6 and then
    // 7, so removing all slides is one step and not six.
    ASSERT_EQ(Rows(), 7);
    auto* list = m_sheet.findChild<QTreeWidget*>("slideList");
    list->topLevelItem(1)->setSelected(true);
    Click("removeSlideButton");
    Click("removeAllSlidesButton");
    ASSERT_EQ(Rows(), 0);
    m_sheet.findChild<QTreeWidget*>("slideList")->setFocus();
    Key(Qt::ControlModifier);
    EXPECT_EQ(Rows(), 6);
    Key(Qt::ControlModifier);
    EXPECT_EQ(Rows(), 7);
    Key(Qt::ControlModifier);  // nothing more to undo
    EXPECT_EQ(Rows(), 7);
    // Redo replays the single removal only, giving 6; a second redo would be needed to reach 0.
    Key(Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Rows(), 6);
    // OK stores what the steps left.
    m_sheet.accept();
    m_sheet.CopyOut(m_object);
    EXPECT_EQ(m_object.m_Slides.GetSize(), 6);
}

TEST_F(SheetUndo, MovesThatChangeNothingLeaveNoStep)
{
    // Neither button has a row to act on. An empty step here would make a later Ctrl+Z seem to do
    // nothing.
    Click("moveSlideUpButton");  // nothing selected
    Click("removeSlideButton");
    auto* list = m_sheet.findChild<QTreeWidget*>("slideList");
    list->topLevelItem(0)->setSelected(true);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);  // already at the top
    EXPECT_FALSE(m_sheet.UndoStack()->canUndo());
}

// The moves of the selection, by keys or by dragging, are steps like the buttons'.
TEST_F(SheetUndo, SelectionMovesAreSteps)
{
    struct Case {
        const char* name;
        std::function<void(QTreeWidget&, CRowListEditor&)> move;
    };
    const Case cases[] = {
        {"Ctrl+Down", [](QTreeWidget& list, CRowListEditor&) { QTest::keyClick(&list, Qt::Key_Down, Qt::ControlModifier); }},
        {"dragged to the end", [](QTreeWidget&, CRowListEditor& editor) { emit editor.dragMoveRequested(7); }},
    };
    // Each case undoes its own move, so the next one starts from the same order with nothing left
    // to undo.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* editor = m_sheet.findChild<CRowListEditor*>("slideListEditor");
        auto* list = m_sheet.findChild<QTreeWidget*>("slideList");
        const QString first = list->topLevelItem(0)->text(0);
        // The moves act on the selection, so a row left selected by the previous case would move
        // along.
        list->clearSelection();
        list->topLevelItem(0)->setSelected(true);
        list->setFocus();
        c.move(*list, *editor);
        ASSERT_NE(list->topLevelItem(0)->text(0), first);
        ASSERT_TRUE(m_sheet.UndoStack()->canUndo());
        m_sheet.UndoStack()->undo();
        EXPECT_EQ(list->topLevelItem(0)->text(0), first);
        // One undo empties the stack, which shows that the move was a single step.
        EXPECT_FALSE(m_sheet.UndoStack()->canUndo());
    }
}

TEST_F(SheetUndo, StyleFieldChangesAreSteps)
{
    const int interval = m_object.m_Interval;
    QLineEdit* edit = Interval();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "42");
    // Stands in for pressing Return or leaving the field, neither of which the typed keys do.
    emit edit->editingFinished();
    ASSERT_TRUE(m_sheet.UndoStack()->canUndo());
    m_sheet.UndoStack()->undo();
    EXPECT_EQ(Interval()->text(), QString::number(interval));
    m_sheet.UndoStack()->redo();
    EXPECT_EQ(Interval()->text(), "42");
    m_sheet.UndoStack()->undo();
    m_sheet.accept();
    m_sheet.CopyOut(m_object);
    EXPECT_EQ(m_object.m_Interval, interval);
}

// A step undone tells the sheet the fields changed (so the advice line
// follows), also for a list, whose index set from code tells nobody.
TEST_F(SheetUndo, UndoneListStepTellsTheFieldsChanged)
{
    m_sheet.Pages()->setCurrentIndex(1);
    QComboBox* list = nullptr;
    for (QComboBox* box : m_sheet.StylePage()->findChildren<QComboBox*>())
        if (!box->isEditable() && box->count() > 1) {
            list = box;
            break;
        }
    ASSERT_NE(list, nullptr);
    // Picks the next entry and wraps at the end: with three entries and index 2 it gives 0. More
    // than one entry guarantees a different index.
    const int other = (list->currentIndex() + 1) % list->count();
    list->setCurrentIndex(other);
    // Qt sends activated only for a choice made by the user, so the test sends it after setting
    // the index.
    emit list->activated(other);
    ASSERT_TRUE(m_sheet.UndoStack()->canUndo());
    // Created after the change, so it counts only what the undo sends.
    QSignalSpy edited(m_sheet.StylePage(), &CQuiltanePage2::FieldsEdited);
    m_sheet.UndoStack()->undo();
    EXPECT_NE(list->currentIndex(), other);
    EXPECT_GE(edited.count(), 1);
}

// The same value typed again is no step.
TEST_F(SheetUndo, UnchangedFieldLeavesNoStep)
{
    QLineEdit* edit = Interval();
    // The signal also comes when a field is left untouched, so it alone must not make a step.
    emit edit->editingFinished();
    EXPECT_FALSE(m_sheet.UndoStack()->canUndo());
}
