/*
 * Drives the slide layout dialog through its widgets, which are found by object name, and checks
 * what they show and what GetValues returns once the dialog is confirmed or dismissed. The fixture
 * stands in for the dialog's questions: it records messages, file requests and page picks, and
 * hands back answers the test has set beforehand. A typical test builds slide values, opens a
 * dialog on them, types or clicks, presses OK and then compares the stored values. The address
 * history lives outside the dialog, so tests open a second dialog to see what the first one saved.
 * Two tests use the standard picker and file dialog instead, and answer them from a timer that
 * fires while they are up. Tests on focus and keys need the dialog shown and active first.
 */
#include "editor/LayoutDialog.h"

#include "core/SiteStructure.h"
#include "editor/EditorQuestions.h"
#include "editor/ImageFileSelection.h"
#include "editor/IntegerEdit.h"
#include "editor/SelectPageDialog.h"
#include "editor/UrlHistoryCombo.h"
#include "editor_user_store.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <ostream>
#include <string>

namespace {
// Gives gtest a std::string, which compares by content with plain literals and prints readably
// when a check fails.
std::string Utf8(const CString& text) { return text.ToUtf8(); }

// Two pages inside one folder. Tests look them up as "about" and "contact" while the names here
// start with capitals, so they also rely on the lookup ignoring letter case.
const char16_t kSiteText[] = u"<site><folder name=\"Docs\"><page name=\"About\" url=\"./about.html\"/>"
                             u"<page name=\"Contact\" url=\"./docs/contact.html\"/></folder></site>";

// The fixture answers the dialog's questions itself once a dialog is opened
// with Open(); the standard dialogs again when the test ends.
class EditorLayoutDialog : public UserStoreTest, public CEditorQuestions {
protected:
    // Open registers this very object through a pointer, so the registration has to be withdrawn
    // before the object is gone.
    ~EditorLayoutDialog() override { SetEditorQuestions(nullptr); }

    // Collects the text and returns at once, so a refused entry cannot block the test with a modal
    // box. Tests compare the whole list, which also catches a message that is reported twice.
    void ShowMessage(QWidget*, const QString& text) override { m_Messages.append(text); }
    // Gives the same answer to each request until the test sets another. A default-constructed
    // answer counts as a cancelled file dialog.
    ImageFileAnswer ChooseImageFiles(QWidget*, const ImageFileRequest& request) override
    {
        m_FileRequests.push_back(request);
        return m_FileAnswer;
    }
    // Notes which site and which page name the dialog passed, then returns the prepared item. Null
    // means that the user cancelled the picker.
    CSiteItem* PickPage(QWidget*, CSiteStructure* site, const CString& currentPageName) override
    {
        m_PickerSites.push_back(site);
        m_PickerPageNames.push_back(Utf8(currentPageName));
        return m_PickedPage;
    }

    // The base class prepares its part first, then the site is parsed afresh, so a test that
    // parses another site into m_Site does not affect the next one.
    void SetUp() override
    {
        UserStoreTest::SetUp();
        m_Site.Parse(kSiteText);
    }

    // Reads the entries of the address box's list, oldest first. The address in the edit field
    // does not show up here unless it is an entry of the list too.
    static QStringList HistoryOf(const QWidget& dialog)
    {
        auto* box = Find<CUrlHistoryCombo>(dialog, "urlCombo");
        QStringList entries;
        for (int i = 0; i < box->count(); ++i)
            entries.append(box->itemText(i));
        return entries;
    }

    // A dialog whose file dialogs, page picker and messages are answered here.
    std::unique_ptr<CLayoutDialog> Open(const CSlideEditorValues& values)
    {
        // The dialog keeps working with the site given by address. That holds because a test's
        // local dialogs are destroyed before the fixture that owns m_Site.
        SetEditorQuestions(this);
        return std::make_unique<CLayoutDialog>(&m_Site, values);
    }

