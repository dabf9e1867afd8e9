// Controls that follow a dialog's size: the flag arithmetic on its own, then a
// dialog enlarged, shrunk, maximised and restored.
#include "editor/ResizableDialog.h"
#include "editor/ResizableLayout.h"

#include <QLabel>
#include <QPushButton>
#include <QSizeGrip>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {
// One row of the table: the flags and rectangles given to PlaceByFlags and the rectangle it should
// return.
struct PlaceCase {
    const char* name;
    unsigned flags;
    QRect current;  // where the control is now (the initial rectangle is fixed)
    QSize client;   // new client size; the layout starts from 300 x 200
    QRect expected;
    friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
};

// Position 10, 20 and size 100 x 40: the right edge lies at 110 and the bottom edge at 60, from
// which the expected values below are counted.
const QRect kInitial(10, 20, 100, 40);
const QSize kInitialClient(300, 200);
constexpr unsigned R = ResizableLayout::MoveRight, B = ResizableLayout::MoveBottom, L = ResizableLayout::MoveLeft,
                   T = ResizableLayout::MoveTop, P = ResizableLayout::RepaintAfterMove;
}

class EditorResizableLayoutPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(EditorResizableLayoutPlace, MovesTheFlaggedEdges)
{
    const PlaceCase& c = GetParam();
    // The last argument is the growth since the start, not the new size: 350 x 250 against 300 x
    // 200 gives 50 x 50, and 280 x 190 gives -20 x -10.
    EXPECT_EQ(PlaceByFlags(c.flags, kInitial, c.current, c.client - kInitialClient), c.expected);
}

