/*
 * Checks that a dialog button passed through MakeNonDefault can hold the focus and still leave the
 * dialog's default button as it was. The tests build a real, visible dialog, move the focus, send
 * key presses and then read two traces: how often the changed button was pressed, and whether OK
 * has closed the dialog. Enter must act on the focused button alone, while Enter in the text field
 * must still reach OK.
 */
#include "editor/NonDefaultButton.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {
// A dialog with a text field, a button made non-default and OK, the default.
struct ButtonDialog {
    ButtonDialog()
    {
        auto* layout = new QVBoxLayout(&dialog);
        field = new QLineEdit;
        other = new QPushButton(QStringLiteral("Other"));
        ok = new QPushButton(QStringLiteral("OK"));
        layout->addWidget(field);
        layout->addWidget(other);
        layout->addWidget(ok);
        ok->setDefault(true);
        MakeNonDefault(*other);
        QObject::connect(other, &QPushButton::clicked, [this] { ++otherPressed; });
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // Focus changes need a shown, active window, so the pending events are handled before a
        // test starts.
        QCoreApplication::processEvents();
    }

    QDialog dialog;
    // These pointers do not own the widgets: the layout makes them children of the dialog, which
    // deletes them.
    QLineEdit* field;
    QPushButton* other;
    QPushButton* ok;
    int otherPressed = 0;
};
}  // namespace

TEST(EditorNonDefaultButton, TheFocusLeavesTheDialogsDefaultWhereItIs)
{
    ButtonDialog d;
    EXPECT_FALSE(d.other->autoDefault());
    d.other->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(d.other->hasFocus());
    EXPECT_TRUE(d.ok->isDefault());
    EXPECT_FALSE(d.other->isDefault());
}

TEST(EditorNonDefaultButton, EnterOnTheFocusedButtonPressesItOnceAndNotTheDefault)
{
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
                {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
                {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier}};
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        // A new dialog for each key starts the press count at zero again.
        ButtonDialog d;
        d.other->setFocus();
        QTest::keyClick(d.other, key.key, key.modifiers);
        EXPECT_EQ(d.otherPressed, 1);
        // OK would have accepted and so hidden the dialog; still being visible shows that the key
        // did not reach it as well.
        EXPECT_TRUE(d.dialog.isVisible());
    }
}

TEST(EditorNonDefaultButton, EnterElsewhereStillGoesToTheDefault)
{
    ButtonDialog d;
    d.field->setFocus();
    QTest::keyClick(d.field, Qt::Key_Return);
    EXPECT_EQ(d.otherPressed, 0);
    EXPECT_FALSE(d.dialog.isVisible());
    EXPECT_EQ(d.dialog.result(), QDialog::Accepted);
}

TEST(EditorNonDefaultButton, SpaceStillPressesIt)
{
    ButtonDialog d;
    d.other->setFocus();
    QTest::keyClick(d.other, Qt::Key_Space);
    EXPECT_EQ(d.otherPressed, 1);
    EXPECT_TRUE(d.dialog.isVisible());
}
