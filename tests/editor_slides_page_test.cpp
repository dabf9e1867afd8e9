/*
 * Drives the slides page through its real widgets and compares the list on screen with the slides
 * the page holds. The page copies its slides into rows when it is shown, the buttons change only
 * those rows, and Confirm() writes them back, so tests check the stored slides before and after
 * that call. In most tests the slide editor is replaced by a hook that records what it was given
 * and returns a scripted answer. The last test uses the real dialog and operates it from a timer
 * while it is open. Widgets are found by object name.
 */
#include "editor/SlidesPage.h"

#include "core/SiteStructure.h"
#include "editor/EditorQuestions.h"
#include "editor/LayoutDialog.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {
// The slides page with its slide editor answered by the test, for as long
// as the page lives.
class ScriptedSlidesPage : public CQuiltanePage1, public CEditorQuestions {
public:
    // Registers this page as the one that answers editor questions and remembers who did before.
    // The destructor puts that one back, so pages that overlap in lifetime must end in reverse
    // order of creation, as local objects do.
    ScriptedSlidesPage() : m_Previous(SetEditorQuestions(this)) {}
    ~ScriptedSlidesPage() override { SetEditorQuestions(m_Previous); }

    // Left empty, it stands for a cancelled editor. Otherwise it receives the values the editor
    // was opened with and returns the edited ones.
    std::function<std::optional<CSlideEditorValues>(const CSlideEditorValues&)> m_Answer;
    // Has one entry per opening, cancelled ones included, so its size tells how often the editor
    // was opened. The two lists below grow in step with it.
    std::vector<CSlideEditorValues> m_Opened;
    std::vector<CSiteStructure*> m_Sites;

    std::vector<CThumbnailCache*> m_Caches;

    std::optional<CSlideEditorValues> EditSlide(QWidget*, CSiteStructure* site, const CSlideEditorValues& values,
                                                CThumbnailCache* thumbnails) override
    {
        // Recorded before the answer is computed, so a test sees what the page passed in and not
        // what the answer made of it.
        m_Opened.push_back(values);
        m_Sites.push_back(site);
        m_Caches.push_back(thumbnails);
        return m_Answer ? m_Answer(values) : std::nullopt;
    }

private:
    CEditorQuestions* m_Previous;
};

// The description is derived from the title ("B" gives "about B"). Link, target and image are the
// same for all slides, and the "|kept" part shows whether an image entry passes through the page
// whole.
CLayoutItem Slide(std::int32_t layout, const char16_t* title)
{
    CLayoutItem slide;
    slide.m_Layout = layout;
    slide.m_Title = title;
    slide.m_Description = std::u16string(u"about ") + title;
    slide.m_Url = u"./about.html";
    slide.m_Target = u"_blank";
    slide.m_Images.Add(u"/photos/a.jpg|kept");
    return slide;
}

class EditorSlidesPage : public ::testing::Test {
protected:
    void Show(std::initializer_list<CLayoutItem> slides)
    {
        // The page is already constructed at this point, so the slides and the site have to be in
        // place before show(), which is when the rows appear.
        for (const CLayoutItem& slide : slides)
            m_Page.m_Slides.Add(slide);
        m_Page.m_SiteStructure = &m_Site;
        m_Page.show();
    }

    QTreeWidget* List() const { return m_Page.findChild<QTreeWidget*>("slideList"); }

    // click() runs the connected code before it returns, including a scripted editor, so results
    // can be checked on the next line.
    void Click(const char* button) const { m_Page.findChild<QPushButton*>(button)->click(); }

    void Select(std::initializer_list<int> rows) const
    {
        // Clears first because setSelected() adds to the selection. Each row must exist, as
        // topLevelItem() returns null for an index outside the list.
        List()->clearSelection();
        for (int row : rows)
            List()->topLevelItem(row)->setSelected(true);
    }

    // The rows' column texts, "layout/title" each.
    std::vector<std::string> Rows() const
    {
        // Reads the widget, where hidden columns still hold their text. Titles() reads a slide
        // list instead, and comparing the two shows what has not been confirmed yet.
        std::vector<std::string> rows;
        for (int i = 0; i < List()->topLevelItemCount(); ++i)
            rows.push_back((List()->topLevelItem(i)->text(0) + "/" + List()->topLevelItem(i)->text(1)).toStdString());
        return rows;
    }

