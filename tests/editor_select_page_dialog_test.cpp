/*
 * Drives a dialog that shows a site's pages and folders as a tree and gives back the page chosen.
 * A test parses a site into the fixture's m_Site, builds the dialog on it, acts on the tree or the
 * buttons, and checks whether the dialog closed, with which result and which item. The site has to
 * be parsed before the dialog that shows it is built. The folder last expanded outlives a dialog
 * through the profile store: it is written on closing and read by the next dialog, so several
 * tests store a value first or open two dialogs in turn. Others resize the dialog and compare its
 * controls with their first positions.
 */
#include "editor/SelectPageDialog.h"

#include "editor/DialogGeometryKeeper.h"
#include "editor/DialogPlacement.h"
#include "editor/TreeIcons.h"
#include "editor_user_store.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QSizeGrip>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {
// Covers what the tree has to sort out: nested folders, an element of another kind, and tags in
// another case. The element "other" is left out together with the page in it, while Folder and
// PAGE count like folder and page, so Blog and Post appear.
const char16_t* const kSite =
    u"<site><page name=\"Home\" url=\"./index.html\"/>"
    u"<folder name=\"Docs\"><page name=\"About\" url=\"./docs/about.html\"/>"
    u"<folder name=\"Inner\"><page name=\"Deep\" url=\"./docs/inner/deep.html\"/></folder></folder>"
    u"<other name=\"Hidden\"><page name=\"Under other\"/></other>"
    u"<Folder name=\"Blog\"><PAGE name=\"Post\" url=\"./blog/post.html\"/></Folder></site>";

class SelectPageDialogTest : public UserStoreTest {
protected:
    void SetUp() override
    {
        // This override replaces the base's set-up, so that has to be called here, before the
        // fixture adds its own.
        UserStoreTest::SetUp();
        m_Site.Parse(kSite);
    }

    static QTreeWidget* Tree(const QDialog& dialog) { return dialog.findChild<QTreeWidget*>(); }
    static QPushButton* Button(const QDialog& dialog, const char* text)
    {
        // The whole caption must match, including an ampersand for a shortcut key; no match gives
        // null.
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == QLatin1String(text))
                return button;
        }
        return nullptr;
    }
    static QTreeWidgetItem* Item(const QDialog& dialog, const char* text)
    {
        // Searches all levels, closed folders included, for the exact text and gives the first
        // match or null. The names a test looks up should therefore differ within its site.
        const QList<QTreeWidgetItem*> found =
            Tree(dialog)->findItems(QLatin1String(text), Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Making an item current also selects it and scrolls to it, which opens the folders above it.
    static void Select(const QDialog& dialog, const char* text) { Tree(dialog)->setCurrentItem(Item(dialog, text)); }
    static QString SelectedText(const QDialog& dialog)
    {
        const QList<QTreeWidgetItem*> selected = Tree(dialog)->selectedItems();
        return selected.isEmpty() ? QString() : selected.first()->text(0);
    }
    // Shown with its window active, as a user sees it.
    static void Show(QDialog& dialog)
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // Handles the events queued by showing and activating, so that focus and layout are
        // settled before a test reads them.
        QCoreApplication::processEvents();
    }
    // No site here has an item named (none), so this default tells a missing entry from a stored
    // name.
    static CString LastExpanded() { return GetProfileString(u"Settings", u"LastExpanded", u"(none)"); }
    // Where control lies in the dialog, however deep in it.
    static QRect InDialog(const QDialog& dialog, const QWidget* control)
    {
        // geometry() counts from the control's own parent; mapTo gives controls at different
        // depths one origin, so their places can be compared.
        return QRect(control->mapTo(&dialog, QPoint(0, 0)), control->size());
    }

    // Dialogs get a pointer to it, so it must outlive them; as a fixture member it goes after the
    // locals of a test.
    CSiteStructure m_Site;
};