    // Searches the children at any depth by object name and type, so renaming a widget in the
    // dialog breaks the tests here and not the build. A miss is recorded with the name and does
    // not end the test by itself.
    template <class Widget>
    static Widget* Find(const QWidget& dialog, const char* name)
    {
        auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Qt emits activated for a user's choice and not for setCurrentIndex, so the signal is sent by
    // hand. Without it a handler bound to activated would not run and the dialog would stay as it
    // was.
    static void Pick(QComboBox* combo, int index)
    {
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    // Selecting everything makes the first typed character replace the old text. Typing goes key
    // by key, so changing "3" to "150" passes through "1" and "15", and handlers see these steps
    // too. An empty text has no key that could replace the selection, hence the Delete.
    static void Retype(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }

    // The integer field is a composite, and the keys have to go to the line edit inside it.
    static void Retype(CIntegerEdit* edit, const QString& text) { Retype(edit->findChild<QLineEdit*>(), text); }

    // Lists the first column from top to bottom, which is the order in which the images are stored
    // on OK.
    static QStringList ImageRows(const QWidget& dialog)
    {
        QStringList rows;
        auto* list = Find<QTreeWidget>(dialog, "imageList");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows.append(list->topLevelItem(i)->text(0));
        return rows;
    }

    // Replaces the selection by exactly these rows; an empty list leaves nothing selected. Rows
    // are counted from 0 and must exist.
    static void SelectImageRows(const QWidget& dialog, std::initializer_list<int> rows)
    {
        auto* list = Find<QTreeWidget>(dialog, "imageList");
        list->clearSelection();
        for (int row : rows)
            list->topLevelItem(row)->setSelected(true);
    }

    // click() works on a dialog that was never shown, so most tests need no window. It does
    // nothing on a disabled button.
    static void Click(const QWidget& dialog, const char* button) { Find<QPushButton>(dialog, button)->click(); }

    // Starts from the values of a new slide and appends the entries as given. An entry may carry
    // further parts after a '|', which the dialog is expected to cut off.
    static CSlideEditorValues WithImages(std::initializer_list<const char16_t*> entries)
    {
        CSlideEditorValues values = SlideEditorValuesForNewSlide();
        for (const char16_t* entry : entries)
            values.m_Slide.m_Images.Add(entry);
        return values;
    }

    CSiteStructure m_Site;
    QStringList m_Messages;
    std::vector<ImageFileRequest> m_FileRequests;
    ImageFileAnswer m_FileAnswer;
    // Points to an item owned by m_Site, so it must not be used once the site has been parsed
    // again.
    CSiteItem* m_PickedPage = nullptr;
    std::vector<CSiteStructure*> m_PickerSites;
    std::vector<std::string> m_PickerPageNames;
};

TEST_F(EditorLayoutDialog, NewSlideOpensAsGridWithAPageLinkToChoose)
{
    auto dialog = Open(SlideEditorValuesForNewSlide());
    EXPECT_EQ(dialog->windowTitle(), "Layout");
    EXPECT_EQ(Find<QComboBox>(*dialog, "layoutCombo")->currentText(), "grid");
    EXPECT_EQ(Find<CIntegerEdit>(*dialog, "columnsEdit")->Text(), "3");
    EXPECT_EQ(Find<CIntegerEdit>(*dialog, "rowsEdit")->Text(), "3");
    EXPECT_EQ(Find<CIntegerEdit>(*dialog, "spacingEdit")->Text(), "0");
    // The count is columns times rows for a grid, here 3 * 3 = 9.
    EXPECT_EQ(Find<QLineEdit>(*dialog, "imageCount")->text(), "9");
    EXPECT_TRUE(Find<QLineEdit>(*dialog, "imageCount")->isReadOnly());
    for (const char* grid : {"columnsEdit", "rowsEdit", "spacingEdit"})
        EXPECT_TRUE(Find<CIntegerEdit>(*dialog, grid)->isEnabled()) << grid;

    EXPECT_EQ(Find<QComboBox>(*dialog, "linkKindCombo")->currentText(), "Page in this project");
    EXPECT_EQ(Find<QLabel>(*dialog, "urlLabel")->text(), "&Page:");
    EXPECT_EQ(Find<QLineEdit>(*dialog, "pageField")->text(), "Click 'Select' to choose a page");
    EXPECT_TRUE(Find<QLineEdit>(*dialog, "pageField")->isReadOnly());
    // isVisibleTo asks whether the widget would be seen if the dialog were shown, so the check
    // works without opening a window. A plain isVisible would be false for each of these widgets.
    EXPECT_TRUE(Find<QLineEdit>(*dialog, "pageField")->isVisibleTo(dialog.get()));
    EXPECT_TRUE(Find<QPushButton>(*dialog, "selectButton")->isVisibleTo(dialog.get()));
    EXPECT_FALSE(Find<CUrlHistoryCombo>(*dialog, "urlCombo")->isVisibleTo(dialog.get()));
    EXPECT_TRUE(Find<QComboBox>(*dialog, "targetCombo")->isEnabled());

    Click(*dialog, "okButton");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const CSlideEditorValues& stored = dialog->GetValues();
    EXPECT_EQ(stored.m_Slide.m_Layout, LayoutGrid);
    EXPECT_EQ(stored.m_Slide.m_Columns, 3);
    EXPECT_EQ(stored.m_Slide.m_Rows, 3);
    EXPECT_EQ(stored.m_Slide.m_Spacing, 0);
    // The prompt in the page field is display text. Without a chosen page the stored address has
    // to stay empty and must not become the prompt.
    EXPECT_EQ(Utf8(stored.m_Slide.m_Url), "");
    EXPECT_EQ(Utf8(stored.m_Slide.m_Target), "");
    EXPECT_TRUE(m_Messages.isEmpty());
}

TEST_F(EditorLayoutDialog, OkWithoutChangesGivesBackEveryField)
{
    CSlideEditorValues values;
    values.m_Slide.m_Layout = LayoutMagazine3;
    // 150 columns and -2 rows lie outside what the arrow keys can reach. They must survive OK
    // unchanged, so nothing on the way from the values to the fields and back may clamp them.
    values.m_Slide.m_Columns = 150;
    values.m_Slide.m_Rows = -2;
    values.m_Slide.m_Spacing = 12;
    values.m_Slide.m_Title = u"Summer";
    // The editor works with line blocks, so "\r\n" has to count as one break, giving two blocks
    // and not three. On OK the break is written back as "\r\n".
    values.m_Slide.m_Description = u"first line\r\nsecond line";
    values.m_Slide.m_Url = u"https://example.com/summer";
    values.m_Slide.m_Target = u"myframe";
    values.m_Slide.m_Images.Add(u"/photos/a.jpg");
    values.m_Slide.m_Images.Add(u"/photos/b.jpg");
    auto dialog = Open(values);
    EXPECT_EQ(Find<QPlainTextEdit>(*dialog, "descriptionEdit")->blockCount(), 2);
    Click(*dialog, "okButton");
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    const CSlideEditorValues& stored = dialog->GetValues();
    EXPECT_EQ(stored.m_Slide.m_Layout, values.m_Slide.m_Layout);
    EXPECT_EQ(stored.m_Slide.m_Columns, values.m_Slide.m_Columns);
    EXPECT_EQ(stored.m_Slide.m_Rows, values.m_Slide.m_Rows);
    EXPECT_EQ(stored.m_Slide.m_Spacing, values.m_Slide.m_Spacing);
    EXPECT_EQ(Utf8(stored.m_Slide.m_Title), "Summer");
    EXPECT_EQ(Utf8(stored.m_Slide.m_Description), "first line\r\nsecond line");
    EXPECT_EQ(Utf8(stored.m_Slide.m_Url), "https://example.com/summer");
    EXPECT_EQ(Utf8(stored.m_Slide.m_Target), "myframe");
    EXPECT_EQ(stored.m_Slide.m_Images, values.m_Slide.m_Images);
}

TEST_F(EditorLayoutDialog, LayoutKindOutsideTheListSelectsNothingAndIsKept)
{
    CSlideEditorValues values = SlideEditorValuesForNewSlide();
    // The list has no row for 20, so the current index is -1, the count falls to 0 and the grid
    // fields are disabled. OK must then leave the stored kind alone; writing back the index would
    // turn 20 into -1.
    values.m_Slide.m_Layout = 20;
    auto dialog = Open(values);
    EXPECT_EQ(Find<QComboBox>(*dialog, "layoutCombo")->currentIndex(), -1);
    EXPECT_EQ(Find<QLineEdit>(*dialog, "imageCount")->text(), "0");
    for (const char* grid : {"columnsEdit", "rowsEdit", "spacingEdit"})
        EXPECT_FALSE(Find<CIntegerEdit>(*dialog, grid)->isEnabled()) << grid;
    Click(*dialog, "okButton");
    EXPECT_EQ(dialog->GetValues().m_Slide.m_Layout, 20);
}

// One layout to pick and what the dialog should show afterwards. The layout number serves both as
// the row to pick and as the expected stored value, so the list order has to match the layout
// constants. The three flags tell whether each grid field is enabled, and images is the expected
// count as text.
struct LayoutPickCase {
    const char* name;
    int layout;
    bool columns;
    bool rows;
    bool spacing;
    const char* images;
    // gtest finds this function by argument lookup and prints the case name instead of the raw
    // bytes of the struct.
    friend void PrintTo(const LayoutPickCase& c, std::ostream* os) { *os << c.name; }
};

class EditorLayoutDialogPick : public EditorLayoutDialog, public ::testing::WithParamInterface<LayoutPickCase> {};

// Starting from a grid of 4 columns and 2 rows, so that the counts tell the fields apart.
TEST_P(EditorLayoutDialogPick, EnablesTheGridControlsAndShowsTheCount)
{
    CSlideEditorValues values = SlideEditorValuesForNewSlide();
    values.m_Slide.m_Columns = 4;
    values.m_Slide.m_Rows = 2;
    auto dialog = Open(values);
    // 4 * 2 = 8 before anything is picked. If this fails, the counts expected below would mean
    // nothing, so the test stops here.
    ASSERT_EQ(Find<QLineEdit>(*dialog, "imageCount")->text(), "8");
    Pick(Find<QComboBox>(*dialog, "layoutCombo"), GetParam().layout);
    EXPECT_EQ(Find<CIntegerEdit>(*dialog, "columnsEdit")->isEnabled(), GetParam().columns);
    EXPECT_EQ(Find<CIntegerEdit>(*dialog, "rowsEdit")->isEnabled(), GetParam().rows);
    EXPECT_EQ(Find<CIntegerEdit>(*dialog, "spacingEdit")->isEnabled(), GetParam().spacing);
    EXPECT_EQ(Find<QLineEdit>(*dialog, "imageCount")->text(), GetParam().images);
    Click(*dialog, "okButton");
    EXPECT_EQ(dialog->GetValues().m_Slide.m_Layout, GetParam().layout);
}

// With 4 columns and 2 rows, the columns layout counts 4 and disables the rows, and the rows
// layout counts 2 and disables the columns. The other three have counts of their own, 7, 6 and 3,
// which do not follow from the two fields.
const LayoutPickCase kLayoutPickCases[] = {
    {"Columns", LayoutColumns, true, false, true, "4"},
    {"Rows", LayoutRows, false, true, true, "2"},
    {"CardStack", LayoutCardStack, false, false, false, "7"},
    {"Collage", LayoutCollage, false, false, true, "6"},
    {"Stars", LayoutStars, false, false, false, "3"},
};

// The case name becomes the last part of the test name, as in ".../Collage". gtest requires these
// names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, EditorLayoutDialogPick, ::testing::ValuesIn(kLayoutPickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorLayoutDialog, LayoutListHoldsTheKindsInOrder)
{
    auto dialog = Open(SlideEditorValuesForNewSlide());
    auto* layouts = Find<QComboBox>(*dialog, "layoutCombo");
    // Row numbers double as stored layout numbers, so an entry inserted in the middle would change
    // the meaning of slides already saved. The samples from the start, the middle and the end
    // catch such a shift.
    ASSERT_EQ(layouts->count(), kLayoutKindCount);
    EXPECT_EQ(layouts->itemText(0), "grid");
    EXPECT_EQ(layouts->itemText(3), "polaroid stack");
    EXPECT_EQ(layouts->itemText(12), "magazine 5");
    EXPECT_EQ(layouts->itemText(16), "stars");
    EXPECT_FALSE(layouts->isEditable());
}

TEST_F(EditorLayoutDialog, TypedColumnsAndRowsChangeTheCountAtOnce)
{
    auto dialog = Open(SlideEditorValuesForNewSlide());
    auto* count = Find<QLineEdit>(*dialog, "imageCount");
    // No button is pressed in between: 4 * 3 = 12 has to appear while typing, and 4 * 150 = 600
    // after the next field. 150 is beyond the reach of the arrows, yet a typed value counts in
    // full.
    Retype(Find<CIntegerEdit>(*dialog, "columnsEdit"), "4");
    EXPECT_EQ(count->text(), "12");
    Retype(Find<CIntegerEdit>(*dialog, "rowsEdit"), "150");
    EXPECT_EQ(count->text(), "600");
    // Spacing takes no part in the count.
    Retype(Find<CIntegerEdit>(*dialog, "spacingEdit"), "5");
    EXPECT_EQ(count->text(), "600");
    Click(*dialog, "okButton");
    EXPECT_EQ(dialog->GetValues().m_Slide.m_Columns, 4);
    EXPECT_EQ(dialog->GetValues().m_Slide.m_Rows, 150);
    EXPECT_EQ(dialog->GetValues().m_Slide.m_Spacing, 5);
    EXPECT_TRUE(m_Messages.isEmpty());
}

// The text is typed into the field first, then the key is pressed once, and after is the text
// expected in the field.
struct SpinCase {
    const char* field;
    const char* text;
    Qt::Key key;
    const char* after;
};

// The range limits the arrows only: they never step outside it, from any start.
TEST_F(EditorLayoutDialog, ArrowKeysStepWithinTheSpinRange)
{
    // Inside the range a key moves by one, so 3 becomes 4 or 2. At a bound nothing happens: 99
    // stays on Up, 1 column stays on Down, and spacing may go down to 0. From above the range, Up
    // leaves 250 alone while Down jumps to the top of the range, 99, and not to 249.
    const SpinCase cases[] = {
        {"columnsEdit", "3", Qt::Key_Up, "4"},   {"columnsEdit", "3", Qt::Key_Down, "2"},
        {"columnsEdit", "99", Qt::Key_Up, "99"}, {"columnsEdit", "1", Qt::Key_Down, "1"},
        {"rowsEdit", "150", Qt::Key_Down, "99"}, {"spacingEdit", "0", Qt::Key_Down, "0"},
        {"spacingEdit", "0", Qt::Key_Up, "1"},   {"spacingEdit", "250", Qt::Key_Up, "250"},
        {"spacingEdit", "250", Qt::Key_Down, "99"},
    };
    // One dialog serves all the cases, so the values left by the last case of a field remain for
    // the check after the loop.
    auto dialog = Open(SlideEditorValuesForNewSlide());
    for (const SpinCase& c : cases) {
        auto* edit = Find<CIntegerEdit>(*dialog, c.field);
        Retype(edit, c.text);
        QTest::keyClick(edit, c.key);
        EXPECT_EQ(edit->Text(), c.after) << c.field << " " << c.text;
    }
    // The last columns case leaves 1 and the rows case leaves 99, so the count is 1 * 99. This
    // shows that arrow steps update the count just as typing does.
    EXPECT_EQ(Find<QLineEdit>(*dialog, "imageCount")->text(), "99");
    EXPECT_TRUE(m_Messages.isEmpty());
}

// One typed text and its fate on OK. The spacing is compared for accepted texts and ignored for
// the others.
struct IntegerEntryCase {
    const char* typed;
    bool accepted;
    std::int32_t spacing;
};

TEST_F(EditorLayoutDialog, NumericFieldsAcceptAnyIntegerAndRefuseTheRest)
{
    // Blanks around a number are allowed, and -3 and 250 pass although the arrows would not reach
    // them. 2147483648 is one more than a signed 32-bit integer can hold, so it is refused like
    // text that is no integer at all.
    const IntegerEntryCase cases[] = {
        {"12", true, 12},   {" 7 ", true, 7},    {"-3", true, -3},   {"250", true, 250},
        {"", false, 0},     {"4.5", false, 0},   {"ten", false, 0},  {"2147483648", false, 0},
    };
    for (const IntegerEntryCase& c : cases) {
        // Each case gets a new dialog, but the fixture's message list is shared, so it has to be
        // emptied or the next comparison would see old messages.
        m_Messages.clear();
        auto dialog = Open(SlideEditorValuesForNewSlide());
        dialog->show();
        auto* spacing = Find<CIntegerEdit>(*dialog, "spacingEdit");
        Retype(spacing, c.typed);
        Click(*dialog, "okButton");
        EXPECT_EQ(dialog->result() == QDialog::Accepted, c.accepted) << c.typed;
        if (c.accepted) {
            EXPECT_EQ(dialog->GetValues().m_Slide.m_Spacing, c.spacing) << c.typed;
            EXPECT_TRUE(m_Messages.isEmpty()) << c.typed;
        } else {
            // Comparing the whole list demands exactly one message; a second report of the same
            // entry would fail here.
            EXPECT_EQ(m_Messages, QStringList{"Please enter an integer."}) << c.typed;
            QWidget* focus = dialog->focusWidget();
            // The focus may rest on the composite field or on the line edit inside it. Both let
            // the user correct the entry right away, so both are accepted.
            EXPECT_TRUE(focus == spacing || spacing->isAncestorOf(focus))
                << c.typed << " focus on " << (focus ? focus->objectName().toStdString() : "nothing");
        }
    }
}

TEST_F(EditorLayoutDialog, ClearedColumnsAreReportedAtOnceAndNothingElseIsLost)
{
    auto dialog = Open(SlideEditorValuesForNewSlide());
    Retype(Find<QLineEdit>(*dialog, "titleEdit"), "Typed title");
    Retype(Find<CIntegerEdit>(*dialog, "columnsEdit"), "");
    // The message is there before any button is pressed, unlike for a field that is first checked
    // on OK.
    EXPECT_EQ(m_Messages, QStringList{"Please enter an integer."});
    // Choosing a page writes the values back: the typed title stays.
    m_PickedPage = m_Site.FindItemByName(u"about");
    // The empty columns field is still in place here. Choosing a page moves values between the
    // widgets and the slide, and a field that cannot be read must not make this throw away the
    // title.
    Click(*dialog, "selectButton");
    EXPECT_EQ(Find<QLineEdit>(*dialog, "titleEdit")->text(), "Typed title");
}

TEST_F(EditorLayoutDialog, SwitchingToAnExternalAddressStartsFromHttp)
{
    auto dialog = Open(SlideEditorValuesForNewSlide());
    Pick(Find<QComboBox>(*dialog, "linkKindCombo"), int(LinkKind::ExternalAddress));
    auto* url = Find<CUrlHistoryCombo>(*dialog, "urlCombo");
    // The slide had no address, so the box starts with the usual prefix for the user to complete.
    EXPECT_EQ(url->currentText(), "http://");
    EXPECT_TRUE(url->isVisibleTo(dialog.get()));
    EXPECT_FALSE(Find<QLineEdit>(*dialog, "pageField")->isVisibleTo(dialog.get()));
    EXPECT_FALSE(Find<QPushButton>(*dialog, "selectButton")->isVisibleTo(dialog.get()));
    EXPECT_EQ(Find<QLabel>(*dialog, "urlLabel")->text(), "&URL:");
    // The label is shared by both link kinds, so its buddy has to change with its text. Otherwise
    // its Alt letter would lead to a hidden field.
    EXPECT_EQ(Find<QLabel>(*dialog, "urlLabel")->buddy(), url);
    EXPECT_TRUE(Find<QComboBox>(*dialog, "targetCombo")->isEnabled());
    Click(*dialog, "okButton");
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Utf8(dialog->GetValues().m_Slide.m_Url), "http://");
    // The untouched prefix is stored as the slide's address but is no address worth offering
    // again. It is kept out of the list of this dialog and of the one opened next.
    EXPECT_TRUE(HistoryOf(*dialog).isEmpty());
    EXPECT_TRUE(HistoryOf(*Open(SlideEditorValuesForNewSlide())).isEmpty());
}

TEST_F(EditorLayoutDialog, ConfirmedAddressEntersTheHistoryTrimmedAndIsStoredAsTyped)
{
    {
        // The inner scope ends the QSettings object, which writes its pending changes before the
        // dialog reads the history. The stored entry ends with a '|', which must not show up in
        // the list.
        QSettings store = Store();
        store.setValue("URL_History/URL_History0", "http://older.example/|");
    }
    CSlideEditorValues values = SlideEditorValuesForNewSlide();
    values.m_Slide.m_Url = u"https://example.com/x";
    auto dialog = Open(values);
    // The slide's own address is in the edit field but not yet in the list; it would enter on OK.
    EXPECT_EQ(HistoryOf(*dialog), QStringList{"http://older.example/"});
    auto* url = Find<CUrlHistoryCombo>(*dialog, "urlCombo");
    EXPECT_EQ(url->currentText(), "https://example.com/x");
    Retype(url->lineEdit(), "  https://example.com/typed  ");
    Click(*dialog, "okButton");
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    // The slide keeps the two blanks on either side exactly as typed, while the history below
    // holds the address without them.
    EXPECT_EQ(Utf8(dialog->GetValues().m_Slide.m_Url), "  https://example.com/typed  ");

    auto next = Open(SlideEditorValuesForNewSlide());
    // The new address comes after the older one, and a separate dialog finds it, so it has gone
    // through the settings and not just through the first dialog's list.
    EXPECT_EQ(HistoryOf(*next), (QStringList{"http://older.example/", "https://example.com/typed"}));
}

TEST_F(EditorLayoutDialog, ChosenPageNeverEntersTheHistory)
{
    auto dialog = Open(SlideEditorValuesForNewSlide());
    m_PickedPage = m_Site.FindItemByName(u"about");
    Click(*dialog, "selectButton");
    Click(*dialog, "okButton");
    EXPECT_EQ(Utf8(dialog->GetValues().m_Slide.m_Url), "./about.html");
    // The page address does reach the slide, so an empty history shows that the dialog tells page
    // links from typed addresses when it confirms.
    EXPECT_TRUE(HistoryOf(*Open(SlideEditorValuesForNewSlide())).isEmpty());
}

TEST_F(EditorLayoutDialog, SwitchingBackToAPageForgetsTheAddress)
{
    CSlideEditorValues values = SlideEditorValuesForNewSlide();
    values.m_Slide.m_Url = u"https://example.com";
    auto dialog = Open(values);
    // Going back to the page kind drops the address at once. The field shows the prompt again and
    // OK stores an empty address, not the web address from before.
    Pick(Find<QComboBox>(*dialog, "linkKindCombo"), int(LinkKind::ProjectPage));
    EXPECT_EQ(Find<QLineEdit>(*dialog, "pageField")->text(), "Click 'Select' to choose a page");
    EXPECT_EQ(Find<QLabel>(*dialog, "urlLabel")->text(), "&Page:");
    Click(*dialog, "okButton");
    EXPECT_EQ(Utf8(dialog->GetValues().m_Slide.m_Url), "");
}

TEST_F(EditorLayoutDialog, ChosenPageIsStoredAndFoundAgainInAnyLetterCase)
{
    auto dialog = Open(SlideEditorValuesForNewSlide());
    Retype(Find<QLineEdit>(*dialog, "titleEdit"), "Typed first");
    m_PickedPage = m_Site.FindItemByName(u"about");
    Click(*dialog, "selectButton");
    ASSERT_EQ(m_PickerSites.size(), 1u);
    EXPECT_EQ(m_PickerSites[0], &m_Site);
    // Before any choice the picker is handed the text of the page field, which is the prompt. A
    // picker must therefore cope with a name that matches no page.
    EXPECT_EQ(m_PickerPageNames[0], "Click 'Select' to choose a page");
    EXPECT_EQ(Find<QLineEdit>(*dialog, "pageField")->text(), "About");
    EXPECT_EQ(Find<QLineEdit>(*dialog, "titleEdit")->text(), "Typed first");
    Click(*dialog, "okButton");
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Utf8(dialog->GetValues().m_Slide.m_Url), "./about.html");
    EXPECT_EQ(Utf8(dialog->GetValues().m_Slide.m_Title), "Typed first");

