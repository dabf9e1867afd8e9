// The property sheet over an extension object: copies in, only OK copies
// back (after every page accepted), Cancel and the close box leave the
// object's record byte for byte, a style page never shown gives its values
// back unchanged, and leaving the style page with a wrong field is refused.
#include "core/CorvaneExtension.h"
#include "editor/AdviceLine.h"
#include "editor/IntegerEdit.h"
#include "editor/FontCombo.h"
#include "editor/FontList.h"
#include "editor/PropertySheet.h"
#include "editor/ScreenFit.h"
#include "editor/SlidesPage.h"
#include "editor/StylePage.h"
#include "editor_message_log.h"
#include "editor_user_store.h"
#include "object_texts.h"
#include "sheet_runner.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>

#include <cctype>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// An object whose every part differs from a new object's, including the
// parts the sheet must not touch.
void MakeUnusual(CCorvaneExtension& object)
{
    object.m_ID = 41;
    object.m_Reserved = 9;
    object.m_StringList.Add(u"kept");
    object.m_TitleSize = 17;
    object.m_Filter = 9;
    object.m_FontFamily = u"No Such Face Anywhere";
    object.m_NavBorderRadius = 500;
    object.m_PrevOffsetY = -3;
    object.m_Slides[0].m_Images.Add(u"a.jpg|x");
    object.m_Slides[0].m_Url = u"https://example.org/";
    object.m_Slides[0].m_Target = u"_blank";
    object.m_Slides.RemoveAt(3);
}

int IndexOf(StyleGroup group, std::u16string_view label)
{
    for (std::size_t i = 0; i < kStyleControls.size(); ++i)
        if (kStyleControls[i].group == group &&
            VisibleLabel(kStyleControls[i].label) == QStringView(label))
            return int(i);
    ADD_FAILURE();
    return 0;
}

CIntegerEdit* IntegerEdit(const CQuiltaneSheet& sheet, StyleGroup group, std::u16string_view label)
{
    return qobject_cast<CIntegerEdit*>(sheet.StylePage()->Control(IndexOf(group, label)));
}

void Retype(CIntegerEdit* edit, const QString& text)
{
    edit->SetText(QString());
    QTest::keyClicks(edit, text);
}

QPushButton* Button(const CQuiltaneSheet& sheet, QDialogButtonBox::StandardButton which)
{
    return sheet.Buttons()->button(which);
}

// The slides page works on its rows: tests change them through its buttons.
void PressPageButton(const CQuiltanePage1& page, const char* name)
{
    page.findChild<QPushButton*>(name)->click();
}

void SelectSlideRows(const CQuiltanePage1& page, std::initializer_list<int> rows)
{
    auto* list = page.findChild<QTreeWidget*>("slideList");
    list->clearSelection();
    for (int row : rows)
        list->topLevelItem(row)->setSelected(true);
}

// The sheet with the interface font at 10 pt on a screen of dpi dots per
// inch: the font grows, the style's frames and margins stay as they are.
void SetInterfaceFont(QWidget& window, int dpi)
{
    QFont font = window.font();
    font.setPointSizeF(10.0 * dpi / 96.0);
    window.setFont(font);
}

// The distance from the right edge of a to the left edge of b.
int GapBetween(const QWidget* a, const QWidget* b)
{
    const QPoint left = a->mapTo(a->window(), QPoint(a->width(), 0));
    const QPoint right = b->mapTo(b->window(), QPoint(0, 0));
    return right.x() - left.x();
}

// Runs action on the sheet once RunPropertySheet shows it modally; the
// action must close it. Should the sheet not be there, every open dialog is
// closed so that the test fails instead of waiting.
void RunSheetWith(CCorvaneExtension& object, std::function<void(CQuiltaneSheet&)> action,
                  std::function<void()> run = {})
{
    RunSheetOver(object, action, SheetLeftOpen::Fails, run);
}
}