QByteArray ReadFile(const QString& path)
{
    // A file that cannot be opened reads as empty.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The texts of item and its subtree, indented by depth.
std::string Subtree(const QTreeWidgetItem* item, int depth = 0)
{
    // Two spaces for each level: About, two levels below the root, comes out with four. The
    // recursion goes as deep as the tree, so this is for small sites.
    std::string text = std::string(std::size_t(depth) * 2, ' ') + item->text(0).toStdString() + "\n";
    for (int i = 0; i < item->childCount(); ++i)
        text += Subtree(item->child(i), depth + 1);
    return text;
}

TEST_F(SelectPageDialogTest, ShowsTheSiteBelowAnExpandedWebSite)
{
    CSelectPageDialog dialog(&m_Site, CString());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Page"));
    QTreeWidget* tree = Tree(dialog);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    // The whole text is compared, so the absence of Hidden and of the page under it is checked as
    // well.
    EXPECT_EQ(Subtree(root), "Web Site\n  Home\n  Docs\n    About\n    Inner\n      Deep\n  Blog\n    Post\n");
    EXPECT_TRUE(root->isExpanded());
    EXPECT_FALSE(Item(dialog, "Docs")->isExpanded());

    // Compared as images, since QPixmap has no comparison by content. Post comes from the
    // upper-case PAGE tag and must look like any other page.
    const auto iconImage = [](const QTreeWidgetItem* item) { return item->icon(0).pixmap(16).toImage(); };
    EXPECT_EQ(iconImage(root), DrawTreeIcon(TreeIcon::House, 16).toImage());
    EXPECT_EQ(iconImage(Item(dialog, "Docs")), DrawTreeIcon(TreeIcon::Folder, 16).toImage());
    EXPECT_EQ(iconImage(Item(dialog, "Post")), DrawTreeIcon(TreeIcon::Page, 16).toImage());
}

TEST_F(SelectPageDialogTest, WithoutASiteOnlyWebSite)
{
    // A null site is allowed, and the page name then finds nothing: the root stands alone, and OK
    // leaves the dialog open because the root is no page.
    CSelectPageDialog dialog(nullptr, u"About");
    ASSERT_EQ(Tree(dialog)->topLevelItemCount(), 1);
    EXPECT_EQ(Subtree(Tree(dialog)->topLevelItem(0)), "Web Site\n");
    Show(dialog);
    Button(dialog, "OK")->click();
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(SelectPageDialogTest, OkClosesOnlyWithAPage)
{
    CSelectPageDialog dialog(&m_Site, CString());
    Show(dialog);
    QPushButton* ok = Button(dialog, "OK");

    // OK with nothing selected has to leave the dialog open too, not just OK on an item of the
    // wrong kind.
    Tree(dialog)->clearSelection();
    ok->click();
    EXPECT_TRUE(dialog.isVisible());
    for (const char* refused : {"Web Site", "Docs", "Inner"}) {
        SCOPED_TRACE(refused);
        Select(dialog, refused);
        ok->click();
        EXPECT_TRUE(dialog.isVisible());
        // A refused OK must not leave the folder behind as the chosen item.
        EXPECT_EQ(dialog.GetSelectedItem(), nullptr);
    }
    Select(dialog, "Deep");
    ok->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_NE(dialog.GetSelectedItem(), nullptr);
    EXPECT_EQ(dialog.GetSelectedItem()->GetValue(u"url"), u"./docs/inner/deep.html");
}

TEST_F(SelectPageDialogTest, CancelGivesNoItem)
{
    // Opened on About, so a page is selected from the start; Cancel must still give null rather
    // than that page.
    CSelectPageDialog dialog(&m_Site, u"About");
    Show(dialog);
    Button(dialog, "Cancel")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.GetSelectedItem(), nullptr);
}

TEST_F(SelectPageDialogTest, OkFollowsTheSelectedItemsKind)
{
    CSelectPageDialog dialog(&m_Site, CString());
    QPushButton* ok = Button(dialog, "OK");
    EXPECT_TRUE(ok->isEnabled());
    // A page enables OK and a folder disables it, while Web Site leaves it as it was. Hence the
    // root comes twice: still disabled after Docs, still enabled after Post.
    const struct {
        const char* select;
        bool enabled;
    } steps[] = {{"Docs", false}, {"Web Site", false}, {"Post", true}, {"Web Site", true}, {"Blog", false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.select);
        Select(dialog, step.select);
        EXPECT_EQ(ok->isEnabled(), step.enabled);
    }
}

TEST_F(SelectPageDialogTest, DoubleClickingAPageClosesWithIt)
{
    CSelectPageDialog dialog(&m_Site, CString());
    Show(dialog);
    QTreeWidget* tree = Tree(dialog);
    const auto doubleClick = [&](const char* text) {
        QTreeWidgetItem* item = Item(dialog, text);
        // Brought into view first, since the clicks go to a point of the viewport and would miss
        // an item outside it.
        tree->scrollToItem(item);
        // A double-click arrives as a click followed by the double-click event.
        const QPoint at = tree->visualItemRect(item).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    };
    // On a folder the double-click opens it and the dialog stays, so the same dialog serves for
    // the page after it.
    doubleClick("Docs");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(Item(dialog, "Docs")->isExpanded());
    doubleClick("Home");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_NE(dialog.GetSelectedItem(), nullptr);
    EXPECT_EQ(dialog.GetSelectedItem()->GetValue(u"name"), u"Home");
}

TEST_F(SelectPageDialogTest, DoubleClickingEmptySpaceActsAsOkOnTheSelection)
{
    CSelectPageDialog dialog(&m_Site, CString());
    Show(dialog);
    QTreeWidget* tree = Tree(dialog);
    // Two pixels above the lower edge. The assertion makes sure that no item reaches that far, or
    // the double-clicks would land on a row.
    const QPoint belowTheItems(tree->viewport()->width() / 2, tree->viewport()->height() - 2);
    ASSERT_EQ(tree->itemAt(belowTheItems), nullptr);
    Select(dialog, "Docs");
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, belowTheItems);
    EXPECT_TRUE(dialog.isVisible());
    // No item is hit, so the outcome hangs on the selection alone: with Docs the dialog stayed
    // open, with Home it closes and gives Home.
    Select(dialog, "Home");
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, belowTheItems);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_NE(dialog.GetSelectedItem(), nullptr);
    EXPECT_EQ(dialog.GetSelectedItem()->GetValue(u"name"), u"Home");
}

