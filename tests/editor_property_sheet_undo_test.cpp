// Every change in the sheet can be undone and redone with Ctrl+Z and
// Ctrl+Shift+Z until OK or Cancel; OK stores the state the steps left.
#include "core/CorvaneExtension.h"
#include "editor/PropertySheet.h"
#include "editor/SlidesPage.h"
#include "editor/StylePage.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace {
class SheetUndo : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_sheet.CopyIn(m_object);
        m_sheet.show();
        m_sheet.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_sheet));
    }
    int Rows() const { return m_sheet.findChild<QTreeWidget*>("slideList")->topLevelItemCount(); }
    void Key(Qt::KeyboardModifiers modifiers)
    {
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &m_sheet;
        QTest::keyClick(focus, Qt::Key_Z, modifiers);
    }
    void Click(const char* name) { m_sheet.findChild<QPushButton*>(QString::fromLatin1(name))->click(); }
    QLineEdit* Interval()
    {
        m_sheet.Pages()->setCurrentIndex(1);
        return m_sheet.StylePage()->findChild<QAbstractSpinBox*>()->findChild<QLineEdit*>();
    }

    CCorvaneExtension m_object;
    CQuiltaneSheet m_sheet;
};
}  // namespace

TEST_F(SheetUndo, SlideChangesAreUndoneAndRedoneWithTheKeys)
{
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
    Key(Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Rows(), 6);
    // OK stores what the steps left.
    m_sheet.accept();
    m_sheet.CopyOut(m_object);
    EXPECT_EQ(m_object.m_Slides.GetSize(), 6);
}

TEST_F(SheetUndo, MovesThatChangeNothingLeaveNoStep)
{
    Click("moveSlideUpButton");  // nothing selected
    Click("removeSlideButton");
    EXPECT_FALSE(m_sheet.UndoStack()->canUndo());
}

TEST_F(SheetUndo, StyleFieldChangesAreSteps)
{
    const int interval = m_object.m_Interval;
    QLineEdit* edit = Interval();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "42");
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

// The same value typed again is no step.
TEST_F(SheetUndo, UnchangedFieldLeavesNoStep)
{
    QLineEdit* edit = Interval();
    emit edit->editingFinished();
    EXPECT_FALSE(m_sheet.UndoStack()->canUndo());
}