    std::vector<std::string> Titles(const CLayoutList& slides) const
    {
        std::vector<std::string> titles;
        for (const CLayoutItem& slide : slides)
            titles.push_back(slide.m_Title.ToUtf8());
        return titles;
    }

    std::vector<int> SelectedRows() const
    {
        std::vector<int> rows;
        for (int i = 0; i < List()->topLevelItemCount(); ++i)
            if (List()->topLevelItem(i)->isSelected())
                rows.push_back(i);
        return rows;
    }

    // Declared before the page, so it is destroyed after it: the page keeps a plain pointer to
    // this site.
    CSiteStructure m_Site;
    ScriptedSlidesPage m_Page;
};

using Texts = std::vector<std::string>;
using Indexes = std::vector<int>;

TEST_F(EditorSlidesPage, ListShowsTheLayoutNamesAndHoldsTitleAndDescription)
{
    Show({Slide(LayoutGrid, u"A"), Slide(LayoutMagazine5, u"B"), Slide(LayoutStars, u"C")});
    EXPECT_EQ(Rows(), (Texts{"grid/A", "magazine 5/B", "stars/C"}));
    EXPECT_EQ(List()->topLevelItem(1)->text(2), "about B");
    EXPECT_EQ(List()->headerItem()->text(0), "Layout");
    EXPECT_EQ(List()->headerItem()->text(1), "Title");
    EXPECT_EQ(List()->headerItem()->text(2), "Description");
    // Only the layout name is visible, but title and description stay in the items, which is how
    // the other tests can tell rows with equal layouts apart.
    EXPECT_FALSE(List()->isColumnHidden(0));
    EXPECT_TRUE(List()->isColumnHidden(1));
    EXPECT_TRUE(List()->isColumnHidden(2));
    // The row order is the slide order that Confirm() stores, so neither a header click nor
    // sorting may change it.
    EXPECT_FALSE(List()->header()->sectionsClickable());
    EXPECT_FALSE(List()->isSortingEnabled());
    EXPECT_EQ(List()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(List()->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_TRUE(SelectedRows().empty());
}

TEST_F(EditorSlidesPage, ButtonsHaveTheirCaptionsAndAreAlwaysEnabled)
{
    Show({});
    // The "&" marks the keyboard shortcut letter and is part of what text() returns, so it belongs
    // in the expected captions.
    const std::pair<const char*, const char*> captions[] = {
        {"addSlideButton", "&Add..."},     {"editSlideButton", "&Edit..."},
        {"removeSlideButton", "&Remove"},  {"removeAllSlidesButton", "Re&move All"},
        {"moveSlideUpButton", "Move &Up"}, {"moveSlideDownButton", "Move &Down"},
    };
    for (const auto& [name, caption] : captions) {
        auto* button = m_Page.findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->text(), caption);
        EXPECT_TRUE(button->isEnabled()) << name;
    }
}

TEST_F(EditorSlidesPage, EmptyListStaysEmptyWhateverIsPressed)
{
    Show({});
    // With nothing selected these buttons stay enabled but do nothing. Edit in particular must not
    // open the editor.
    for (const char* button : {"editSlideButton", "removeSlideButton", "moveSlideUpButton", "moveSlideDownButton"})
        Click(button);
    EXPECT_TRUE(m_Page.m_Opened.empty());
    EXPECT_TRUE(m_Page.Confirm());
    EXPECT_EQ(m_Page.m_Slides.GetSize(), 0);
}

TEST_F(EditorSlidesPage, PageNeverShownKeepsItsSlides)
{
    // Without show() there are no rows. Confirm() must then leave the slides alone and not
    // overwrite them with an empty list.
    m_Page.m_Slides.Add(Slide(LayoutGrid, u"A"));
    EXPECT_TRUE(m_Page.Confirm());
    ASSERT_EQ(m_Page.m_Slides.GetSize(), 1);
    EXPECT_EQ(m_Page.m_Slides[0].m_Title.ToUtf8(), "A");
}

TEST_F(EditorSlidesPage, AddOpensANewGridAndAppendsWhateverIsSelected)
{
    Show({Slide(LayoutGrid, u"A"), Slide(LayoutRows, u"B")});
    Select({0});
    // Returns the values unchanged, as if the editor had been accepted without an edit.
    m_Page.m_Answer = [](const CSlideEditorValues& values) { return values; };
    Click("addSlideButton");
    ASSERT_EQ(m_Page.m_Opened.size(), 1u);
    // A reference into a vector: it must not be used after the next click, which adds another
    // entry and may move the storage.
    const CSlideEditorValues& opened = m_Page.m_Opened[0];
    // The editor is given the page's site, and the page's thumbnails.
    EXPECT_EQ(m_Page.m_Sites, std::vector<CSiteStructure*>{&m_Site});
    ASSERT_EQ(m_Page.m_Caches.size(), 1u);
    EXPECT_NE(m_Page.m_Caches[0], nullptr);
    EXPECT_EQ(opened.m_Slide.m_Layout, LayoutGrid);
    EXPECT_EQ(opened.m_Slide.m_Columns, 3);
    EXPECT_EQ(opened.m_Slide.m_Rows, 3);
    EXPECT_EQ(opened.m_Slide.m_Spacing, 0);
    EXPECT_EQ(opened.m_LinkKind, LinkKind::ProjectPage);
    EXPECT_TRUE(opened.m_Slide.m_Title.IsEmpty() && opened.m_Slide.m_Url.IsEmpty() && opened.m_Slide.m_Images.IsEmpty());
    // The new slide goes to the end although row 0 is selected, and that selection stays. "grid/"
    // is the new row with its empty title.
    EXPECT_EQ(Rows(), (Texts{"grid/A", "rows/B", "grid/"}));
    EXPECT_EQ(SelectedRows(), Indexes{0});

    m_Page.m_Answer = [](const CSlideEditorValues& values) {
        CSlideEditorValues edited = values;
        edited.m_Slide.m_Layout = LayoutCollage;
        edited.m_Slide.m_Title = u"New";
        edited.m_Slide.m_Images.Add(u"/new.png");
        return edited;
    };
    Click("addSlideButton");
    // The third click is a cancelled editor and must add nothing, so there are four rows and not
    // five.
    m_Page.m_Answer = nullptr;
    Click("addSlideButton");
    EXPECT_EQ(Rows(), (Texts{"grid/A", "rows/B", "grid/", "collage/New"}));

    ASSERT_TRUE(m_Page.Confirm());
    ASSERT_EQ(m_Page.m_Slides.GetSize(), 4);
    EXPECT_EQ(m_Page.m_Slides[2].m_Spacing, 0);
    EXPECT_EQ(m_Page.m_Slides[3].m_Layout, LayoutCollage);
    EXPECT_EQ(m_Page.m_Slides[3].m_Images.GetSize(), 1);
}

TEST_F(EditorSlidesPage, EditOpensTheFirstSelectedSlideAndUpdatesItsRow)
{
    Show({Slide(LayoutGrid, u"A"), Slide(LayoutColumns, u"B"), Slide(LayoutRows, u"C")});
    // Two rows are selected, but only the upper one, B, is opened and changed. Both are still
    // selected afterwards.
    Select({1, 2});
    m_Page.m_Answer = [](const CSlideEditorValues& values) {
        CSlideEditorValues edited = values;
        edited.m_Slide.m_Layout = LayoutMagazine5;
        edited.m_Slide.m_Title = u"B2";
        edited.m_Slide.m_Description = u"changed";
        return edited;
    };
    Click("editSlideButton");
    ASSERT_EQ(m_Page.m_Opened.size(), 1u);
    const CSlideEditorValues& opened = m_Page.m_Opened[0];
    EXPECT_EQ(opened.m_Slide.m_Layout, LayoutColumns);
    EXPECT_EQ(opened.m_Slide.m_Title.ToUtf8(), "B");
    EXPECT_EQ(opened.m_Slide.m_Description.ToUtf8(), "about B");
    EXPECT_EQ(opened.m_Slide.m_Url.ToUtf8(), "./about.html");
    EXPECT_EQ(opened.m_Slide.m_Target.ToUtf8(), "_blank");
    // The editor gets the whole image entry, including the part after "|", so an edit that leaves
    // the images alone loses nothing.
    EXPECT_EQ(opened.m_Slide.m_Images[0].ToUtf8(), "/photos/a.jpg|kept");
    EXPECT_EQ(Rows(), (Texts{"grid/A", "magazine 5/B2", "rows/C"}));
    EXPECT_EQ(List()->topLevelItem(1)->text(2), "changed");
    EXPECT_EQ(SelectedRows(), (Indexes{1, 2}));

    // A cancelled edit leaves the row as it was.
    m_Page.m_Answer = nullptr;
    Select({0});
    Click("editSlideButton");
    EXPECT_EQ(Rows(), (Texts{"grid/A", "magazine 5/B2", "rows/C"}));

    ASSERT_TRUE(m_Page.Confirm());
    EXPECT_EQ(m_Page.m_Slides[1].m_Layout, LayoutMagazine5);
    EXPECT_EQ(m_Page.m_Slides[1].m_Description.ToUtf8(), "changed");
    // The answer did not touch the address, so it has to come through the edit unchanged.
    EXPECT_EQ(m_Page.m_Slides[1].m_Url.ToUtf8(), "./about.html");
}

TEST_F(EditorSlidesPage, DoubleClickIsEditAlsoOnEmptySpace)
{
    Show({Slide(LayoutGrid, u"A"), Slide(LayoutRows, u"B")});
    // The window has to be on screen first, since the positions below come from the laid-out list.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_Page));
    // visualItemRect() is in viewport coordinates, which is why the mouse events are sent to the
    // viewport and not to the list.
    const QPoint onSecond = List()->visualItemRect(List()->topLevelItem(1)).center();
    // The plain click selects the row before the double click on it. Together they must open the
    // editor once.
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, onSecond);
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, onSecond);
    ASSERT_EQ(m_Page.m_Opened.size(), 1u);
    EXPECT_EQ(m_Page.m_Opened[0].m_Slide.m_Title.ToUtf8(), "B");

    // Below the rows, with a row still selected.
    const QPoint below(5, List()->viewport()->height() - 3);
    // Makes sure the point really is below the last row; otherwise the double click would test a
    // row again.
    ASSERT_EQ(List()->itemAt(below), nullptr);
    // Row 0 is selected but not under the mouse, so opening A shows that the double click edits
    // the selected slide wherever it lands.
    Select({0});
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, below);
    ASSERT_EQ(m_Page.m_Opened.size(), 2u);
    EXPECT_EQ(m_Page.m_Opened[1].m_Slide.m_Title.ToUtf8(), "A");
}