TEST_F(SelectPageDialogTest, EnterActsAsOk)
{
    CSelectPageDialog dialog(&m_Site, CString());
    Show(dialog);
    QTreeWidget* tree = Tree(dialog);
    tree->setFocus();
    // A folder first: Enter from the tree is refused just as OK would be, and the dialog is still
    // there for the page.
    Select(dialog, "Blog");
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    Select(dialog, "Post");
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_NE(dialog.GetSelectedItem(), nullptr);
    EXPECT_EQ(dialog.GetSelectedItem()->GetValue(u"url"), u"./blog/post.html");
}

TEST_F(SelectPageDialogTest, OpensOnTheCurrentPageInAnyCase)
{
    // Page names match in any case: "about" finds About. A name without a page, an empty one and
    // the prompt text select nothing.
    const struct {
        const char16_t* pageName;
        const char* selected;
    } cases[] = {{u"about", "About"}, {u"DEEP", "Deep"}, {u"Missing", ""}, {u"", ""},
                 {kChoosePagePrompt, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.pageName).ToUtf8());
        CSelectPageDialog dialog(&m_Site, c.pageName);
        EXPECT_EQ(SelectedText(dialog), QString::fromLatin1(c.selected));
    }
    // The page is shown, below folders that are opened for it.
    CSelectPageDialog dialog(&m_Site, u"deep");
    Show(dialog);
    QTreeWidget* tree = Tree(dialog);
    // Uses contains, not intersects: the row of Deep must be in view whole, which needs both Docs
    // and Inner open and the tree scrolled to it.
    EXPECT_TRUE(tree->viewport()->rect().contains(tree->visualItemRect(Item(dialog, "Deep"))));
}