    // The same page address now belongs to a page spelled in capitals, so the reopened dialog has
    // to find the page by its address.
    m_Site.Parse(u"<site><page name=\"ABOUT\" url=\"./about.html\"/></site>");
    // The item was taken from the site as first parsed, so it is dropped along with it. Null also
    // makes the picker opened below count as cancelled.
    m_PickedPage = nullptr;
    CSlideEditorValues reopened = SlideEditorValuesForNewSlide();
    reopened.m_Slide.m_Url = dialog->GetValues().m_Slide.m_Url;
    auto again = Open(reopened);
    EXPECT_EQ(Find<QComboBox>(*again, "linkKindCombo")->currentText(), "Page in this project");
    // The name shown comes from the stored address: "./about.html" gives "about", although the
    // site now calls the page "ABOUT".
    EXPECT_EQ(Find<QLineEdit>(*again, "pageField")->text(), "about");
    EXPECT_EQ(Find<QLabel>(*again, "urlLabel")->text(), "&Page:");
    EXPECT_FALSE(Find<CUrlHistoryCombo>(*again, "urlCombo")->isVisibleTo(again.get()));
    // The picker is offered the page shown.
    Click(*again, "selectButton");
    EXPECT_EQ(m_PickerPageNames.back(), "about");
    Click(*again, "okButton");
    // The cancelled picker leaves the link as it was, so the address goes through a second dialog
    // unchanged.
    EXPECT_EQ(Utf8(again->GetValues().m_Slide.m_Url), "./about.html");
}

// The real picker, answered when it is up.
TEST_F(EditorLayoutDialog, SelectOpensThePagePickerOnTheSite)
{
    // Built directly and not through Open, which would register the fixture and answer the
    // question without a window.
    CLayoutDialog dialog(&m_Site, SlideEditorValuesForNewSlide());
    QString title;
    // The click below blocks inside the picker's own event loop, so the answer has to be queued
    // beforehand. The timer fires once that loop runs, when the picker is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* picker = qobject_cast<CSelectPageDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        title = picker->windowTitle();
        auto* tree = picker->findChild<QTreeWidget*>();
        ASSERT_NE(tree, nullptr);
        // The page sits inside a folder, and without the recursive flag just the top level would
        // be searched.
        const QList<QTreeWidgetItem*> found = tree->findItems("Contact", Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        tree->setCurrentItem(found.first());
        // The picker's OK button is found by its caption, so a changed caption would leave the
        // picker waiting.
        for (QPushButton* button : picker->findChildren<QPushButton*>())
            if (button->text() == "OK")
                button->click();
    });
    Click(dialog, "selectButton");
    EXPECT_EQ(title, "Select Page");
    EXPECT_EQ(Find<QLineEdit>(dialog, "pageField")->text(), "Contact");
    Click(dialog, "okButton");
    EXPECT_EQ(Utf8(dialog.GetValues().m_Slide.m_Url), "./docs/contact.html");
}