// Moving the right edge alone turns width 100 into 150; moving the left edge shifts x from 10 to
// 60 and keeps the width, even with the right flag set. In UnflaggedEdgesKeepTheCurrentPlace the
// bottom goes from the initial 60 to 110 while the top stays at the current 25, so the height is
// 85. In FlaggedEdgesCountFromTheStart the current width of 400 is ignored: 100 + 20 = 120.
INSTANTIATE_TEST_SUITE_P(Cases, EditorResizableLayoutPlace,
    testing::Values(
        PlaceCase{"NoFlagsStaysWhereItIs", 0, QRect(5, 5, 50, 50), QSize(350, 250), QRect(5, 5, 50, 50)},
        PlaceCase{"RepaintAloneDoesNotMove", P, QRect(5, 5, 50, 50), QSize(350, 250), QRect(5, 5, 50, 50)},
        PlaceCase{"RightStretchesWidth", R, kInitial, QSize(350, 250), QRect(10, 20, 150, 40)},
        PlaceCase{"BottomStretchesHeight", B, kInitial, QSize(350, 250), QRect(10, 20, 100, 90)},
        PlaceCase{"RightAndBottomStretchBoth", R | B, kInitial, QSize(350, 250), QRect(10, 20, 150, 90)},
        PlaceCase{"LeftMovesHorizontally", L, kInitial, QSize(350, 250), QRect(60, 20, 100, 40)},
        PlaceCase{"TopMovesVertically", T, kInitial, QSize(350, 250), QRect(10, 70, 100, 40)},
        PlaceCase{"LeftAndTopFollowTheCorner", L | T | P, kInitial, QSize(350, 250), QRect(60, 70, 100, 40)},
        PlaceCase{"LeftWithRightStillMoves", L | R, kInitial, QSize(350, 250), QRect(60, 20, 100, 40)},
        PlaceCase{"ShrinkingNarrows", R | B, kInitial, QSize(280, 190), QRect(10, 20, 80, 30)},
        // Edges the flags leave alone come from where the control is now, so
        // that a control moved by its dialog keeps that move.
        PlaceCase{"UnflaggedEdgesKeepTheCurrentPlace", B, QRect(30, 25, 60, 10), QSize(350, 250), QRect(30, 25, 60, 85)},
        // The flagged edges always count from the initial rectangle, so
        // repeated resizes do not add up.
        PlaceCase{"FlaggedEdgesCountFromTheStart", R, QRect(10, 20, 400, 40), QSize(320, 200), QRect(10, 20, 120, 40)}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

TEST(EditorResizableLayout, ResetForgetsTheEntriesButNotTheControls)
{
    QWidget dialog;
    auto* control = new QLabel(QStringLiteral("x"), &dialog);
    // Set before Add, which records the control's geometry at that moment as its initial
    // rectangle.
    control->setGeometry(kInitial);
    auto* layout = new ResizableLayout(&dialog);
    layout->Reset(QSize(100, 100));
    layout->Add(control, R);
    ASSERT_EQ(layout->count(), 1);
    EXPECT_EQ(layout->Entries().front().initial, kInitial);
    EXPECT_EQ(layout->itemAt(0)->widget(), control);
    // A second Reset drops the entries and takes a new starting size. The control itself must stay
    // a child of the dialog.
    layout->Reset(QSize(200, 100));
    EXPECT_TRUE(layout->Entries().empty());
    EXPECT_EQ(layout->InitialClientSize(), QSize(200, 100));
    EXPECT_EQ(control->parentWidget(), &dialog);
}

TEST(EditorResizableLayout, AControlTakenDownLeavesTheLayout)
{
    QWidget dialog;
    // The real size matches the one given to Reset below, so the later resize grows the client by
    // exactly 30 x 20.
    dialog.resize(kInitialClient);
    auto* layout = new ResizableLayout(&dialog);
    auto* gone = new QLabel(QStringLiteral("gone"), &dialog);
    auto* kept = new QLabel(QStringLiteral("kept"), &dialog);
    kept->setGeometry(kInitial);
    layout->Reset(kInitialClient);
    layout->Add(gone, R | B);
    layout->Add(kept, L | T);
    // Deleted before the dialog is first shown. An entry left behind would point to a destroyed
    // widget at the next layout pass.
    delete gone;
    ASSERT_EQ(layout->count(), 1);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.resize(kInitialClient + QSize(30, 20));
    // Left and top together shift the whole rectangle, from 10, 20 to 40, 40, with its size
    // unchanged.
    EXPECT_EQ(kept->geometry(), kInitial.translated(30, 20));
}

namespace {
// A dialog laid out like the page picker: a tree that stretches, OK and
// Cancel that move with the bottom-right corner, plus a label that stays.
class PickerLikeDialog : public CResizableDialog {
public:
    explicit PickerLikeDialog(bool withGrip = true)
    {
        // The size and the control rectangles are set before SetupLayout, since they are the
        // starting point from which later resizes are counted.
        resize(320, 240);
        tree = new QTreeWidget(this);
        tree->setGeometry(10, 10, 200, 200);
        ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setGeometry(230, 10, 80, 24);
        cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setGeometry(230, 40, 80, 24);
        label = new QLabel(QStringLiteral("Pages"), this);
        label->setGeometry(230, 80, 80, 20);
        // Called last, when the controls named in DeclaredLayout exist. It runs in this class's
        // own constructor, where the override below is already in effect.
        SetupLayout(withGrip, true, Qt::WindowMaximizeButtonHint);
    }

    // A dialog may set up again, e.g. after rebuilding its controls.
    void SetupAgain() { SetupLayout(true, true, {}); }

    // The label is left out on purpose, so it should stay in place. The null entry and the
    // stranger must be passed over without harm to the other entries.
    std::vector<LayoutDeclaration> DeclaredLayout() const override
    {
        return {{tree, MoveRight | MoveBottom}, {ok, MoveLeft | MoveTop}, {cancel, MoveLeft | MoveTop},
            {nullptr, MoveRight}, {&stranger, MoveRight}};
    }

    QTreeWidget* tree;
    QPushButton* ok;
    QPushButton* cancel;
    QLabel* label;
    // Mutable because DeclaredLayout is const and still has to hand out a non-const pointer to it.
    mutable QWidget stranger;  // not one of the dialog's controls: skipped
};
}

TEST(EditorResizableDialog, EnlargingMovesAndStretchesTheDeclaredControls)
{
    PickerLikeDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_NE(dialog.SizeGrip(), nullptr);
    EXPECT_EQ(dialog.SizeGrip()->geometry().bottomRight(), dialog.rect().bottomRight());
    const QRect strangerBefore = dialog.stranger.geometry();

    // Grows the dialog from 320 x 240 by 50 each way: the tree goes from 200 to 250 in both
    // directions and the OK button from 230, 10 to 280, 60.
    dialog.resize(370, 290);
    EXPECT_EQ(dialog.tree->geometry(), QRect(10, 10, 250, 250));
    EXPECT_EQ(dialog.ok->geometry(), QRect(280, 60, 80, 24));
    EXPECT_EQ(dialog.cancel->geometry(), QRect(280, 90, 80, 24));
    EXPECT_EQ(dialog.label->geometry(), QRect(230, 80, 80, 20));
    EXPECT_EQ(dialog.SizeGrip()->geometry().bottomRight(), dialog.rect().bottomRight());
    EXPECT_EQ(dialog.stranger.geometry(), strangerBefore);

    // Counted from the initial 320 x 240, this is a growth of 10 and not a shrink of 40, so the
    // tree is 210 wide and the OK button sits at 240, 20.
    dialog.resize(330, 250);
    EXPECT_EQ(dialog.tree->geometry(), QRect(10, 10, 210, 210));
    EXPECT_EQ(dialog.ok->geometry(), QRect(240, 20, 80, 24));
}

TEST(EditorResizableDialog, NeverSmallerThanItsInitialSize)
{
    PickerLikeDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.minimumSize(), QSize(320, 240));
    // Qt holds a widget to its minimum size, so the dialog ends at 320 x 240 and the tree keeps
    // its initial rectangle.
    dialog.resize(200, 100);
    EXPECT_EQ(dialog.size(), QSize(320, 240));
    EXPECT_EQ(dialog.tree->geometry(), QRect(10, 10, 200, 200));
}

TEST(EditorResizableDialog, GripHiddenWhileMaximisedAndBackWhenRestored)
{
    PickerLikeDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QSizeGrip* grip = dialog.SizeGrip();
    ASSERT_NE(grip, nullptr);
    // isHidden tells whether the grip itself was hidden, whatever the state of its parent;
    // isVisible would depend on both.
    EXPECT_FALSE(grip->isHidden());
    dialog.setWindowState(Qt::WindowMaximized);
    EXPECT_TRUE(grip->isHidden());
    dialog.setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(grip->isHidden());
}

TEST(EditorResizableDialog, WithoutGripStillResizesAndAddsTheWindowFlags)
{
    // Without a grip SizeGrip returns null, so callers have to check it. The flag and the layout
    // must not depend on the grip.
    PickerLikeDialog dialog(false);
    EXPECT_EQ(dialog.SizeGrip(), nullptr);
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.resize(370, 290);
    EXPECT_EQ(dialog.tree->geometry(), QRect(10, 10, 250, 250));
}

TEST(EditorResizableDialog, SettingUpAgainKeepsOneGripThatStillFollowsTheCorner)
{
    PickerLikeDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.resize(370, 290);
    // Setting up again at 370 x 290 makes that the new starting size and minimum, and the tree's
    // present 250 x 250 its new initial size.
    dialog.SetupAgain();
    // The search covers hidden children too, so the first grip must be reused or removed and not
    // merely hidden.
    EXPECT_EQ(dialog.findChildren<QSizeGrip*>().size(), 1);
    EXPECT_EQ(dialog.minimumSize(), QSize(370, 290));
    dialog.resize(400, 300);
    EXPECT_EQ(dialog.SizeGrip()->geometry().bottomRight(), dialog.rect().bottomRight());
    // 400 x 300 is 30 x 10 more than the new start, so the tree becomes 280 x 260. Keeping the old
    // starting size with the new rectangles would count the first 50 twice.
    EXPECT_EQ(dialog.tree->geometry(), QRect(10, 10, 280, 260));
}