TEST_F(SelectPageDialogTest, TheLastFolderExpandedIsOpenedAndShownNextTime)
{
    // Enough pages before the folder that it starts out of view.
    CString text = u"<site>";
    // Pages p0 to p59 push Far below the visible part, so that showing it takes a scroll.
    for (int i = 0; i < 60; ++i)
        text += CString::FromUtf8("<page name=\"p" + std::to_string(i) + "\"/>");
    text += u"<folder name=\"Far\"><page name=\"Inside\"/></folder></site>";
    m_Site.Parse(text);
    {
        // This picker goes at the end of its block, before the second is built, so what the second
        // knows of it comes through the store.
        CSelectPageDialog dialog(&m_Site, CString());
        Show(dialog);
        QTreeWidget* tree = Tree(dialog);
        tree->setFocus();
        Select(dialog, "Far");
        QTest::keyClick(tree, Qt::Key_Right);
        ASSERT_TRUE(Item(dialog, "Far")->isExpanded());
        // Kept in memory until the picker closes.
        EXPECT_EQ(LastExpanded(), u"(none)");
        Button(dialog, "Cancel")->click();
        EXPECT_EQ(LastExpanded(), u"Far");
    }
    CSelectPageDialog dialog(&m_Site, kChoosePagePrompt);
    // The stored folder is opened but not selected: the prompt names no page, and the folder does
    // not stand in for one.
    EXPECT_TRUE(SelectedText(dialog).isEmpty());
    QTreeWidgetItem* far = Item(dialog, "Far");
    EXPECT_TRUE(far->isExpanded());
    Show(dialog);
    QTreeWidget* tree = Tree(dialog);
    EXPECT_TRUE(tree->viewport()->rect().intersects(tree->visualItemRect(far)));

    // A current page name takes precedence.
    CSelectPageDialog named(&m_Site, u"p1");
    // p1 exists, so the picker opens on that page and leaves the stored folder closed.
    EXPECT_FALSE(Item(named, "Far")->isExpanded());
}

TEST_F(SelectPageDialogTest, ControlsFollowTheSizeAndTheSizeStaysAtLeastTheFirst)
{
    CSelectPageDialog dialog(&m_Site, CString());
    Show(dialog);
    QTreeWidget* tree = Tree(dialog);
    QPushButton* ok = Button(dialog, "OK");
    QPushButton* cancel = Button(dialog, "Cancel");
    QSizeGrip* grip = dialog.SizeGrip();
    ASSERT_NE(grip, nullptr);
    // Later places are measured against these first ones, so the test needs no pixel values that
    // depend on the style or font.
    const QSize initial = dialog.size();
    const QRect treeAt = tree->geometry(), okAt = InDialog(dialog, ok), cancelAt = InDialog(dialog, cancel);
    EXPECT_EQ(grip->geometry().bottomRight(), dialog.rect().bottomRight());

    dialog.resize(initial + QSize(50, 50));
    // Lets queued layout work finish before the geometry is read.
    QCoreApplication::processEvents();
    ASSERT_EQ(dialog.size(), initial + QSize(50, 50));
    EXPECT_EQ(tree->geometry(), treeAt.adjusted(0, 0, 50, 50));
    EXPECT_EQ(InDialog(dialog, ok), okAt.translated(50, 50));
    EXPECT_EQ(InDialog(dialog, cancel), cancelAt.translated(50, 50));
    EXPECT_EQ(grip->geometry().bottomRight(), dialog.rect().bottomRight());

    // Asks for 40 less than the first size and expects the first size itself, with the controls
    // back in their first places.
    dialog.resize(initial - QSize(40, 40));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.size(), initial);
    EXPECT_EQ(tree->geometry(), treeAt);
    EXPECT_EQ(InDialog(dialog, ok), okAt);

    dialog.showMaximized();
    QCoreApplication::processEvents();
    // The grip goes while the window is maximized and has to come back with the normal size.
    EXPECT_TRUE(grip->isHidden());
    dialog.showNormal();
    QCoreApplication::processEvents();
    EXPECT_FALSE(grip->isHidden());
}