TEST_F(EditorLayoutDialog, CancelledPickerChangesNothing)
{
    auto dialog = Open(SlideEditorValuesForNewSlide());
    // Null is already the default; it is set again to spell out that this test is about
    // cancelling.
    m_PickedPage = nullptr;
    Click(*dialog, "selectButton");
    EXPECT_EQ(Find<QLineEdit>(*dialog, "pageField")->text(), "Click 'Select' to choose a page");
    Click(*dialog, "okButton");
    EXPECT_EQ(Utf8(dialog->GetValues().m_Slide.m_Url), "");
}

TEST_F(EditorLayoutDialog, ExternalAfterAPageKeepsThePageAddress)
{
    auto dialog = Open(SlideEditorValuesForNewSlide());
    m_PickedPage = m_Site.FindItemByName(u"contact");
    Click(*dialog, "selectButton");
    Pick(Find<QComboBox>(*dialog, "linkKindCombo"), int(LinkKind::ExternalAddress));
    EXPECT_EQ(Find<CUrlHistoryCombo>(*dialog, "urlCombo")->currentText(), "./docs/contact.html");
}

// A stored address and the state of the link group it should open with. Either the address box or
// the page field with its button is shown, so one flag covers all three widgets, and pageField is
// compared when the box is hidden.
struct OpeningLinkCase {
    const char* name;
    const char16_t* address;
    const char* linkKind;
    const char* label;
    bool urlBoxShown;
    const char* pageField;
    friend void PrintTo(const OpeningLinkCase& c, std::ostream* os) { *os << c.name; }
};