TEST_F(EditorSlidesPage, RemoveDeletesEverySelectedRow)
{
    Show({Slide(LayoutGrid, u"A"), Slide(LayoutGrid, u"B"), Slide(LayoutGrid, u"C"), Slide(LayoutGrid, u"D")});
    Select({});
    Click("removeSlideButton");
    EXPECT_EQ(Rows().size(), 4u);
    // Rows on both sides of B are removed in one go, which fails if indexes are not adjusted as
    // rows disappear.
    Select({0, 2, 3});
    Click("removeSlideButton");
    EXPECT_EQ(Rows(), Texts{"grid/B"});
    Click("removeAllSlidesButton");
    EXPECT_TRUE(Rows().empty());
    // Only the rows changed so far.
    EXPECT_EQ(m_Page.m_Slides.GetSize(), 4);
    ASSERT_TRUE(m_Page.Confirm());
    EXPECT_EQ(m_Page.m_Slides.GetSize(), 0);
}

// Selection and titles are given for three slides A, B and C. When nothing moves, current is -1
// and the current row is not checked.
struct MoveCase {
    const char* name;
    std::vector<int> selected;
    const char* button;
    std::vector<std::string> titles;
    std::vector<int> selectedAfter;
    int current;   // -1: not checked
};

TEST_F(EditorSlidesPage, MovesAndTheirEnds)
{
    const MoveCase cases[] = {
        {"UpFromTheMiddle", {2}, "moveSlideUpButton", {"A", "C", "B"}, {1}, 1},
        {"DownFromTheTop", {0}, "moveSlideDownButton", {"B", "A", "C"}, {1}, 1},
        {"UpTheFirstOfSeveral", {1, 2}, "moveSlideUpButton", {"B", "A", "C"}, {0, 2}, 0},
        {"UpAtTheTop", {0}, "moveSlideUpButton", {"A", "B", "C"}, {0}, -1},
        {"DownAtTheBottom", {2}, "moveSlideDownButton", {"A", "B", "C"}, {2}, -1},
        {"DownWithoutSelection", {}, "moveSlideDownButton", {"A", "B", "C"}, {}, -1},
        {"UpWithoutSelection", {}, "moveSlideUpButton", {"A", "B", "C"}, {}, -1},
    };
    for (const MoveCase& c : cases) {
        // Each case gets a new page, so no order or selection carries over. It takes over the
        // editor hook from the fixture's page and hands it back at the end of the pass. No site is
        // set, since moving opens no editor.
        ScriptedSlidesPage page;
        for (const char16_t* title : {u"A", u"B", u"C"})
            page.m_Slides.Add(Slide(LayoutGrid, title));
        page.show();
        auto* list = page.findChild<QTreeWidget*>("slideList");
        for (int row : c.selected)
            list->topLevelItem(row)->setSelected(true);
        page.findChild<QPushButton*>(c.button)->click();
        std::vector<std::string> titles;
        std::vector<int> selected;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            titles.push_back(list->topLevelItem(i)->text(1).toStdString());
            if (list->topLevelItem(i)->isSelected())
                selected.push_back(i);
        }
        EXPECT_EQ(titles, c.titles) << c.name;
        EXPECT_EQ(selected, c.selectedAfter) << c.name;
        // After a move the current row must follow the moved slide, so that keyboard use continues
        // from there: C moved up from row 2 has to be current at row 1.
        if (c.current >= 0) {
            EXPECT_EQ(list->currentIndex().row(), c.current) << c.name;
        }
    }
}