// The picker at a row of sizes, one after another: the tree's right and
// bottom edges follow the corner, OK and Cancel move with it, the grip stays
// in it; the dialog goes no smaller than it opened, in either direction.
TEST_F(SelectPageDialogTest, EachControlFollowsTheCornerByItsFlagsAtEverySize)
{
    CSelectPageDialog dialog(&m_Site, CString());
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    Show(dialog);
    QTreeWidget* tree = Tree(dialog);
    QPushButton* ok = Button(dialog, "OK");
    QPushButton* cancel = Button(dialog, "Cancel");
    const QSize initial = dialog.size();
    // The first size is also the minimum, which is what makes the smaller steps below stop there.
    EXPECT_EQ(dialog.minimumSize(), initial);
    const QRect treeAt = tree->geometry(), okAt = InDialog(dialog, ok), cancelAt = InDialog(dialog, cancel);
    // The tree and the buttons keep their margins to the dialog's edges.
    const int treeRightMargin = initial.width() - (treeAt.x() + treeAt.width());
    // Uses x plus width, because QRect::right() and bottom() lie one pixel short of that sum.
    const int cancelRightMargin = initial.width() - (cancelAt.x() + cancelAt.width());
    const int cancelBottomMargin = initial.height() - (cancelAt.y() + cancelAt.height());

    // Each direction is limited by itself: {-80, 30} gives {0, 30}, since the width stops at the
    // first one while the height still grows.
    const struct {
        const char* name;
        QSize asked;     // added to the first size
        QSize obtained;  // what the dialog then adds to it
    } steps[] = {
        {"larger both ways", {50, 50}, {50, 50}},
        {"only wider", {180, 0}, {180, 0}},
        {"only taller", {0, 140}, {0, 140}},
        {"much larger", {500, 400}, {500, 400}},
        {"back to the first size", {0, 0}, {0, 0}},
        {"narrower stops at the first width", {-80, 30}, {0, 30}},
        {"lower stops at the first height", {60, -70}, {60, 0}},
        {"smaller stops at the first size", {-150, -150}, {0, 0}},
        {"one pixel more", {1, 1}, {1, 1}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Counted from the first size and not from the step before, so the steps do not add up and
        // a new one can go anywhere in the table.
        dialog.resize(initial + step.asked);
        QCoreApplication::processEvents();
        const QSize grown = step.obtained;
        ASSERT_EQ(dialog.size(), initial + grown);
        EXPECT_EQ(tree->geometry(), treeAt.adjusted(0, 0, grown.width(), grown.height()));
        EXPECT_EQ(InDialog(dialog, ok), okAt.translated(grown.width(), grown.height()));
        EXPECT_EQ(InDialog(dialog, cancel), cancelAt.translated(grown.width(), grown.height()));
        EXPECT_EQ(dialog.width() - (tree->x() + tree->width()), treeRightMargin);
        const QRect cancelNow = InDialog(dialog, cancel);
        EXPECT_EQ(dialog.width() - (cancelNow.x() + cancelNow.width()), cancelRightMargin);
        EXPECT_EQ(dialog.height() - (cancelNow.y() + cancelNow.height()), cancelBottomMargin);
        ASSERT_NE(dialog.SizeGrip(), nullptr);
        EXPECT_EQ(dialog.SizeGrip()->geometry().bottomRight(), dialog.rect().bottomRight());
        EXPECT_FALSE(dialog.SizeGrip()->isHidden());
    }
}

// Reopened at the size it was closed at, larger or smaller than it first
// opens, the picker places its controls for the size it takes, and takes no
// size below the first.
TEST_F(SelectPageDialogTest, ReopenedAtAStoredSizeTheControlsFollowIt)
{
    QSize initial;
    QRect treeAt, cancelAt;
    {
        // Gives the size and places that the cases are measured against. It is gone before they
        // write their placement, so nothing it stores on closing can replace theirs.
        CSelectPageDialog first(&m_Site, CString());
        Show(first);
        initial = first.size();
        treeAt = Tree(first)->geometry();
        cancelAt = InDialog(first, Button(first, "Cancel"));
    }
    const struct {
        const char* name;
        QSize stored;  // added to the first size
        QSize taken;
    } cases[] = {{"larger", {120, 80}, {120, 80}}, {"narrower, taller", {-50, 40}, {0, 40}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Twenty pixels inside the screen's free area, so that the stored place lies on the
        // screen.
        const QPoint at = QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(20, 20);
        // Written before the picker is built, and again for each case, so that the size of the
        // previous picker does not carry over. The stored {-50, 40} comes back as {0, 40}: the
        // first width holds, the greater height is taken.
        ASSERT_TRUE(WriteProfileString(u"Settings", kSelectPagePlacement, WritePlacement(QRect(at, initial + c.stored))));
        CSelectPageDialog dialog(&m_Site, CString());
        Show(dialog);
        ASSERT_EQ(dialog.size(), initial + c.taken);
        EXPECT_EQ(Tree(dialog)->geometry(), treeAt.adjusted(0, 0, c.taken.width(), c.taken.height()));
        EXPECT_EQ(InDialog(dialog, Button(dialog, "Cancel")), cancelAt.translated(c.taken.width(), c.taken.height()));
        ASSERT_NE(dialog.SizeGrip(), nullptr);
        EXPECT_EQ(dialog.SizeGrip()->geometry().bottomRight(), dialog.rect().bottomRight());
    }
}

// OK left of Cancel on one line below the tree, and OK the default button
// whichever of them has the focus.
TEST_F(SelectPageDialogTest, OkBesideCancelBelowTheTreeAndOkTheDefault)
{
    CSelectPageDialog dialog(&m_Site, CString());
    Show(dialog);
    QPushButton* ok = Button(dialog, "OK");
    QPushButton* cancel = Button(dialog, "Cancel");
    const QRect okAt = InDialog(dialog, ok), cancelAt = InDialog(dialog, cancel);
    EXPECT_LT(okAt.x() + okAt.width(), cancelAt.x());
    EXPECT_EQ(okAt.y(), cancelAt.y());
    EXPECT_GT(okAt.y(), Tree(dialog)->geometry().bottom());
    // In a Qt dialog an auto-default push button takes over as the default when it gets the focus.
    // Cancel must not do so, which is why it is focused as well as OK.
    for (QPushButton* focused : {cancel, ok}) {
        SCOPED_TRACE(focused->text().toStdString());
        focused->setFocus();
        QCoreApplication::processEvents();
        EXPECT_TRUE(ok->isDefault());
        EXPECT_FALSE(cancel->isDefault());
    }
}

// Enter presses the focused button; from the tree it is OK.
TEST_F(SelectPageDialogTest, EnterPressesTheFocusedButtonOrElseOk)
{
    // Cancel is the telling case: OK remains the default button, yet Enter has to press the
    // focused Cancel and reject.
    const struct {
        const char* focused;  // a button's caption, or "" for the tree
        QDialog::DialogCode result;
    } cases[] = {{"", QDialog::Accepted}, {"OK", QDialog::Accepted}, {"Cancel", QDialog::Rejected}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focused);
        // Enter closes the dialog, so each case needs its own. It opens on About, which gives OK a
        // page to accept.
        CSelectPageDialog dialog(&m_Site, u"About");
        Show(dialog);
        QWidget* focused = *c.focused ? static_cast<QWidget*>(Button(dialog, c.focused)) : Tree(dialog);
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), c.result);
    }
}
}