class EditorLayoutDialogOpening : public EditorLayoutDialog, public ::testing::WithParamInterface<OpeningLinkCase> {};

TEST_P(EditorLayoutDialogOpening, LinkGroupFollowsTheStoredAddress)
{
    CSlideEditorValues values = SlideEditorValuesForNewSlide();
    values.m_Slide.m_Url = GetParam().address;
    auto dialog = Open(values);
    EXPECT_EQ(Find<QComboBox>(*dialog, "linkKindCombo")->currentText(), GetParam().linkKind);
    EXPECT_EQ(Find<QLabel>(*dialog, "urlLabel")->text(), GetParam().label);
    auto* url = Find<CUrlHistoryCombo>(*dialog, "urlCombo");
    EXPECT_EQ(url->isVisibleTo(dialog.get()), GetParam().urlBoxShown);
    EXPECT_EQ(Find<QLineEdit>(*dialog, "pageField")->isVisibleTo(dialog.get()), !GetParam().urlBoxShown);
    EXPECT_EQ(Find<QPushButton>(*dialog, "selectButton")->isVisibleTo(dialog.get()), !GetParam().urlBoxShown);
    if (GetParam().urlBoxShown)
        EXPECT_EQ(url->currentText().toStdU16String(), GetParam().address);
    else
        EXPECT_EQ(Find<QLineEdit>(*dialog, "pageField")->text(), GetParam().pageField);
    Click(*dialog, "okButton");
    // OK without a change has to return the address letter for letter, including "CONTACT" in
    // capitals, which was matched to a page spelled differently.
    EXPECT_EQ(dialog->GetValues().m_Slide.m_Url.Str(), GetParam().address);
}

// An address with a scheme, web or mail, opens as external. "./docs/CONTACT.html" matches the page
// "./docs/contact.html" in spite of its letters and shows "CONTACT", the name from the address. An
// address with neither a scheme nor a matching page keeps the page kind in the list, yet is shown
// in the URL box so that its text stays visible and can be edited.
const OpeningLinkCase kOpeningLinkCases[] = {
    {"WebAddress", u"https://example.com/a", "External web address", "&URL:", true, ""},
    {"MailAddress", u"mailto:someone@example.com", "External web address", "&URL:", true, ""},
    {"ProjectPage", u"./docs/CONTACT.html", "Page in this project", "&Page:", false, "CONTACT"},
    {"NoSchemeNoPagePath", u"www.example.com", "Page in this project", "&URL:", true, ""},
    {"PagePathOfNoPage", u"./missing.html", "Page in this project", "&URL:", true, ""},
};