TEST_F(EditorSlidesPage, ReorderedSlidesAreStoredOnlyWhenConfirmed)
{
    Show({Slide(LayoutGrid, u"A"), Slide(LayoutRows, u"B"), Slide(LayoutStars, u"C")});
    Select({2});
    // The second click works without selecting again because the selection travels with the slide:
    // C goes from row 2 to 1 and then to 0.
    Click("moveSlideUpButton");
    Click("moveSlideUpButton");
    EXPECT_EQ(Rows(), (Texts{"stars/C", "grid/A", "rows/B"}));
    // A cancelled sheet never confirms: the working list is as it came.
    EXPECT_EQ(Titles(m_Page.m_Slides), (std::vector<std::string>{"A", "B", "C"}));
    ASSERT_TRUE(m_Page.Confirm());
    EXPECT_EQ(Titles(m_Page.m_Slides), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(m_Page.m_Slides[0].m_Images[0].ToUtf8(), "/photos/a.jpg|kept");
}

// The page's own slide editor: the real dialog, answered when it is up.
TEST(EditorSlidesPageWithEditor, AddRunsTheSlideEditorAndEscapeLeavesTheSlide)
{
    CSiteStructure site;
    CQuiltanePage1 page;
    // The plain page, without the scripted answers, so the button opens the real dialog.
    page.m_SiteStructure = &site;
    page.m_Slides.Add(Slide(LayoutRows, u"A"));
    page.show();
    auto* list = page.findChild<QTreeWidget*>("slideList");

    QString title;
    // Has to be set up before the click: the click does not return until the dialog closes, and
    // the dialog's own event loop is what runs this timer. Capturing title by reference works
    // because the timer fires while this function is still waiting in the click.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CLayoutDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        QTest::keyClicks(dialog->findChild<QLineEdit*>("titleEdit"), "Added");
        dialog->findChild<QPushButton*>("okButton")->click();
    });
    page.findChild<QPushButton*>("addSlideButton")->click();
    EXPECT_EQ(title, "Layout");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(1)->text(0), "grid");
    EXPECT_EQ(list->topLevelItem(1)->text(1), "Added");

    list->topLevelItem(0)->setSelected(true);
    // Changes the title and then presses Escape, so the row still showing "A" proves that the
    // typed text was dropped.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CLayoutDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>("titleEdit")->setText("Changed");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    page.findChild<QPushButton*>("editSlideButton")->click();
    EXPECT_EQ(list->topLevelItem(0)->text(1), "A");

    // The added slide keeps the new-slide defaults apart from its typed title, and the slide whose
    // edit was cancelled is stored as it was.
    ASSERT_TRUE(page.Confirm());
    ASSERT_EQ(page.m_Slides.GetSize(), 2);
    EXPECT_EQ(page.m_Slides[1].m_Spacing, 0);
    EXPECT_EQ(page.m_Slides[1].m_Columns, 3);
    EXPECT_EQ(page.m_Slides[1].m_Title.ToUtf8(), "Added");
    EXPECT_TRUE(page.m_Slides[1].m_Url.IsEmpty());
    EXPECT_EQ(page.m_Slides[0].m_Title.ToUtf8(), "A");
}
}  // namespace