TEST(EditorPropertySheet, SheetHasItsCaptionPagesAndButtons)
{
    CCorvaneExtension object;
    CQuiltaneSheet sheet;
    sheet.CopyIn(object);
    EXPECT_EQ(sheet.windowTitle(), "Quiltane");
    ASSERT_EQ(sheet.Pages()->count(), 2);
    EXPECT_EQ(sheet.Pages()->tabText(0), "Images");
    EXPECT_EQ(sheet.Pages()->tabText(1), "Style");
    EXPECT_EQ(sheet.Pages()->currentIndex(), 0);
    EXPECT_EQ(sheet.Buttons()->standardButtons(),
              QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    EXPECT_EQ(sheet.SlidesPage()->m_SiteStructure, &object.m_SiteStructure);
    EXPECT_EQ(sheet.SlidesPage()->m_Slides.GetSize(), 7);
    EXPECT_EQ(sheet.StylePage()->m_Fields.m_Padding, 25);
    sheet.show();
    EXPECT_FALSE(sheet.StylePage()->IsBuilt()) << "the style page is built when first shown";
    // Opened large enough for the style page that is not built yet.
    sheet.Pages()->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_TRUE(sheet.StylePage()->IsBuilt());
    EXPECT_GE(sheet.StylePage()->width(), sheet.StylePage()->minimumSizeHint().width());
    EXPECT_GE(sheet.StylePage()->height(), sheet.StylePage()->minimumSizeHint().height());
}

// Opening the sheet reads no fonts; opening its Style page reads them once,
// however often the pages are changed after.
TEST(EditorPropertySheet, TheStylePageReadsTheInstalledFontsOnceWhenItFirstOpens)
{
    CCorvaneExtension object;
    CQuiltaneSheet sheet;
    sheet.CopyIn(object);
    const int before = InstalledFontFamiliesReadCount();
    sheet.show();
    QApplication::processEvents();
    EXPECT_EQ(InstalledFontFamiliesReadCount(), before);
    for (int page : {1, 0, 1}) {
        sheet.Pages()->setCurrentIndex(page);
        QApplication::processEvents();
        EXPECT_EQ(InstalledFontFamiliesReadCount(), before + 1) << "on page " << page;
    }
}

TEST(EditorPropertySheet, CancelEscapeAndCloseLeaveTheRecordByteForByte)
{
    const std::vector<std::function<void(CQuiltaneSheet&)>> closes = {
        [](CQuiltaneSheet& sheet) { QTest::mouseClick(Button(sheet, QDialogButtonBox::Cancel), Qt::LeftButton); },
        [](CQuiltaneSheet& sheet) { QTest::keyClick(&sheet, Qt::Key_Escape); },
        [](CQuiltaneSheet& sheet) { sheet.close(); },
    };
    for (std::size_t n = 0; n < closes.size(); ++n) {
        CCorvaneExtension object;
        MakeUnusual(object);
        const std::vector<std::uint8_t> before = Record(object);
        RunSheetWith(object, [&](CQuiltaneSheet& sheet) {
            sheet.Pages()->setCurrentIndex(1);
            Retype(IntegerEdit(sheet, StyleGroup::General, u"Padding:"), "1000");
            sheet.SlidesPage()->m_Slides.RemoveAll();
            sheet.StylePage()->m_Fields.m_ButtonText = u"changed";
            closes[n](sheet);
        });
        EXPECT_EQ(Record(object), before) << "close " << n;
    }
}

TEST(EditorPropertySheet, OkWithoutVisitingTheStylePageGivesBackTheRecordUnchanged)
{
    CCorvaneExtension object;
    MakeUnusual(object);
    const std::vector<std::uint8_t> before = Record(object);
    RunSheetWith(object, [](CQuiltaneSheet& sheet) {
        QTest::mouseClick(Button(sheet, QDialogButtonBox::Ok), Qt::LeftButton);
    });
    EXPECT_EQ(Record(object), before);
}

TEST(EditorPropertySheet, OkWritesTheEditedFieldsAndNothingElse)
{
    CCorvaneExtension object;
    MakeUnusual(object);
    object.m_RootFolder = u"/publish/";
    RunSheetWith(object, [](CQuiltaneSheet& sheet) {
        sheet.Pages()->setCurrentIndex(1);
        Retype(IntegerEdit(sheet, StyleGroup::General, u"Padding:"), "1000");
        Retype(IntegerEdit(sheet, StyleGroup::Navigation, u"Next offset (x,y):"), "-5");
        sheet.Pages()->setCurrentIndex(0);  // leaving the page saves it
        QTest::keyClick(&sheet, Qt::Key_Return);
    });
    EXPECT_EQ(object.m_Padding, 1000);
    EXPECT_EQ(object.m_NextOffsetX, -5);
    EXPECT_EQ(object.m_NavBorderRadius, 500);
    EXPECT_EQ(object.m_TitleSize, 17);
    EXPECT_EQ(object.m_FontFamily, u"No Such Face Anywhere");
    EXPECT_EQ(object.m_Filter, -1) << "a list without a selection stores -1";
    EXPECT_EQ(object.m_PrevOffsetY, -3);
    EXPECT_EQ(object.m_ID, 41);
    EXPECT_EQ(object.m_Reserved, 9);
    EXPECT_EQ(object.m_StringList.GetSize(), 1);
    EXPECT_EQ(object.m_RootFolder, u"/publish/");
    ASSERT_EQ(object.m_Slides.GetSize(), 6);
    EXPECT_EQ(object.m_Slides[0].m_Images.GetSize(), 1);
    EXPECT_EQ(object.m_Slides[0].m_Images[0], u"a.jpg|x");
    EXPECT_EQ(object.m_Slides[0].m_Target, u"_blank");
}

TEST(EditorPropertySheet, OkStoresTheSlidesPagesListWhateverItsLength)
{
    struct Case {
        const char* what;
        std::function<void(CQuiltanePage1&)> edit;
        std::vector<const char16_t*> titles;
    };
    const Case cases[] = {
        {"all removed", [](CQuiltanePage1& page) { PressPageButton(page, "removeAllSlidesButton"); }, {}},
        {"reordered",
         [](CQuiltanePage1& page) {
             SelectSlideRows(page, {3, 4, 5, 6});
             PressPageButton(page, "removeSlideButton");
             SelectSlideRows(page, {0});
             PressPageButton(page, "moveSlideDownButton");
             PressPageButton(page, "moveSlideDownButton");
         },
         {u"Polaroid Stock", u"Card Stack", u"Magazine 1"}},
        {"grown",
         [](CQuiltanePage1& page) {
             // The slide editor, answered when it is up.
             QTimer::singleShot(0, [] {
                 QWidget* editor = QApplication::activeModalWidget();
                 ASSERT_NE(editor, nullptr);
                 editor->findChild<QLineEdit*>("titleEdit")->setText("Eighth");
                 editor->findChild<QPushButton*>("okButton")->click();
             });
             PressPageButton(page, "addSlideButton");
         },
         {u"Magazine 1", u"Polaroid Stock", u"Card Stack", u"Asymmetrical", u"Grid", u"Circles", u"Rhomboid",
          u"Eighth"}},
    };
    for (const Case& c : cases) {
        CCorvaneExtension object;
        RunSheetWith(object, [&](CQuiltaneSheet& sheet) {
            c.edit(*sheet.SlidesPage());
            QTest::mouseClick(Button(sheet, QDialogButtonBox::Ok), Qt::LeftButton);
        });
        ASSERT_EQ(object.m_Slides.GetSize(), int(c.titles.size())) << c.what;
        for (std::size_t i = 0; i < c.titles.size(); ++i)
            EXPECT_EQ(object.m_Slides[int(i)].m_Title, c.titles[i]) << c.what;
    }
}

// The lines of a widget's tooltip as a person reads them.
static QStringList ToolTipLines(const QWidget& widget)
{
    QTextDocument document;
    document.setHtml(widget.toolTip());
    return document.toPlainText().split(u'\n', Qt::SkipEmptyParts);
}

// The line under the pages gives the page advice for the values as they are
// being edited, the whole list in its tooltip; OK stores as it always does.
TEST(EditorPropertySheet, TheAdviceLineFollowsTheValuesAndStopsNobody)
{
    const auto setUp = [](CCorvaneExtension& object) {
        object.m_Slides.RemoveAll();
        CLayoutItem slide;
        slide.m_Title = u"Sizes";
        slide.m_Description = u"S<M<L";
        slide.m_Url = u"https://example.com/";
        object.m_Slides.Add(slide);
        object.m_TextColor = RGB(255, 255, 255);
        object.m_TitleBackgroundColor = RGB(0, 0, 0);
        object.m_TitleBackgroundAlpha = 255;
    };
    CCorvaneExtension object;
    setUp(object);
    CCorvaneExtension expected;
    setUp(expected);
    const QString stray = QStringLiteral("slide 1: the description holds \"<\" at character 2");

    RunSheetWith(object, [&](CQuiltaneSheet& sheet) {
        CAdviceLabel* line = sheet.AdviceLine();
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->isVisible());
        EXPECT_TRUE(line->FullText().startsWith("Advice: " + stray)) << line->FullText().toStdString();
        // Cut to the room beside the buttons, never wider than the sheet.
        EXPECT_TRUE(line->text().endsWith(u'…') || line->text() == line->FullText()) << line->text().toStdString();
        EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->width());
        EXPECT_TRUE(ToolTipLines(*line).value(0).startsWith(stray)) << line->toolTip().toStdString();

        // A thinner strip: two pieces of advice, both in the tooltip.
        sheet.Pages()->setCurrentIndex(1);
        Retype(IntegerEdit(sheet, StyleGroup::Text, u"Alpha:"), "128");
        EXPECT_TRUE(line->FullText().startsWith("Advice (2): " + stray)) << line->FullText().toStdString();
        const QStringList tips = ToolTipLines(*line);
        ASSERT_EQ(tips.size(), 2) << line->toolTip().toStdString();
        EXPECT_TRUE(tips[1].startsWith("the caption text #FFFFFF on its strip over a white page (#7F7F7F) has a "
                                       "contrast of 4.0:1"))
            << tips[1].toStdString();

        // Every slide removed: only the strip is left to advise about.
        sheet.Pages()->setCurrentIndex(0);
        PressPageButton(*sheet.SlidesPage(), "removeAllSlidesButton");
        EXPECT_EQ(ToolTipLines(*line).size(), 1) << line->toolTip().toStdString();
        EXPECT_TRUE(line->FullText().startsWith("Advice: the caption text")) << line->FullText().toStdString();

        // Nothing left to advise: the line is empty, and OK closes the sheet.
        sheet.Pages()->setCurrentIndex(1);
        Retype(IntegerEdit(sheet, StyleGroup::Text, u"Alpha:"), "255");
        EXPECT_EQ(line->FullText(), QString());
        EXPECT_EQ(line->text(), QString());
        EXPECT_EQ(line->toolTip(), QString());
        QTest::mouseClick(Button(sheet, QDialogButtonBox::Ok), Qt::LeftButton);
    });
    expected.m_Slides.RemoveAll();
    EXPECT_EQ(Record(object), Record(expected));
}