INSTANTIATE_TEST_SUITE_P(Addresses, EditorLayoutDialogOpening, ::testing::ValuesIn(kOpeningLinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TargetCase {
    const char16_t* stored;
    const char* shown;
};

TEST_F(EditorLayoutDialog, TargetBoxShowsTheOfferedTargetAStoredOneBegins)
{
    // A stored target that begins an offered one, in any letter case, is completed to it: "_P"
    // shows "_parent" and "_SELF" shows "_self". "frame one" begins none of them and stays as it
    // is. The empty target begins each of them, yet it has to stay empty.
    const TargetCase cases[] = {
        {u"", ""}, {u"_top", "_top"}, {u"_P", "_parent"}, {u"_SELF", "_self"}, {u"frame one", "frame one"},
    };
    for (const TargetCase& c : cases) {
        CSlideEditorValues values = SlideEditorValuesForNewSlide();
        values.m_Slide.m_Target = c.stored;
        auto dialog = Open(values);
        EXPECT_EQ(Find<QComboBox>(*dialog, "targetCombo")->currentText(), c.shown) << Utf8(c.stored);
        Click(*dialog, "okButton");
        // The completed form is what OK stores, so a slide saved with "_P" comes back with
        // "_parent".
        EXPECT_EQ(Utf8(dialog->GetValues().m_Slide.m_Target), c.shown) << Utf8(c.stored);
    }
}

TEST_F(EditorLayoutDialog, TypedTargetIsStoredAsTyped)
{
    auto dialog = Open(SlideEditorValuesForNewSlide());
    auto* target = Find<QComboBox>(*dialog, "targetCombo");
    ASSERT_EQ(target->count(), 4);
    EXPECT_EQ(target->itemText(0), "_blank");
    EXPECT_EQ(target->itemText(3), "_top");
    Retype(target->lineEdit(), "sidebar");
    Click(*dialog, "okButton");
    EXPECT_EQ(Utf8(dialog->GetValues().m_Slide.m_Target), "sidebar");
    // A typed target is used for this slide and does not become a fifth entry of the list.
    EXPECT_EQ(target->count(), 4);
}

TEST_F(EditorLayoutDialog, EnterInTheDescriptionBreaksTheLine)
{
    auto dialog = Open(SlideEditorValuesForNewSlide());
    auto* description = Find<QPlainTextEdit>(*dialog, "descriptionEdit");
    QTest::keyClicks(description, "one");
    QTest::keyClick(description, Qt::Key_Return);
    QTest::keyClicks(description, "two");
    // A dialog that has not been closed also reports Rejected, so this shows that Return did not
    // reach OK. The stored text below shows that it went into the description as a line break.
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    Click(*dialog, "okButton");
    EXPECT_EQ(Utf8(dialog->GetValues().m_Slide.m_Description), "one\r\ntwo");
}

TEST_F(EditorLayoutDialog, ImageEntriesShowAndKeepOnlyTheirLocation)
{
    // Each entry is cut at its first '|': "C:\\photos\\a.jpg|640|480" keeps just the path, and the
    // colon and backslashes do not matter. The rest is gone after OK, as the stored images are
    // rebuilt from the rows.
    auto dialog = Open(WithImages({u"C:\\photos\\a.jpg|640|480", u"/photos/b.png", u"http://x.org/c.gif|caption"}));
    EXPECT_EQ(ImageRows(*dialog), (QStringList{"C:\\photos\\a.jpg", "/photos/b.png", "http://x.org/c.gif"}));
    auto* list = Find<QTreeWidget>(*dialog, "imageList");
    EXPECT_EQ(list->headerItem()->text(0), "Filename");
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
    Click(*dialog, "okButton");
    const CStringArray& images = dialog->GetValues().m_Slide.m_Images;
    ASSERT_EQ(images.GetSize(), 3);
    EXPECT_EQ(Utf8(images[0]), "C:\\photos\\a.jpg");
    EXPECT_EQ(Utf8(images[2]), "http://x.org/c.gif");
}

TEST_F(EditorLayoutDialog, RemovingAndMovingImageRows)
{
    auto dialog = Open(WithImages({u"/a", u"/b", u"/c", u"/d", u"/e"}));
    // Rows 1 and 3 are "/b" and "/d". Removing the first shifts the second up to row 2, so a
    // removal that went by the old row numbers would take "/e" instead of "/d".
    SelectImageRows(*dialog, {1, 3});
    Click(*dialog, "removeImageButton");
    EXPECT_EQ(ImageRows(*dialog), (QStringList{"/a", "/c", "/e"}));

    // With nothing selected the three buttons have no row to work on. The list stays the same, and
    // Edit must not even ask for a file.
    SelectImageRows(*dialog, {});
    Click(*dialog, "removeImageButton");
    Click(*dialog, "moveImageDownButton");
    Click(*dialog, "editImageButton");
    EXPECT_EQ(ImageRows(*dialog), (QStringList{"/a", "/c", "/e"}));
    EXPECT_TRUE(m_FileRequests.empty());

    // The first row cannot go up. The press is ignored, with no wrap to the end, and the row stays
    // selected.
    SelectImageRows(*dialog, {0});
    Click(*dialog, "moveImageUpButton");
    EXPECT_EQ(ImageRows(*dialog), (QStringList{"/a", "/c", "/e"}));
    EXPECT_TRUE(Find<QTreeWidget>(*dialog, "imageList")->topLevelItem(0)->isSelected());

    // The last row cannot go down either. It stays selected, and the next press relies on that.
    SelectImageRows(*dialog, {2});
    Click(*dialog, "moveImageDownButton");
    EXPECT_EQ(ImageRows(*dialog), (QStringList{"/a", "/c", "/e"}));

    // "/c" moves from row 2 to row 1 and changes places with "/e". The selection and the current
    // row have to follow it, or a second press would move a different image.
    Click(*dialog, "moveImageUpButton");
    EXPECT_EQ(ImageRows(*dialog), (QStringList{"/a", "/e", "/c"}));
    auto* list = Find<QTreeWidget>(*dialog, "imageList");
    EXPECT_TRUE(list->topLevelItem(1)->isSelected());
    EXPECT_EQ(list->currentIndex().row(), 1);

    Click(*dialog, "okButton");
    const CStringArray& images = dialog->GetValues().m_Slide.m_Images;
    ASSERT_EQ(images.GetSize(), 3);
    EXPECT_EQ(Utf8(images[1]), "/e");

    auto other = Open(WithImages({u"/a", u"/b"}));
    Click(*other, "removeAllImagesButton");
    EXPECT_TRUE(ImageRows(*other).isEmpty());
    Click(*other, "okButton");
    EXPECT_TRUE(other->GetValues().m_Slide.m_Images.IsEmpty());
}

TEST_F(EditorLayoutDialog, AddingImagesAppendsTheChosenFilesInOrder)
{
    auto dialog = Open(WithImages({u"/a"}));
    SelectImageRows(*dialog, {0});
    // The answer holds the accepted flag first, then the chosen paths. The new rows go below the
    // existing one in the order of these paths.
    m_FileAnswer = {true, {"/new/x.jpg", "/new/y.png"}};
    Click(*dialog, "addImageButton");
    ASSERT_EQ(m_FileRequests.size(), 1u);
    EXPECT_EQ(m_FileRequests[0].title, "Select one or more images");
    EXPECT_EQ(m_FileRequests[0].selection, FileSelection::Several);
    EXPECT_EQ(m_FileRequests[0].nameFilters, QtNameFilters(kImageFileFilter));
    EXPECT_TRUE(m_FileRequests[0].initialFile.isEmpty());
    EXPECT_EQ(ImageRows(*dialog), (QStringList{"/a", "/new/x.jpg", "/new/y.png"}));

    // An empty answer is a cancelled dialog. It adds no row and gives no message.
    m_FileAnswer = {};
    Click(*dialog, "addImageButton");
    EXPECT_EQ(ImageRows(*dialog).size(), 3);
    EXPECT_TRUE(m_Messages.isEmpty());
}

TEST_F(EditorLayoutDialog, TooManyFilesAddsNothing)
{
    auto dialog = Open(WithImages({u"/a"}));
    QStringList many;
    // The paths have 21 to 23 characters and 15990 in total. The assertion after the loop makes
    // sure that this really is too much; otherwise the test would pass or fail for the wrong
    // reason.
    for (int i = 0; i < 700; ++i)
        many.append(QStringLiteral("/photos/holiday-%1.jpg").arg(i));
    ASSERT_FALSE(SelectedNamesFit(many));
    m_FileAnswer = {true, many};
    Click(*dialog, "addImageButton");
    EXPECT_EQ(m_Messages, QStringList{"Too many files selected!"});
    // The refusal is all or nothing: none of the 700 files is added, not even those that would
    // have fitted.
    EXPECT_EQ(ImageRows(*dialog), QStringList{"/a"});
}

TEST_F(EditorLayoutDialog, EditingAnImageReplacesTheFirstSelectedRow)
{
    auto dialog = Open(WithImages({u"/a", u"/b|data", u"/c"}));
    // Two rows are selected, and the upper one, "/b", is edited while "/c" is left alone. The file
    // dialog starts at "/b" without the "|data" part, which was cut off when the rows were filled.
    SelectImageRows(*dialog, {1, 2});
    m_FileAnswer = {true, {"/other/b2.webp"}};
    Click(*dialog, "editImageButton");
    ASSERT_EQ(m_FileRequests.size(), 1u);
    EXPECT_EQ(m_FileRequests[0].initialFile, "/b");
    EXPECT_EQ(m_FileRequests[0].selection, FileSelection::One);
    EXPECT_TRUE(m_FileRequests[0].title.isEmpty());
    EXPECT_EQ(m_FileRequests[0].nameFilters, QtNameFilters(kImageFileFilter));
    EXPECT_EQ(ImageRows(*dialog), (QStringList{"/a", "/other/b2.webp", "/c"}));

    m_FileAnswer = {};
    Click(*dialog, "editImageButton");
    EXPECT_EQ(ImageRows(*dialog), (QStringList{"/a", "/other/b2.webp", "/c"}));
}

TEST_F(EditorLayoutDialog, DoubleClickOnAnImageRowEditsIt)
{
    auto dialog = Open(WithImages({u"/a", u"/b"}));
    dialog->show();
    // The row's rectangle has a meaning once the window is laid out and on the screen, so the test
    // waits before it works out where to click.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    auto* list = Find<QTreeWidget>(*dialog, "imageList");
    const QRect second = list->visualItemRect(list->topLevelItem(1));
    m_FileAnswer = {true, {"/z"}};
    // A real double click starts with a single one. Sending both and expecting one request also
    // shows that the single click does not open the file dialog.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_EQ(m_FileRequests.size(), 1u);
    EXPECT_EQ(m_FileRequests[0].initialFile, "/b");
    EXPECT_EQ(ImageRows(*dialog), (QStringList{"/a", "/z"}));
}

// OK takes the history and the rebuilt images before a refused field keeps the dialog open.
TEST_F(EditorLayoutDialog, RefusedOkStillTakesTheHistoryAndRebuildsTheImages)
{
    // The first row is removed and the spacing cannot be read, so the check on OK fails after the
    // images have been rebuilt. GetValues then holds "/b" alone although the dialog was not
    // accepted. Callers therefore have to look at the result before they use the values.
    CSlideEditorValues values = WithImages({u"/a|x", u"/b"});
    values.m_Slide.m_Url = u"http://example.org/kept";
    auto dialog = Open(values);
    SelectImageRows(*dialog, {0});
    Click(*dialog, "removeImageButton");
    Retype(Find<CIntegerEdit>(*dialog, "spacingEdit"), "wide");
    Click(*dialog, "okButton");
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    ASSERT_EQ(dialog->GetValues().m_Slide.m_Images.GetSize(), 1);
    EXPECT_EQ(Utf8(dialog->GetValues().m_Slide.m_Images[0]), "/b");
    // The slide's address has reached the saved history although OK was refused, and a new dialog
    // offers it.
    EXPECT_EQ(HistoryOf(*Open(SlideEditorValuesForNewSlide())), QStringList{"http://example.org/kept"});
}

TEST_F(EditorLayoutDialog, EscapeAfterChangesReturnsNothing)
{
    CSlideEditorValues values = WithImages({u"/a"});
    values.m_Slide.m_Title = u"Before";
    auto dialog = Open(values);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    Retype(Find<QLineEdit>(*dialog, "titleEdit"), "After");
    Click(*dialog, "removeAllImagesButton");
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
    // The typed title and the emptied list existed in the widgets alone. They are written to the
    // values by actions such as OK, and Escape does not do that.
    EXPECT_EQ(Utf8(dialog->GetValues().m_Slide.m_Title), "Before");
    EXPECT_EQ(dialog->GetValues().m_Slide.m_Images.GetSize(), 1);
}

TEST_F(EditorLayoutDialog, TabOrderFollowsReadingOrder)
{
    auto dialog = Open(SlideEditorValuesForNewSlide());
    QStringList order;
    QWidget* widget = Find<QComboBox>(*dialog, "layoutCombo");
    // The focus chain is a ring, so the walk needs an end: 22 names, the length of the expected
    // list, or 400 steps if some are missing.
    for (int guard = 0; guard < 400 && order.size() < 22; ++guard, widget = widget->nextInFocusChain()) {
        const QString name = widget->objectName();
        // Unnamed widgets and those with Qt's own "qt_" names are inner parts of the controls and
        // are skipped, as are widgets that Tab does not stop at.
        if ((widget->focusPolicy() & Qt::TabFocus) && !name.isEmpty() && !name.startsWith("qt_") &&
            !order.contains(name))
            order.append(name);
    }
    // The address box and the page field both appear, although one of them is hidden at any time:
    // the chain holds hidden widgets too.
    const QStringList expected = {
        "layoutCombo",       "imageCount",       "titleEdit",          "descriptionEdit",    "columnsEdit",
        "rowsEdit",          "spacingEdit",      "imageList",          "addImageButton",     "editImageButton",
        "removeImageButton", "removeAllImagesButton", "moveImageUpButton", "moveImageDownButton", "addAddressButton",
        "linkKindCombo",
        "urlCombo",          "pageField",        "selectButton",       "targetCombo",        "okButton",
        "cancelButton",
    };
    EXPECT_EQ(order, expected);
}

TEST_F(EditorLayoutDialog, ButtonCaptionsAndDefault)
{
    auto dialog = Open(SlideEditorValuesForNewSlide());
    const std::pair<const char*, const char*> captions[] = {
        {"addImageButton", "&Add..."},      {"editImageButton", "&Edit..."},
        {"removeImageButton", "&Remove"},   {"removeAllImagesButton", "Re&move All"},
        {"moveImageUpButton", "Mo&ve Up"},  {"moveImageDownButton", "Move &Down"},
        {"selectButton", "&Select..."},     {"okButton", "OK"},
        {"cancelButton", "Cancel"},
    };
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(Find<QPushButton>(*dialog, name)->text(), caption) << name;
    EXPECT_TRUE(Find<QPushButton>(*dialog, "okButton")->isDefault());
}

// The real file dialog: Qt's own, with the filters, the first one selected.
TEST_F(EditorLayoutDialog, ImageFileDialogOffersTheFiltersAndReturnsThePaths)
{
    // The dialog is asked for existing files, so the picture has to be on disk before it can be
    // accepted. The folder and the file go away with this object.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath("picture.png");
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    QString title;
    QStringList filters;
    QString selectedFilter;
    // The mode and the flag start with values the checks below refuse, so the test also fails if
    // the timer never reaches the dialog.
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    bool native = true;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        selectedFilter = dialog->selectedNameFilter();
        mode = dialog->fileMode();
        native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
        dialog->selectFile(picture);
        // accept is protected in QFileDialog and public in QDialog. The cast makes the call
        // possible, and being virtual it still runs the file dialog's version.
        static_cast<QDialog*>(dialog)->accept();
    });
    // A plain object of the base class runs the standard dialog, where the fixture's own override
    // would return its prepared answer.
    const ImageFileAnswer answer = CEditorQuestions().ChooseImageFiles(
        nullptr, {"Select one or more images", QtNameFilters(kImageFileFilter), QString(),
                  FileSelection::Several, QString()});
    EXPECT_EQ(title, "Select one or more images");
    EXPECT_EQ(filters, QtNameFilters(kImageFileFilter));
    EXPECT_EQ(selectedFilter, "All Web Images (*.gif,*.jpg,*.jpeg,*.png,*.webp)");
    EXPECT_EQ(mode, QFileDialog::ExistingFiles);
    EXPECT_FALSE(native);
    EXPECT_TRUE(answer.accepted);
    EXPECT_EQ(answer.paths, QStringList{picture});
}