TEST_F(SelectPageDialogTest, FoldersOpenedToShowAnItemAreNotRememberedAsExpanded)
{
    // Inner lies in Docs: showing it, or the page Deep inside it, opens Docs,
    // which the user did not expand.
    const struct {
        const char16_t* pageName;
        const char* shown;
    } cases[] = {{kChoosePagePrompt, "Inner"}, {u"Deep", "Deep"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.pageName).ToUtf8());
        // Stored again for each case. With the prompt, the stored Inner is the item shown; with
        // Deep, the page name decides. Both open Docs on the way.
        WriteProfileString(u"Settings", u"LastExpanded", u"Inner");
        CSelectPageDialog dialog(&m_Site, c.pageName);
        Show(dialog);
        QTreeWidget* tree = Tree(dialog);
        EXPECT_TRUE(Item(dialog, "Docs")->isExpanded());
        EXPECT_TRUE(tree->viewport()->rect().intersects(tree->visualItemRect(Item(dialog, c.shown))));
        EXPECT_EQ(LastExpanded(), u"Inner");
    }
}

namespace {
// Docs and Inner are folders; "With items" is a page that holds a page.
const char16_t* const kExpandSite =
    u"<site><folder name=\"Docs\"><folder name=\"Inner\"><page name=\"Deep\"/></folder></folder>"
    u"<page name=\"With items\"><page name=\"Child\"/></page>"
    u"<folder name=\"Blog\"><page name=\"Post\" url=\"./post.html\"/></folder></site>";

// The ways out of the picker: the Cancel button, the Escape key, and OK with a page selected.
// Whichever is used, the folder last expanded has to be stored.
enum class Closing { Cancel, Escape, OkOnPage };

struct ExpandCase {
    const char* name;
    const char16_t* storedBefore;  // null: nothing stored
    // Opened in this order, so the last folder or root among them is the one to be stored.
    std::vector<const char*> expanded;
    Closing closing;
    const char16_t* storedAfter;   // "(none)": nothing stored
    friend void PrintTo(const ExpandCase& c, std::ostream* os) { *os << c.name; }
};

// The base fixture is a testing::Test already, so WithParamInterface adds the parameter alone;
// TestWithParam would bring in a second Test.
class SelectPageExpansion : public SelectPageDialogTest, public ::testing::WithParamInterface<ExpandCase> {};

TEST_P(SelectPageExpansion, OnlyAFolderOrTheRootIsStoredAndOnlyWhenThePickerCloses)
{
    const ExpandCase& c = GetParam();
    // Written before the picker is built, since that is when it opens the stored folder. Null
    // leaves the entry unset.
    if (c.storedBefore) {
        ASSERT_TRUE(WriteProfileString(u"Settings", u"LastExpanded", c.storedBefore));
    }
    m_Site.Parse(kExpandSite);
    CSelectPageDialog dialog(&m_Site, CString());
    Show(dialog);
    QTreeWidget* tree = Tree(dialog);
    tree->setFocus();
    for (const char* text : c.expanded) {
        QTreeWidgetItem* item = Item(dialog, text);
        ASSERT_NE(item, nullptr) << text;
        // The root is open already: the user closes it first.
        if (item->isExpanded())
            item->setExpanded(false);
        // The key acts on the current item of the focused tree. On an item already open, Right
        // would move on to its first child instead of expanding, hence the closing above.
        tree->setCurrentItem(item);
        QTest::keyClick(tree, Qt::Key_Right);
        ASSERT_TRUE(item->isExpanded()) << text;
    }
    const QByteArray before = QFile::exists(StoreFile()) ? ReadFile(StoreFile()) : QByteArray();
    // Still the old entry, although folders have been opened by now: the new name waits for the
    // close below.
    EXPECT_EQ(LastExpanded(), c.storedBefore ? c.storedBefore : u"(none)");

    switch (c.closing) {
    case Closing::Cancel:
        Button(dialog, "Cancel")->click();
        break;
    case Closing::Escape:
        QTest::keyClick(tree, Qt::Key_Escape);
        break;
    case Closing::OkOnPage:
        // A page at the top: selecting one further down would open its folder.
        Select(dialog, "With items");
        Button(dialog, "OK")->click();
        break;
    }
    ASSERT_FALSE(dialog.isVisible());
    EXPECT_EQ(LastExpanded(), c.storedAfter);
    // A string_view on one side makes this compare the texts and not the pointers. LastOfSeveral
    // gets here too: it opens folders, but Blog is the entry before and after.
    if (c.expanded.empty() || c.storedAfter == std::u16string_view(c.storedBefore ? c.storedBefore : u"(none)")) {
        // Nothing new to remember: the file was not touched for it.
        const QByteArray after = QFile::exists(StoreFile()) ? ReadFile(StoreFile()) : QByteArray();
        EXPECT_EQ(after.contains("LastExpanded"), before.contains("LastExpanded"));
    }
}

// Pages do not count: in PageAfterAFolder the page is opened last, and Blog is still stored. In
// LastOfSeveral Blog is open from the start because it was stored; the test closes and opens it
// again after Docs and Inner. In NothingExpanded the picker itself opens Docs to show Inner, and
// the entry stays Inner.
INSTANTIATE_TEST_SUITE_P(
    Expansions, SelectPageExpansion,
    ::testing::Values(ExpandCase{"Folder", nullptr, {"Docs"}, Closing::Cancel, u"Docs"},
                      ExpandCase{"LastOfSeveral", u"Blog", {"Docs", "Inner", "Blog"}, Closing::Escape, u"Blog"},
                      ExpandCase{"NestedFolder", nullptr, {"Docs", "Inner"}, Closing::OkOnPage, u"Inner"},
                      ExpandCase{"PageWithItemsIsNot", nullptr, {"With items"}, Closing::Cancel, u"(none)"},
                      ExpandCase{"PageAfterAFolder", nullptr, {"Blog", "With items"}, Closing::Cancel, u"Blog"},
                      ExpandCase{"PageKeepsTheStoredFolder", u"Inner", {"With items"}, Closing::Escape, u"Inner"},
                      ExpandCase{"Root", u"Docs", {"Web Site"}, Closing::Cancel, u"Web Site"},
                      ExpandCase{"NothingExpanded", u"Inner", {}, Closing::OkOnPage, u"Inner"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectPageDialogTest, AStoredPageNameOpensNoPage)
{
    // Written by earlier versions, which remembered any item expanded.
    ASSERT_TRUE(WriteProfileString(u"Settings", u"LastExpanded", u"With items"));
    m_Site.Parse(kExpandSite);
    CSelectPageDialog dialog(&m_Site, CString());
    // The entry matches an item that could be opened, as it holds Child. It is a page, though, so
    // it is passed over.
    EXPECT_FALSE(Item(dialog, "With items")->isExpanded());
}

TEST_F(SelectPageDialogTest, ASiteNestedDeeperThanTheCallStackClosesAndGoes)
{
    // Deep enough that a function calling itself once for each level would exhaust an ordinary
    // call stack. Reading the site, filling the tree, closing the dialog and destroying it must
    // all do without such recursion.
    constexpr int kDepth = 150000;
    std::u16string text = u"<site>";
    for (int i = 0; i < kDepth; ++i)
        text += u"<folder name=\"f\">";
    text += u"<page name=\"Bottom\" url=\"./bottom.html\"/></site>";
    m_Site.Parse(CString(text));
    {
        // Held by pointer so that the dialog and its tree are destroyed at a set line, before the
        // next picker is built.
        auto dialog = std::make_unique<CSelectPageDialog>(&m_Site, CString());
        Show(*dialog);
        Button(*dialog, "Cancel")->click();
        dialog.reset();
    }
    // The site is read again whole for the next picker.
    CSelectPageDialog again(&m_Site, u"Bottom");
    // Bottom lies below all 150000 folders, so the search for the current page has to manage that
    // depth as well.
    EXPECT_EQ(SelectedText(again), QStringLiteral("Bottom"));
}
}