TEST(EditorPropertySheet, AWrongFieldKeepsTheSheetOpenOnTheStylePage)
{
    CCorvaneExtension object;
    const std::vector<std::uint8_t> before = Record(object);
    MessageLog log;
    const std::vector<QString>& messages = log.texts;
    RunSheetWith(object, [&](CQuiltaneSheet& sheet) {
        sheet.Pages()->setCurrentIndex(1);
        Retype(IntegerEdit(sheet, StyleGroup::General, u"Padding:"), "30");
        CIntegerEdit* alpha = IntegerEdit(sheet, StyleGroup::Text, u"Alpha:");
        Retype(alpha, "");

        QTest::mouseClick(Button(sheet, QDialogButtonBox::Ok), Qt::LeftButton);
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_EQ(sheet.Pages()->currentIndex(), 1);

        // Neither a click on the other tab nor Ctrl+Tab leaves the page.
        sheet.Pages()->setCurrentIndex(0);
        EXPECT_EQ(sheet.Pages()->currentIndex(), 1);
        QTest::keyClick(sheet.Pages(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(sheet.Pages()->currentIndex(), 1);
        EXPECT_EQ(messages, std::vector<QString>(3, QStringLiteral("Please enter an integer.")));

        // The user gives up: Cancel leaves the object as it was.
        QTest::mouseClick(Button(sheet, QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    EXPECT_EQ(Record(object), before);
}

TEST(EditorPropertySheet, AfterCorrectingTheFieldOkStoresIt)
{
    CCorvaneExtension object;
    MessageLog log;
    RunSheetWith(object, [](CQuiltaneSheet& sheet) {
        sheet.Pages()->setCurrentIndex(1);
        CIntegerEdit* alpha = IntegerEdit(sheet, StyleGroup::Text, u"Alpha:");
        Retype(alpha, "x");
        QTest::mouseClick(Button(sheet, QDialogButtonBox::Ok), Qt::LeftButton);
        ASSERT_TRUE(sheet.isVisible());
        Retype(alpha, "200");
        QTest::mouseClick(Button(sheet, QDialogButtonBox::Ok), Qt::LeftButton);
    });
    EXPECT_EQ(object.m_TitleBackgroundAlpha, 200);
}

// The toolkit's own message box, closed by the test as a user would.
TEST(EditorPropertySheet, TheDefaultReportIsAMessageBoxWithTheMessage)
{
    CCorvaneExtension object;
    QString shown;
    RunSheetWith(object, [&](CQuiltaneSheet& sheet) {
        sheet.Pages()->setCurrentIndex(1);
        Retype(IntegerEdit(sheet, StyleGroup::Button, u"Border width:"), "wide");
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (box && box != &sheet) {
                for (QLabel* label : box->findChildren<QLabel*>())
                    shown += label->text();
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        QTest::mouseClick(Button(sheet, QDialogButtonBox::Ok), Qt::LeftButton);
        EXPECT_TRUE(sheet.isVisible());
        QTest::mouseClick(Button(sheet, QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    EXPECT_TRUE(shown.contains("Please enter an integer.")) << shown.toStdString();
    EXPECT_EQ(object.m_ButtonBorderWidth, 1);
}

// The style page's controls are made late, after the sheet's buttons; Tab
// still goes from the page tabs into them and from the last one to OK.
TEST(EditorPropertySheet, TabLeadsFromThePageTabsThroughTheStylePageToOk)
{
    CCorvaneExtension object;
    CQuiltaneSheet sheet;
    sheet.CopyIn(object);
    sheet.show();
    sheet.Pages()->setCurrentIndex(1);
    QApplication::processEvents();
    auto nextStop = [](QWidget* from) {
        QWidget* next = from->nextInFocusChain();
        while (next != from && (!next->isVisible() || !(next->focusPolicy() & Qt::TabFocus) || from->isAncestorOf(next)))
            next = next->nextInFocusChain();
        return next;
    };
    EXPECT_EQ(nextStop(sheet.Pages()->tabBar()), sheet.StylePage()->Control(0));
    QWidget* last = sheet.StylePage()->Control(int(kStyleControls.size()) - 1);
    EXPECT_EQ(nextStop(last), Button(sheet, QDialogButtonBox::Ok));
}

// The host's way in: the object's own Properties shows the sheet and only
// OK changes the object.
TEST(EditorPropertySheet, PropertiesRunsTheSheetOverTheObject)
{
    CCorvaneExtension object;
    const std::vector<std::uint8_t> before = Record(object);
    auto properties = [&] { object.Properties(nullptr); };
    RunSheetWith(
        object,
        [](CQuiltaneSheet& sheet) {
            PressPageButton(*sheet.SlidesPage(), "removeAllSlidesButton");
            QTest::keyClick(&sheet, Qt::Key_Escape);
        },
        properties);
    EXPECT_EQ(Record(object), before);
    RunSheetWith(
        object,
        [](CQuiltaneSheet& sheet) {
            PressPageButton(*sheet.SlidesPage(), "removeAllSlidesButton");
            QTest::keyClick(&sheet, Qt::Key_Return);
        },
        properties);
    EXPECT_EQ(object.m_Slides.GetSize(), 0);
}

// The host's window is the sheet's parent for the call and keeps nothing of it.
TEST(EditorPropertySheet, TheSheetOpensOverTheParentAndLeavesItNothing)
{
    CCorvaneExtension object;
    QWidget host;
    host.show();
    QWidget* parentSeen = nullptr;
    QTimer::singleShot(0, [&] {
        if (QWidget* sheet = QApplication::activeModalWidget()) {
            parentSeen = sheet->parentWidget();
            QTest::keyClick(sheet, Qt::Key_Escape);
        }
    });
    object.Properties(&host);
    EXPECT_EQ(parentSeen, &host);
    EXPECT_TRUE(host.findChildren<QWidget*>().isEmpty());
}

TEST(EditorPropertySheet, AStoredFaceThatIsNotInstalledIsShownAndOkKeepsItByteForByte)
{
    CCorvaneExtension object;
    object.m_FontFamily = u"Gar\u00e7on Display \u00b7 Light";
    const std::vector<std::uint8_t> before = Record(object);
    RunSheetWith(object, [](CQuiltaneSheet& sheet) {
        sheet.Pages()->setCurrentIndex(1);
        QApplication::processEvents();
        auto* faces = sheet.StylePage()->findChild<CFontCombo*>();
        ASSERT_NE(faces, nullptr);
        EXPECT_EQ(faces->currentIndex(), -1);
        EXPECT_EQ(faces->placeholderText(), QString::fromUtf16(u"Gar\u00e7on Display \u00b7 Light (not installed)"));
        QTest::mouseClick(Button(sheet, QDialogButtonBox::Ok), Qt::LeftButton);
    });
    EXPECT_EQ(Record(object), before);

    // Picking an installed face replaces it.
    RunSheetWith(object, [](CQuiltaneSheet& sheet) {
        sheet.Pages()->setCurrentIndex(1);
        QApplication::processEvents();
        auto* faces = sheet.StylePage()->findChild<CFontCombo*>();
        faces->setFocus();
        QTest::keyClick(faces, Qt::Key_Down);
        QTest::mouseClick(Button(sheet, QDialogButtonBox::Ok), Qt::LeftButton);
    });
    EXPECT_EQ(object.m_FontFamily.ToQString(), CFontCombo().itemText(0));
}

// A laptop screen of 1366 x 768 with a panel: at a 10 pt interface font the
// sheet asks for no more than 700 pixels, frame included, and the style
// page shows whole at that size.
TEST(EditorPropertySheet, AtTenPointTheSheetFitsALaptopScreenWithoutScrolling)
{
    CCorvaneExtension object;
    CQuiltaneSheet sheet;
    SetInterfaceFont(sheet, 96);
    sheet.CopyIn(object);
    const QSize asked = sheet.sizeHint();
    EXPECT_LE(asked.height() + kWindowFrameAllowance.height(), 700) << asked.height();
    EXPECT_LE(asked.width() + kWindowFrameAllowance.width(), 1366) << asked.width();
    sheet.resize(asked);
    sheet.show();
    sheet.Pages()->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(sheet.size(), asked) << "the style page, once built, asks for the size it was measured at";
    auto* scroll = sheet.StylePage()->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
}

// Where the screen is smaller than the sheet, it opens as large as the
// screen lets it and the style page scrolls to the control that has focus.
TEST(EditorPropertySheet, OnASmallScreenTheSheetFitsAndTheStylePageScrollsToTheFocus)
{
    CCorvaneExtension object;
    CQuiltaneSheet sheet;
    SetInterfaceFont(sheet, 120);
    sheet.CopyIn(object);
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    ASSERT_GT(sheet.sizeHint().height(), screen.height() - kWindowFrameAllowance.height())
        << "the test wants a screen smaller than the sheet";
    sheet.show();
    QApplication::processEvents();
    EXPECT_EQ(sheet.size(), FitWindowSize(sheet.sizeHint(), sheet.minimumSizeHint(), screen));
    EXPECT_LE(sheet.height(), screen.height() - kWindowFrameAllowance.height());

    sheet.Pages()->setCurrentIndex(1);
    QApplication::processEvents();
    auto* scroll = sheet.StylePage()->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    sheet.activateWindow();
    QWidget* last = sheet.StylePage()->Control(int(kStyleControls.size()) - 1);
    last->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QRect shown = QRect(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(shown))
        << shown.y() << "+" << shown.height() << " in " << scroll->viewport()->height();
}

// At 96, 120 and 192 dpi every control of both pages lies inside the widget
// that holds it, whole, and gets at least the room it asks for; what does
// not fit the window scrolls.
TEST(EditorPropertySheet, EveryControlShowsUnclippedAtSeveralResolutions)
{
    for (const int dpi : {96, 120, 192}) {
        CCorvaneExtension object;
        CQuiltaneSheet sheet;
        SetInterfaceFont(sheet, dpi);
        sheet.CopyIn(object);
        sheet.show();
        for (int page = 0; page < sheet.Pages()->count(); ++page) {
            sheet.Pages()->setCurrentIndex(page);
            QApplication::processEvents();
            for (QWidget* widget : sheet.Pages()->currentWidget()->findChildren<QWidget*>()) {
                if (!widget->isVisible() || widget->isWindow())
                    continue;
                QWidget* parent = widget->parentWidget();
                const std::string where = std::to_string(dpi) + " dpi, page " + std::to_string(page) + ": " +
                                          widget->metaObject()->className() + " " +
                                          widget->objectName().toStdString();
                if (auto* scroll = qobject_cast<QScrollArea*>(parent->parentWidget());
                    scroll && parent == scroll->viewport()) {
                    // What scrolls: never narrower than it needs, never wider than its view.
                    EXPECT_GE(widget->height(), widget->minimumSizeHint().height()) << where;
                    EXPECT_GE(widget->width(), widget->minimumSizeHint().width()) << where;
                    EXPECT_LE(widget->width(), parent->width()) << where;
                    continue;
                }
                EXPECT_TRUE(parent->rect().contains(widget->geometry()))
                    << where << " leaves its " << parent->metaObject()->className();
                if (auto* label = qobject_cast<QLabel*>(widget)) {
                    EXPECT_GE(label->width(), label->sizeHint().width()) << where << " " << label->text().toStdString();
                }
            }
        }
    }
}

// A larger sheet gives the slide list the room; on the style page the two
// halves of a group keep their distance.
TEST(EditorPropertySheet, ResizingGivesTheRoomToTheSlideListNotToGaps)
{
    CCorvaneExtension object;
    CQuiltaneSheet sheet;
    sheet.CopyIn(object);
    sheet.show();
    QApplication::processEvents();
    auto* list = sheet.SlidesPage()->findChild<QTreeWidget*>("slideList");
    auto* add = sheet.SlidesPage()->findChild<QPushButton*>("addSlideButton");
    const QSize listBefore = list->size();
    const int buttonBefore = add->width();
    sheet.Pages()->setCurrentIndex(1);
    QApplication::processEvents();
    // Left half and right half of the first group's first row.
    const QWidget* interval = sheet.StylePage()->Control(0);
    QWidget* group = interval->parentWidget();
    QLabel* rightLabel = nullptr;
    for (QLabel* label : group->findChildren<QLabel*>())
        if (label->x() > interval->x() + interval->width() && std::abs(label->y() - interval->y()) < interval->height())
            rightLabel = label;
    ASSERT_NE(rightLabel, nullptr);
    const int gapBefore = GapBetween(interval, rightLabel);

    sheet.resize(sheet.size() + QSize(200, 150));
    QApplication::processEvents();
    EXPECT_EQ(GapBetween(interval, rightLabel), gapBefore);
    sheet.Pages()->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_EQ(list->size(), listBefore + QSize(200, 150));
    EXPECT_EQ(add->width(), buttonBefore);
}

namespace {
// Values that a text edit or a line edit would rewrite if left to itself.
struct AwkwardValue {
    const char* name;
    std::u16string text;
    friend void PrintTo(const AwkwardValue& value, std::ostream* os) { *os << value.name; }
};

std::u16string Repeated(char16_t ch, std::size_t count)
{
    return std::u16string(count, ch);
}

const AwkwardValue kAwkwardValues[] = {
    {"no-break spaces", u"a\u00A0b\u00A0\u00A0c"},
    {"bare LF", u"one\ntwo\n"},
    {"bare CR", u"one\rtwo\r"},
    {"CR LF beside bare breaks", u"a\r\nb\nc\rd\r\n"},
    {"line separator", u"one\u2028two"},
    {"paragraph separator", u"one\u2029two"},
    {"tabs", u"\ta\tb\t"},
    {"40,000 characters", Repeated(u'x', 40000)},
    {"emoji", u"\U0001F600 \U0001F389 faces"},
    {"right-to-left", u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD"},
    {"blanks around", u"  padded  "},
};

class EditorPropertySheetUntouched : public UserStoreTest, public ::testing::WithParamInterface<AwkwardValue> {};

// Open, the slide editor opened on the slide and closed with OK, the style
// page visited, OK: nothing the user did not change may differ.
TEST_P(EditorPropertySheetUntouched, OpenAndOkGiveTheRecordBackByteForByte)
{
    const CString value(GetParam().text.c_str());
    CCorvaneExtension object;
    CLayoutItem& slide = object.m_Slides[0];
    slide.m_Title = value;
    slide.m_Description = value;
    slide.m_Url = value;
    slide.m_Target = value;
    object.m_ButtonText = value;
    object.m_FontFamily = value;
    const std::vector<std::uint8_t> before = Record(object);

    bool editorClosed = false;
    RunSheetWith(object, [&](CQuiltaneSheet& sheet) {
        QTimer::singleShot(0, [&] {
            QWidget* editor = QApplication::activeModalWidget();
            if (editor == &sheet || !editor)
                return;
            editor->findChild<QPushButton*>("okButton")->click();
            editorClosed = !editor->isVisible();
        });
        SelectSlideRows(*sheet.SlidesPage(), {0});
        PressPageButton(*sheet.SlidesPage(), "editSlideButton");
        sheet.Pages()->setCurrentIndex(1);
        sheet.Pages()->setCurrentIndex(0);
        QTest::mouseClick(Button(sheet, QDialogButtonBox::Ok), Qt::LeftButton);
    });
    EXPECT_TRUE(editorClosed);
    EXPECT_TRUE(Record(object) == before) << "title now " << object.m_Slides[0].m_Title.GetLength()
                                          << " characters, description "
                                          << object.m_Slides[0].m_Description.GetLength();
}

INSTANTIATE_TEST_SUITE_P(Values, EditorPropertySheetUntouched, ::testing::ValuesIn(kAwkwardValues),
                         [](const auto& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(ch)))
                                     name += ch;
                             return name;
                         });

// However the user tries to leave the style page while a field holds no
// integer, the field keeps the focus with its text selected, so that the
// next key typed replaces it.
TEST(EditorPropertySheet, ARefusedLeaveGivesTheFocusBackToTheField)
{
    struct Way {
        const char* name;
        std::function<void(CQuiltaneSheet&)> leave;
    };
    const Way ways[] = {
        {"Ctrl+Tab", [](CQuiltaneSheet&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier); }},
        {"Ctrl+Shift+Tab",
         [](CQuiltaneSheet&) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
         }},
        {"a click on the other tab",
         [](CQuiltaneSheet& sheet) {
             QTabBar* tabs = sheet.Pages()->tabBar();
             QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
         }},
        {"OK", [](CQuiltaneSheet& sheet) { QTest::mouseClick(Button(sheet, QDialogButtonBox::Ok), Qt::LeftButton); }},
        {"Enter", [](CQuiltaneSheet&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
    };
    for (const Way& way : ways) {
        CCorvaneExtension object;
        RunSheetWith(object, [&](CQuiltaneSheet& sheet) {
            sheet.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
            sheet.Pages()->setCurrentIndex(1);
            QApplication::processEvents();
            // The toolkit's own message, which takes the focus while it is
            // shown, closed with Enter as the user would.
            int reports = 0;
            QTimer answer;
            QObject::connect(&answer, &QTimer::timeout, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    ++reports;
                    QTest::keyClick(box, Qt::Key_Return);
                }
            });
            answer.start(10);
            CIntegerEdit* alpha = IntegerEdit(sheet, StyleGroup::Text, u"Alpha:");
            alpha->SetText("half");
            // The user is elsewhere on the page when leaving.
            IntegerEdit(sheet, StyleGroup::General, u"Padding:")->setFocus();
            way.leave(sheet);
            // The closed message leaves no window active here; a desktop
            // gives the sheet the keyboard back.
            sheet.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&sheet)) << way.name;
            QApplication::processEvents();
            EXPECT_EQ(reports, 1) << way.name;
            EXPECT_EQ(sheet.Pages()->currentIndex(), 1) << way.name;
            EXPECT_TRUE(sheet.isVisible()) << way.name;
            EXPECT_TRUE(alpha->hasFocus()) << way.name << ": the focus is on "
                << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
            EXPECT_EQ(alpha->findChild<QLineEdit*>()->selectedText(), "half") << way.name;
            // The next key replaces the text.
            ASSERT_NE(QApplication::focusWidget(), nullptr) << way.name;
            QTest::keyClicks(QApplication::focusWidget(), "7");
            EXPECT_EQ(alpha->Text(), "7") << way.name;
            QTest::mouseClick(Button(sheet, QDialogButtonBox::Ok), Qt::LeftButton);
        });
        EXPECT_EQ(object.m_TitleBackgroundAlpha, 7) << way.name;
    }
}

// The letter Alt takes to each control: the '&' of its label, its own
// caption's for a button or a group box.
QChar MnemonicOf(const QWidget& widget)
{
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        text = button->text();
    else if (const auto* group = qobject_cast<const QGroupBox*>(&widget))
        text = group->title();
    const QKeySequence key = QKeySequence::mnemonic(text);
    return key.isEmpty() ? QChar() : QChar(key[0].key()).toUpper();
}

// Alt with the letter of every label on the style page leads to the
// label's control. Labels of different texts have different letters;
// labels of the same text ("Padding:" in three groups) share theirs, and
// pressing it again goes on to the next of them in page order.
TEST(EditorPropertySheet, EveryStyleLabelHasItsLetter)
{
    CCorvaneExtension object;
    RunSheetWith(object, [&](CQuiltaneSheet& sheet) {
        sheet.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
        sheet.Pages()->setCurrentIndex(1);
        QApplication::processEvents();  // the page's controls are shown once made
        std::map<QChar, QString> textOfLetter;
        std::map<QChar, std::vector<QWidget*>> controlsOfLetter;
        for (std::size_t i = 0; i < kStyleControls.size(); ++i) {
            const StyleControl& entry = kStyleControls[i];
            if (entry.label.empty())
                continue;
            const QString visible = VisibleLabel(entry.label);
            const QKeySequence key = QKeySequence::mnemonic(QString::fromUtf16(entry.label.data(),
                                                                                qsizetype(entry.label.size())));
            ASSERT_FALSE(key.isEmpty()) << visible.toStdString();
            const QChar letter = QChar(key[0].key()).toUpper();
            const auto [known, added] = textOfLetter.emplace(letter, visible);
            EXPECT_EQ(known->second, visible) << "Alt+" << QString(letter).toStdString() << " is taken";
            controlsOfLetter[letter].push_back(sheet.StylePage()->Control(int(i)));
        }
        // Nothing else in the sheet takes a letter of the page's.
        for (QWidget* widget : sheet.findChildren<QWidget*>()) {
            if (!widget->isVisible() || sheet.StylePage()->isAncestorOf(widget))
                continue;
            const QChar letter = MnemonicOf(*widget);
            EXPECT_TRUE(letter.isNull() || !textOfLetter.contains(letter))
                << "Alt+" << QString(letter).toStdString() << " also on " << widget->metaObject()->className();
        }
        sheet.StylePage()->Control(0)->setFocus();
        for (const auto& [letter, controls] : controlsOfLetter) {
            for (QWidget* control : controls) {
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &sheet, Qt::Key(letter.unicode()), Qt::AltModifier);
                EXPECT_TRUE(control->hasFocus())
                    << "Alt+" << QString(letter).toStdString() << " on " << textOfLetter[letter].toStdString();
            }
        }
        QTest::mouseClick(Button(sheet, QDialogButtonBox::Cancel), Qt::LeftButton);
    });
}
}