// The letter Alt takes to a control: the '&' of its label or of its own
// caption; none when it has no '&'.
QChar MnemonicOf(const QString& text)
{
    // "&Page:" gives the sequence Alt+P, from which the key P is taken. A caption like "OK" gives
    // an empty sequence and so a null character.
    const QKeySequence key = QKeySequence::mnemonic(text);
    return key.isEmpty() ? QChar() : QChar(key[0].key()).toUpper();
}

// Every label, button and group of the slide editor that carries a letter
// has one of its own, in both link kinds, and Alt with it reaches the
// control: a label's field or list gets the focus, a button is pressed.
TEST_F(EditorLayoutDialog, EveryLetterIsDistinctAndReachesItsControl)
{
    // An empty address shows the page controls and a web address the URL box. Each kind has its
    // own set of letters, so each is checked with a dialog of its own.
    for (const char16_t* address : {u"", u"https://example.com/"}) {
        CSlideEditorValues values = SlideEditorValuesForNewSlide();
        values.m_Slide.m_Url = address;
        auto dialog = Open(values);
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));

        std::map<QChar, QWidget*> targets;  // letter: the control it should reach
        const auto add = [&](QChar letter, QWidget* target, const QString& text) {
            if (letter.isNull())
                return;
            // emplace leaves an existing entry alone and says so, which is how a letter used twice
            // is found. The first owner stays in the map.
            const auto [known, added] = targets.emplace(letter, target);
            EXPECT_TRUE(added) << "Alt+" << QString(letter).toStdString() << " twice, on " << text.toStdString();
        };
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->isVisible())
                add(MnemonicOf(label->text()), label->buddy(), label->text());
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->isVisible())
                add(MnemonicOf(button->text()), button, button->text());
        // A group box does not take the focus itself, so its letter is expected to lead to the
        // image list.
        for (QGroupBox* group : dialog->findChildren<QGroupBox*>())
            if (group->isVisible())
                add(MnemonicOf(group->title()), Find<QTreeWidget>(*dialog, "imageList"), group->title());
        // Every field, list and button the user can reach with Tab has a
        // letter, but the image count, which is only shown, and OK and
        // Cancel, which Enter and Escape press.
        std::set<QWidget*> reached;
        for (const auto& [letter, target] : targets) {
            ASSERT_NE(target, nullptr) << "Alt+" << QString(letter).toStdString() << " leads nowhere";
            reached.insert(target);
        }
        for (QWidget* widget : dialog->findChildren<QWidget*>()) {
            // Leaves out what the user does not meet as a separate control: hidden widgets, those
            // Tab skips, those that pass their focus on, and the line edits inside spin boxes and
            // combo boxes, whose parent answers for them.
            if (!widget->isVisible() || !(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy() ||
                widget->parentWidget() == nullptr || qobject_cast<QAbstractSpinBox*>(widget->parentWidget()) ||
                qobject_cast<QComboBox*>(widget->parentWidget()))
                continue;
            const QString name = widget->objectName();
            if (name == "imageCount" || name == "okButton" || name == "cancelButton" || name.isEmpty())
                continue;
            EXPECT_TRUE(reached.contains(widget)) << name.toStdString() << " has no letter";
        }

        for (const auto& [letter, target] : targets) {
            auto* button = qobject_cast<QAbstractButton*>(target);
            if (button) {
                // Only the press is wanted here, not the button's own work.
                QObject::disconnect(button, nullptr, dialog.get(), nullptr);
                int presses = 0;
                const QMetaObject::Connection counted =
                    QObject::connect(button, &QAbstractButton::clicked, [&presses] { ++presses; });
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(letter.unicode()), Qt::AltModifier);
                // A mnemonic presses with an animated click, a moment later.
                EXPECT_TRUE(QTest::qWaitFor([&presses] { return presses > 0; }, 2000));
                EXPECT_EQ(presses, 1) << "Alt+" << QString(letter).toStdString();
                // The counter lives for one round of the loop and the lambda holds a reference to
                // it, so the connection must end before the counter does.
                QObject::disconnect(counted);
            } else {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(letter.unicode()), Qt::AltModifier);
                EXPECT_TRUE(target->hasFocus()) << "Alt+" << QString(letter).toStdString() << " missed "
                                                << target->objectName().toStdString();
            }
        }
    }
}

// A new slide's editor opens with "&Select..." focused, where choosing the
// page kind puts it: Enter then opens the page picker. A slide with a web
// address opens on its first field.
TEST_F(EditorLayoutDialog, OpensWithTheFocusWhereTheLinkKindPutsIt)
{
    struct Case {
        const char16_t* address;
        const char* focused;
    };
    // An empty address opens as a page link and puts the focus on the button that chooses the
    // page. With a web address there is nothing to choose, so the first field gets it.
    for (const Case& c : {Case{u"", "selectButton"}, Case{u"https://example.com/", "layoutCombo"}}) {
        CSlideEditorValues values = SlideEditorValuesForNewSlide();
        values.m_Slide.m_Url = c.address;
        auto dialog = Open(values);
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focused);
    }
    auto dialog = Open(SlideEditorValuesForNewSlide());
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The fixture answers the picker with null, so the dialog stays open with no page chosen, and
    // the recorded call shows that Enter reached the button and not OK.
    EXPECT_EQ(m_PickerSites.size(), 1u) << "Enter did not open the page picker";
    EXPECT_TRUE(dialog->isVisible());
}

// OK is the default button drawn as such, also while another button has the
// focus: the "&Select..." a new slide opens on, the image list's, Cancel.
TEST_F(EditorLayoutDialog, OkStaysTheDefaultWhereverTheFocusIs)
{
    auto dialog = Open(SlideEditorValuesForNewSlide());
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    auto* ok = Find<QPushButton>(*dialog, "okButton");
    for (const char* name : {"selectButton", "addImageButton", "editImageButton", "removeImageButton",
                             "removeAllImagesButton", "moveImageUpButton", "moveImageDownButton", "addAddressButton",
                             "cancelButton", "okButton"}) {
        SCOPED_TRACE(name);
        auto* button = Find<QPushButton>(*dialog, name);
        button->setFocus();
        // Lets the events that follow the focus change run first. Qt can hand the default to a
        // focused button that has autoDefault set, and that must not happen here.
        QApplication::processEvents();
        ASSERT_TRUE(button->hasFocus());
        EXPECT_TRUE(ok->isDefault());
        if (button != ok) {
            EXPECT_FALSE(button->isDefault());
        }
    }
}

// Enter presses the button that has the focus; from anywhere else it is OK.
// A slide with a web address shows the address box, one with a page link the
// page field and "&Select...".
TEST_F(EditorLayoutDialog, EnterPressesTheFocusedButtonOrElseOk)
{
    // What Enter should lead to. Accepted and Rejected close the dialog, and the other three leave
    // it open after the button's own work.
    enum class Outcome { Accepted, Rejected, FilesAsked, PageAsked, ImagesRemoved };
    struct Case {
        const char* focused;
        bool pageLink;
        Outcome outcome;
    };
    // The pageLink flag decides which link controls are shown. The page field and its button are
    // hidden for a web address, and the address box for a page, and a hidden widget could not take
    // the focus.
    const Case cases[] = {
        {"titleEdit", false, Outcome::Accepted},       {"urlCombo", false, Outcome::Accepted},
        {"targetCombo", false, Outcome::Accepted},     {"layoutCombo", false, Outcome::Accepted},
        {"columnsEdit", false, Outcome::Accepted},     {"imageList", false, Outcome::Accepted},
        {"pageField", true, Outcome::Accepted},        {"okButton", false, Outcome::Accepted},
        {"cancelButton", false, Outcome::Rejected},    {"selectButton", true, Outcome::PageAsked},
        {"addImageButton", false, Outcome::FilesAsked}, {"removeAllImagesButton", false, Outcome::ImagesRemoved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focused);
        // The fixture's records outlast each dialog, so they are emptied for the counts below to
        // speak of this case alone.
        m_FileRequests.clear();
        m_PickerSites.clear();
        CSlideEditorValues values = WithImages({u"/photos/a.jpg"});
        values.m_Slide.m_Url = c.pageLink ? u"" : u"https://example.com/";
        auto dialog = Open(values);
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        auto* focused = Find<QWidget>(*dialog, c.focused);
        ASSERT_TRUE(focused->isVisible());
        focused->setFocus();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        // The key goes to the widget that really has the focus. For a composite control that can
        // be the line edit inside it, not the widget named in the case.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        const bool open = c.outcome != Outcome::Accepted && c.outcome != Outcome::Rejected;
        EXPECT_EQ(dialog->isVisible(), open);
        if (!open) {
            EXPECT_EQ(dialog->result(), c.outcome == Outcome::Accepted ? QDialog::Accepted : QDialog::Rejected);
        }
        EXPECT_EQ(m_FileRequests.size(), c.outcome == Outcome::FilesAsked ? 1u : 0u);
        EXPECT_EQ(m_PickerSites.size(), c.outcome == Outcome::PageAsked ? 1u : 0u);
        // Each case starts with one image, so 0 rows shows that the button did its work, and 1
        // that Enter did not set it off from elsewhere.
        EXPECT_EQ(ImageRows(*dialog).size(), c.outcome == Outcome::ImagesRemoved ? 0 : 1);
    }
}
}  // namespace

// A larger dialog gives the room to the title, the description and the image
// list; the boxes of the grid row keep their places beside each other.
TEST_F(EditorLayoutDialog, ResizingGivesTheRoomToTheTextsAndTheImageListNotToGaps)
{
    auto dialog = Open(SlideEditorValuesForNewSlide());
    dialog->show();
    QApplication::processEvents();
    auto* title = Find<QLineEdit>(*dialog, "titleEdit");
    auto* description = Find<QPlainTextEdit>(*dialog, "descriptionEdit");
    auto* images = Find<QTreeWidget>(*dialog, "imageList");
    auto* rows = Find<CIntegerEdit>(*dialog, "rowsEdit");
    auto* spacing = Find<CIntegerEdit>(*dialog, "spacingEdit");
    auto* count = Find<QLineEdit>(*dialog, "imageCount");
    // Sizes are taken after the dialog is shown and its events are processed, as the layout has
    // not placed the widgets before that.
    const QSize titleBefore = title->size();
    const QSize descriptionBefore = description->size();
    const QSize imagesBefore = images->size();
    // The gap from the right edge of the rows field to the left edge of the spacing field. It has
    // to stay the same, so the extra width must not end up between the boxes.
    const int rowsToSpacing = spacing->x() - (rows->x() + rows->width());
    const int layoutToCount = count->x();

    dialog->resize(dialog->size() + QSize(200, 200));
    QApplication::processEvents();
    EXPECT_EQ(title->width(), titleBefore.width() + 200);
    EXPECT_EQ(description->width(), descriptionBefore.width() + 200);
    EXPECT_GT(description->height(), descriptionBefore.height());
    EXPECT_GT(images->height(), imagesBefore.height());
    // The two growths have to add up to the 200 that were added, whatever the split: 120 and 80
    // would pass, while 120 and 70 would mean that 10 went to a gap or another row.
    EXPECT_EQ(description->height() - descriptionBefore.height() + images->height() - imagesBefore.height(), 200)
        << "all the height goes to the description and the image list";
    EXPECT_EQ(spacing->x() - (rows->x() + rows->width()), rowsToSpacing);
    EXPECT_EQ(count->x(), layoutToCount);
}
