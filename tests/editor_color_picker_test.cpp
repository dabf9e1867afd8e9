// The colour picker driven through its widgets: opening the popup, hovering,
// picking with the mouse and the keys, cancelling, the custom colour chooser,
// tooltips, and how the button draws itself.
#include "editor/ColorPalette.h"
#include "editor/ColorPicker.h"
#include "editor/ColorPopup.h"
#include "editor/EditorQuestions.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QToolTip>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {
constexpr int kControlId = 1234;
// The first cell of the last row, index 126; rows are 14 cells wide.
constexpr int kWhite = 9 * 14;
// Red is the low byte of a COLORREF. This colour is in the palette at cell 4 * 14 + 5 = 61, so a
// popup opened with it has a selected cell.
constexpr COLORREF kRed = 0x000000FF;
// The two colours of the mark as they are painted, the fill and the frame around it; IsMarked
// looks for exactly these.
const QRgb kHotFill = qRgb(0xFC, 0xF1, 0xC2);
const QRgb kHotFrame = qRgb(0xF2, 0x95, 0x36);

enum class Notice { DropDown, SelChange, CloseUp, SelEndOK, SelEndCancel };

// One notification as the parent gets it. Comparing whole lists of these checks order, colour and
// control id together.
struct Received {
    Notice notice;
    COLORREF color;
    int controlId;
    bool operator==(const Received&) const = default;
    friend void PrintTo(const Received& r, std::ostream* os)
    {
        *os << "{" << int(r.notice) << ", 0x" << std::hex << r.color << std::dec << ", " << r.controlId << "}";
    }
};

// Answers the colour chooser without a dialog and restores the real one.
class ChooserAnswer : public CEditorQuestions {
public:
    // Stands in as the source of answers for as long as it lives, so a test creates it before the
    // custom box is used. An answer of nullopt plays a cancelled dialog.
    explicit ChooserAnswer(std::optional<COLORREF> answer) : m_Answer(answer) { SetEditorQuestions(this); }
    ~ChooserAnswer() override { SetEditorQuestions(nullptr); }
    std::optional<COLORREF> ChooseColor(COLORREF starting, QWidget*) override
    {
        // Keeps the colours the chooser was asked to start from, so a test can check both their
        // value and how often it was asked.
        asked.push_back(starting);
        return m_Answer;
    }
    std::vector<COLORREF> asked;

private:
    std::optional<COLORREF> m_Answer;
};

// A host window with one picker in it whose five signals are all recorded in one list. Tests open
// the popup with Open, drive it with mouse and key events, and mostly finish with ExpectEnded.
class PickerFixture : public testing::Test {
protected:
    void SetUp() override
    {
        host.resize(200, 100);
        host.move(50, 50);
        // The host owns the picker and deletes it along with its other children.
        picker = new CColorPicker(&host);
        picker->move(10, 10);
        picker->resize(80, picker->height());
        picker->SetControlId(kControlId);
        // Makes one slot per kind of notice. They share the received list, so the order between
        // different signals is kept.
        const auto record = [this](Notice notice) {
            return [this, notice](COLORREF color, int id) { received.push_back({notice, color, id}); };
        };
        QObject::connect(picker, &CColorPicker::PickerDropDown, &host, record(Notice::DropDown));
        QObject::connect(picker, &CColorPicker::PickerSelChange, &host, record(Notice::SelChange));
        QObject::connect(picker, &CColorPicker::PickerCloseUp, &host, record(Notice::CloseUp));
        QObject::connect(picker, &CColorPicker::PickerSelEndOK, &host, record(Notice::SelEndOK));
        QObject::connect(picker, &CColorPicker::PickerSelEndCancel, &host, record(Notice::SelEndCancel));
        host.show();
        // Clicks and global positions need a window that is really on the screen, so the test
        // waits for it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    void TearDown() override
    {
        // A test may stop early on a failed check with the popup still open, so it is closed here.
        CColorPopup* popup = OpenPopup();
        if (popup)
            QTest::keyClick(popup, Qt::Key_Escape);
        // Deferred deletions wait for an event loop that the test does not return to, so they are
        // carried out by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    CColorPopup* OpenPopup() const
    {
        // A closed popup can remain a child of the picker until its deferred deletion runs, so
        // only a visible one counts as open.
        for (CColorPopup* popup : picker->findChildren<CColorPopup*>())
            if (popup->isVisible())
                return popup;
        return nullptr;
    }

    // Clicks the button and returns the popup. It returns a value and so can't use ASSERT; callers
    // check for null themselves before using the popup.
    CColorPopup* Open()
    {
        QTest::mouseClick(picker, Qt::LeftButton);
        CColorPopup* popup = OpenPopup();
        EXPECT_NE(popup, nullptr);
        EXPECT_TRUE(picker->IsPopupActive());
        return popup;
    }

    // Sent straight to the popup: QTest skips a move to where its last one went.
    static void MoveMouse(CColorPopup* popup, QPoint point)
    {
        // No button is held, so this is plain hovering and not a drag.
        QMouseEvent move(QEvent::MouseMove, point, popup->mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(popup, &move);
    }

    // The custom box's face: under its separator, one pixel in.
    static QRect CustomFace(const CColorPopup* popup)
    {
        const int margin = popup->Layout().Metrics().margin;
        return popup->Layout().CustomBoxRect().adjusted(1, 2 * margin + 1, -1, -1);
    }

    // A marked place has the orange frame around the light yellow fill.
    static bool IsMarked(const QImage& image, const QRect& place)
    {
        // Looks at the corner pixel and the one diagonally inside it. Both lie outside the colour
        // in the cell's middle, so the test works for a cell of any colour.
        return image.pixel(place.topLeft()) == kHotFrame && image.pixel(place.topLeft() + QPoint(1, 1)) == kHotFill;
    }

    static QPoint CellCentre(const CColorPopup* popup, int index)
    {
        return popup->Layout().CellRect(index).center();
    }

    // The popup is gone and the picker ended with notice and color.
    void ExpectEnded(Notice notice, COLORREF color)
    {
        // Runs the popup's pending deletion first; otherwise it would still be found among the
        // picker's children.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(OpenPopup(), nullptr);
        EXPECT_TRUE(picker->findChildren<CColorPopup*>().isEmpty());
        EXPECT_FALSE(picker->IsPopupActive());
        EXPECT_EQ(picker->GetColor(), color);
        // Stops here on a short list, as size() - 2 would wrap around to a huge index.
        ASSERT_GE(received.size(), 2u);
        // The popup's closing is reported before the outcome, and both already carry the final
        // colour: the picked one, or the old one after a cancel.
        EXPECT_EQ(received[received.size() - 2], (Received{Notice::CloseUp, color, kControlId}));
        EXPECT_EQ(received.back(), (Received{notice, color, kControlId}));
    }

    QWidget host;
    CColorPicker* picker = nullptr;
    std::vector<Received> received;
};

// A starting colour and the cell, or the custom box, that has to be marked for it.
struct MarkCase {
    const char* name;
    COLORREF color;
    int selected;
    friend void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }
};

class EditorColorPickerMarks : public PickerFixture, public testing::WithParamInterface<MarkCase> {};
}

TEST_P(EditorColorPickerMarks, OpensWithTheCurrentColourMarkedAndNoHover)
{
    const MarkCase& c = GetParam();
    picker->SetColor(c.color);
    CColorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->SelectedIndex(), c.selected);
    EXPECT_EQ(popup->HoverIndex(), kNoCellIndex);
    // Opening reports the drop-down and nothing else: setting the colour beforehand and marking
    // its cell do not count as a change of selection.
    EXPECT_EQ(received, (std::vector<Received>{{Notice::DropDown, c.color, kControlId}}));

    const QImage image = popup->grab().toImage();
    // Goes over all 140 cells, so a second mark left anywhere is found as well as a missing one.
    for (int index = 0; index < kPaletteColorCount; ++index) {
        EXPECT_EQ(IsMarked(image, popup->Layout().CellRect(index)), index == c.selected) << index;
    }
    EXPECT_EQ(IsMarked(image, CustomFace(popup)), c.selected == kCustomBoxIndex);
    if (c.selected >= 0) {
        // The mark surrounds the colour and does not cover it: the middle of the cell still has
        // the cell's own value.
        EXPECT_EQ(image.pixel(popup->Layout().CellRect(c.selected).center()), ToQColor(c.color).rgb());
    }
}

// The button-face marker 0xFF000000 has the same low three bytes as Black but must mark the custom
// box and not cell 0.
INSTANTIATE_TEST_SUITE_P(Cases, EditorColorPickerMarks,
    testing::Values(MarkCase{"White", 0x00FFFFFF, kWhite}, MarkCase{"Black", 0x00000000, 0},
        MarkCase{"Fuchsia", 0x00FE00FE, 2 * 14 + 12},
        MarkCase{"NotInThePalette", 0x00123456, kCustomBoxIndex},
        MarkCase{"UsualDarkSlateGray", 0x004F4F2F, kCustomBoxIndex},
        MarkCase{"ButtonFaceMarker", 0xFF000000, kCustomBoxIndex}),
    [](const testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

using EditorColorPicker = PickerFixture;

TEST_F(EditorColorPicker, EscapeAfterHoveringKeepsTheColour)
{
    picker->SetColor(kRed);
    CColorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    MoveMouse(popup, CellCentre(popup, 5));
    MoveMouse(popup, CellCentre(popup, 6));
    EXPECT_EQ(popup->HoverIndex(), 6);
    // The arrow goes on from the hovered cell 6, not from the selected cell 61.
    QTest::keyClick(popup, Qt::Key_Right);
    EXPECT_EQ(popup->HoverIndex(), 7);
    // The hovered cell is marked beside the selected one, the cells left behind are not.
    const QImage image = popup->grab().toImage();
    EXPECT_TRUE(IsMarked(image, popup->Layout().CellRect(7)));
    EXPECT_TRUE(IsMarked(image, popup->Layout().CellRect(4 * 14 + 5)));
    EXPECT_FALSE(IsMarked(image, popup->Layout().CellRect(6)));
    EXPECT_FALSE(IsMarked(image, popup->Layout().CellRect(5)));
    // Hovering tells the parent but leaves the picker's colour alone.
    EXPECT_EQ(picker->GetColor(), kRed);
    QTest::keyClick(popup, Qt::Key_Escape);
    ExpectEnded(Notice::SelEndCancel, kRed);
    // Three hovers bring three changes, by mouse and by key alike. The closing notice goes back to
    // the starting red, so a parent that followed the changes gets the old colour again.
    EXPECT_EQ(received, (std::vector<Received>{{Notice::DropDown, kRed, kControlId},
                            {Notice::SelChange, kPaletteColors[5].color, kControlId},
                            {Notice::SelChange, kPaletteColors[6].color, kControlId},
                            {Notice::SelChange, kPaletteColors[7].color, kControlId},
                            {Notice::CloseUp, kRed, kControlId}, {Notice::SelEndCancel, kRed, kControlId}}));
}

TEST_F(EditorColorPicker, ClickOutsideCancels)
{
    picker->SetColor(kRed);
    CColorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Hovering another colour first means that cancelling has something to drop.
    MoveMouse(popup, CellCentre(popup, 20));
    // The event goes to the popup with a position left of and below its own area, as happens when
    // a popup holds the mouse.
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(-10, popup->height() + 10));
    ExpectEnded(Notice::SelEndCancel, kRed);
}

TEST_F(EditorColorPicker, ReleaseOutsideAfterAPressInsideCancels)
{
    picker->SetColor(kRed);
    CColorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The press alone only hovers the cell. The place of the release decides, which is why the
    // next step can still cancel.
    QTest::mousePress(popup, Qt::LeftButton, {}, CellCentre(popup, 20));
    EXPECT_EQ(popup->HoverIndex(), 20);
    QTest::mouseRelease(popup, Qt::LeftButton, {}, QPoint(popup->width() + 5, 10));
    ExpectEnded(Notice::SelEndCancel, kRed);
}

TEST_F(EditorColorPicker, LeavingTheApplicationCancels)
{
    picker->SetColor(kRed);
    CColorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    MoveMouse(popup, CellCentre(popup, 20));
    // As the window system reports another application taking over.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    ExpectEnded(Notice::SelEndCancel, kRed);
}

TEST_F(EditorColorPicker, ClosedFromElsewhereCancels)
{
    picker->SetColor(kRed);
    CColorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The first Down reaches the custom box and the second cell 0, so a colour other than the
    // starting one is hovered when the popup closes.
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Down);
    // No key or click ends the popup here, yet the parent must still get both closing notices.
    popup->close();
    ExpectEnded(Notice::SelEndCancel, kRed);
}

TEST_F(EditorColorPicker, TheFirstArrowKeyGoesToTheCustomBox)
{
    picker->SetColor(kRed);
    CColorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Nothing is hovered yet, and so the selected red cell is not the starting point: the arrow
    // goes to the box.
    QTest::keyClick(popup, Qt::Key_Up);
    EXPECT_EQ(popup->HoverIndex(), kCustomBoxIndex);
    EXPECT_TRUE(IsMarked(popup->grab().toImage(), CustomFace(popup)));
    // Hovering the custom box offers the starting colour.
    EXPECT_EQ(received.back(), (Received{Notice::SelChange, kRed, kControlId}));
    // From the box, Up enters the grid from its end, at the last cell.
    QTest::keyClick(popup, Qt::Key_Up);
    EXPECT_EQ(popup->HoverIndex(), 139);
}

namespace {
// One way to pick a cell: a click, or a series of keys of which the last confirms.
struct PickCase {
    const char* name;
    std::vector<Qt::Key> keys;  // empty: click the cell
    int cell;
    COLORREF expected;
    friend void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }
};

class EditorColorPickerPicks : public PickerFixture, public testing::WithParamInterface<PickCase> {};
}

TEST_P(EditorColorPickerPicks, PicksTheCellsOwnValue)
{
    const PickCase& c = GetParam();
    picker->SetColor(kRed);
    CColorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // With keys the hover travels through other cells first, and only the cell reached at the end
    // may count.
    if (c.keys.empty()) {
        QTest::mouseClick(popup, Qt::LeftButton, {}, CellCentre(popup, c.cell));
    } else {
        for (Qt::Key key : c.keys)
            QTest::keyClick(popup, key);
    }
    ExpectEnded(Notice::SelEndOK, c.expected);
    // Ties the case's value to the table, so a wrong cell number can't go unnoticed.
    EXPECT_EQ(kPaletteColors[std::size_t(c.cell)].color, c.expected);
}

// Left and right run on across row ends. In FuchsiaByKeys the Downs reach box, 0, 14, 28 and 42,
// and two Lefts go to 41 and 40, which is 2 * 14 + 12. AquaByKeys goes box, 139, 125, 124, 123,
// and CyanByKeys box, 139, 138, 137.
INSTANTIATE_TEST_SUITE_P(Cases, EditorColorPickerPicks,
    testing::Values(PickCase{"FuchsiaByClick", {}, 2 * 14 + 12, 0x00FE00FE},
        PickCase{"MagentaByClick", {}, 3 * 14 + 12, 0x00FF00FF},
        PickCase{"AquaByClick", {}, 8 * 14 + 11, 0x00FEFE00},
        PickCase{"CyanByClick", {}, 9 * 14 + 11, 0x00FFFF00},
        // Down: custom box, first cell, then three rows down and two left.
        PickCase{"FuchsiaByKeys",
            {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left, Qt::Key_Left,
                Qt::Key_Return},
            2 * 14 + 12, 0x00FE00FE},
        // Left: custom box, last cell, six rows up, one left.
        PickCase{"MagentaByKeys",
            {Qt::Key_Left, Qt::Key_Left, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up,
                Qt::Key_Left, Qt::Key_Enter},
            3 * 14 + 12, 0x00FF00FF},
        PickCase{"AquaByKeys", {Qt::Key_Left, Qt::Key_Left, Qt::Key_Up, Qt::Key_Left, Qt::Key_Left, Qt::Key_Space},
            8 * 14 + 11, 0x00FEFE00},
        PickCase{"CyanByKeys", {Qt::Key_Right, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Space},
            9 * 14 + 11, 0x00FFFF00}),
    [](const testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

namespace {
enum class Reach { Keys, Click };
// One visit to the custom box: how it is reached, what the chooser answers, and how the picker
// must end.
struct ChooserCase {
    const char* name;
    Reach reach;
    std::optional<COLORREF> answer;
    Notice ending;
    COLORREF expected;
    friend void PrintTo(const ChooserCase& c, std::ostream* os) { *os << c.name; }
};

class EditorColorPickerChooser : public PickerFixture, public testing::WithParamInterface<ChooserCase> {};
}

TEST_P(EditorColorPickerChooser, CustomBoxAsksTheChooser)
{
    const ChooserCase& c = GetParam();
    // In place before the popup opens, so that the box asks this object and no real dialog holds
    // up the test.
    ChooserAnswer chooser(c.answer);
    picker->SetColor(kRed);
    CColorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    if (c.reach == Reach::Keys) {
        // Hover a cell first: the chooser still starts from the picker's colour.
        MoveMouse(popup, CellCentre(popup, 30));
        // Row 2 to row 9, then off the grid into the box.
        for (int row = 2; row <= 9; ++row)
            QTest::keyClick(popup, Qt::Key_Down);
        // Cell 30 is in row 2. Seven Downs lead to 128 in row 9, and the eighth leaves the grid
        // for the box.
        ASSERT_EQ(popup->HoverIndex(), kCustomBoxIndex);
        QTest::keyClick(popup, Qt::Key_Return);
    } else {
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->Layout().CustomBoxRect().center());
    }
    // Asked exactly once, with the picker's red and not with the colour of the hovered cell.
    EXPECT_EQ(chooser.asked, std::vector<COLORREF>{kRed});
    ExpectEnded(c.ending, c.expected);
}

// A cancelled chooser cancels the picker as well: it ends with the old colour and does not return
// to the open popup.
INSTANTIATE_TEST_SUITE_P(Cases, EditorColorPickerChooser,
    testing::Values(ChooserCase{"ConfirmedByKeys", Reach::Keys, 0x00123456, Notice::SelEndOK, 0x00123456},
        ChooserCase{"ConfirmedByClick", Reach::Click, 0x00FFFFFF, Notice::SelEndOK, 0x00FFFFFF},
        ChooserCase{"CancelledByKeys", Reach::Keys, std::nullopt, Notice::SelEndCancel, kRed},
        ChooserCase{"CancelledByClick", Reach::Click, std::nullopt, Notice::SelEndCancel, kRed}),
    [](const testing::TestParamInfo<ChooserCase>& info) { return std::string(info.param.name); });

TEST_F(EditorColorPicker, TheCustomBoxShowsItsTextCentred)
{
    CColorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    const QImage image = popup->grab().toImage();
    // Inside the face's frame, everything that is not the fill is text.
    const QRect inside = CustomFace(popup).adjusted(1, 1, -1, -1);
    // The first pixel inside the frame lies in a corner that the centred text does not reach, so
    // it gives the fill colour.
    const QRgb fill = image.pixel(inside.topLeft());
    int left = 0, right = 0, top = 0, bottom = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (image.pixel(x, y) != fill) {
                (x < inside.center().x() ? left : right) += 1;
                (y < inside.center().y() ? top : bottom) += 1;
            }
    // Without this, a box with no text would pass, as zero pixels on both sides count as balanced.
    EXPECT_GT(left + right, 50);
    // Letter shapes are uneven, so some difference is allowed: with 200 text pixels the sides may
    // differ by 50, and top and bottom by 66.
    EXPECT_NEAR(left, right, (left + right) / 4);
    EXPECT_NEAR(top, bottom, (top + bottom) / 3);
}

TEST_F(EditorColorPicker, CellsCarryTheirNamesAsTooltips)
{
    CColorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Sends the tooltip request itself instead of waiting for the hover delay, then reads the text
    // Qt is showing.
    const auto tipAt = [popup](QPoint point) {
        QHelpEvent help(QEvent::ToolTip, point, popup->mapToGlobal(point));
        QCoreApplication::sendEvent(popup, &help);
        return QToolTip::text();
    };
    EXPECT_EQ(tipAt(CellCentre(popup, kWhite)), QStringLiteral("White"));
    EXPECT_EQ(tipAt(CellCentre(popup, 1)), QStringLiteral("Midnight Blue"));
    EXPECT_EQ(tipAt(CellCentre(popup, 7 * 14 + 7)), QStringLiteral("Linen"));
    // Places that are not a cell have no name: the popup's corner here, the custom box next.
    EXPECT_EQ(popup->ToolTipAt(QPoint(0, 0)), QString());
    EXPECT_EQ(popup->ToolTipAt(popup->Layout().CustomBoxRect().center()), QString());
    EXPECT_EQ(popup->ToolTipAt(CellCentre(popup, 139)), QStringLiteral("Sea Shell"));
}

TEST_F(EditorColorPicker, OpensAboveTheButtonAndInsideTheScreenNearItsCorner)
{
    const QRect screen = host.screen()->geometry();
    // Leaves just 60 by 40 pixels of the host on the screen, so the popup fits neither below the
    // button nor to its right.
    host.move(screen.x() + screen.width() - 60, screen.y() + screen.height() - 40);
    // Lets the move take effect before the button's place on the screen is used.
    QCoreApplication::processEvents();
    CColorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    const QRect placed = popup->geometry();
    const QPoint buttonTop = picker->mapToGlobal(QPoint(0, 0));
    // Adds x and width because QRect::right() is one less than the true edge.
    EXPECT_EQ(placed.x() + placed.width(), screen.x() + screen.width());
    EXPECT_EQ(placed.y() + placed.height(), buttonTop.y());
}

TEST_F(EditorColorPicker, OpensBelowTheButtonWhereItFits)
{
    CColorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->geometry().topLeft(), picker->mapToGlobal(QPoint(0, picker->height())));
    EXPECT_EQ(popup->size(), popup->Layout().WindowSize());
}

TEST_F(EditorColorPicker, SizeFollowsTheStyleMetrics)
{
    QStyle* style = picker->style();
    const int edge = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, picker);
    // The arrow is as wide as a scroll bar but at least five frame widths. With a frame of 2 and a
    // scroll bar of 16 it is 16, the height is 20 and the smallest width is 36.
    const int arrow = std::max(5 * edge, style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, picker));
    EXPECT_EQ(picker->height(), arrow + 2 * edge);
    // The height asked for is ignored, and a width that is too small is raised to the minimum; the
    // wider size further down is taken as given.
    picker->resize(1, 100);
    EXPECT_EQ(picker->size(), QSize(2 * (edge + arrow), arrow + 2 * edge));
    picker->resize(150, 100);
    EXPECT_EQ(picker->size(), QSize(150, arrow + 2 * edge));
}

TEST_F(EditorColorPicker, DrawsSwatchFrameAndArrowState)
{
    const QRgb face = picker->palette().color(QPalette::Button).rgb();
    // Samples a point near the left end at half height, inside the swatch and away from the frame
    // and the arrow.
    const auto swatchPixel = [this] {
        return picker->grab().toImage().pixel(QPoint(6, picker->height() / 2));
    };
    picker->SetColor(0x00563412);
    EXPECT_EQ(swatchPixel(), qRgb(0x12, 0x34, 0x56));
    EXPECT_EQ(picker->grab().toImage().pixel(0, 0), picker->palette().color(QPalette::Dark).rgb());
    picker->SetColor(0xFF000000);
    // The marker stands for the button's face, so it is painted in that colour and not in black.
    EXPECT_EQ(swatchPixel(), face);
    picker->SetColor(0x00563412);
    picker->setEnabled(false);
    // A disabled picker hides its colour behind the button face, although the colour itself was
    // set just before.
    EXPECT_EQ(swatchPixel(), face);
    picker->setEnabled(true);

    // The arrow is drawn pressed while the popup is open.
    QStyle* style = picker->style();
    const int edge = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, picker);
    const int arrowSide = std::max(5 * edge, style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, picker));
    // The arrow's square at the right end, inside the frame: with a width of 80, a frame of 2 and
    // an arrow of 16 it starts at 62.
    const QRect arrow(picker->width() - arrowSide - edge, edge, arrowSide, picker->height() - 2 * edge);
    const auto arrowImage = [this, arrow] { return picker->grab().toImage().copy(arrow); };
    // Taken before the popup opens, to compare with the pressed look and again after closing.
    const QImage released = arrowImage();
    CColorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(arrowImage(), released);
    QTest::keyClick(popup, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(arrowImage(), released);
}

TEST_F(EditorColorPicker, StartsWithTheButtonFaceAndKeepsItsControlId)
{
    CColorPicker fresh;
    // A new picker holds the palette's actual button colour, converted to a COLORREF.
    EXPECT_EQ(fresh.GetColor(), FromQColor(fresh.palette().color(QPalette::Button)));
    EXPECT_FALSE(fresh.IsPopupActive());
    EXPECT_EQ(picker->GetControlId(), kControlId);
}

// Does without the fixture, whose TearDown would use the picker after it was deleted.
TEST(EditorColorPickerLifetime, APickerDestroyedWithItsPopupOpenReportsNothing)
{
    QWidget host;
    auto* picker = new CColorPicker(&host);
    int notices = 0;
    // The host is the receiver and outlives the picker, so the connections are still there to
    // catch a notice sent during destruction.
    QObject::connect(picker, &CColorPicker::PickerCloseUp, &host, [&notices] { ++notices; });
    QObject::connect(picker, &CColorPicker::PickerSelEndCancel, &host, [&notices] { ++notices; });
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QTest::mouseClick(picker, Qt::LeftButton);
    QPointer<CColorPopup> popup = picker->findChild<CColorPopup*>();
    ASSERT_FALSE(popup.isNull());
    delete picker;
    // The popup goes at once together with its parent, with no deferred deletion to run.
    EXPECT_TRUE(popup.isNull());
    EXPECT_EQ(notices, 0);
}

namespace {
// The keys that open the popup from the focused button; Alt+F4 and a bare
// Down are not among them.
TEST_F(EditorColorPicker, KeysOpenThePopup)
{
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool opens;
    };
    // The same key differs by modifier: Down needs Alt to open the popup, while F4 must come
    // without it.
    const Case cases[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier, true},
        {"Alt+Down", Qt::Key_Down, Qt::AltModifier, true},
        {"F4", Qt::Key_F4, Qt::NoModifier, true},
        {"Down", Qt::Key_Down, Qt::NoModifier, false},
        {"Alt+F4", Qt::Key_F4, Qt::AltModifier, false},
    };
    for (const Case& c : cases) {
        picker->setFocus();
        QTest::keyClick(picker, c.key, c.modifiers);
        EXPECT_EQ(OpenPopup() != nullptr, c.opens) << c.name;
        EXPECT_EQ(picker->IsPopupActive(), c.opens) << c.name;
        // Closes what this case opened, so the next one starts without a popup; the rows that open
        // nothing skip this.
        if (CColorPopup* popup = OpenPopup())
            QTest::keyClick(popup, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The focus ring lies around the swatch: every pixel of the swatch keeps
// the colour itself, and the ring shows on any colour, black too.
TEST_F(EditorColorPicker, TheFocusRingLeavesTheSwatchItsColour)
{
    for (const COLORREF color : {kRed, COLORREF(0x00000000), COLORREF(0x00FFFFFF)}) {
        picker->SetColor(color);
        picker->clearFocus();
        const QImage unfocused = picker->grab().toImage();
        host.activateWindow();
        // A widget has the keyboard focus only in an active window, so the ring could not be
        // tested before that.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        picker->setFocus();
        ASSERT_TRUE(picker->hasFocus());
        const QImage focused = picker->grab().toImage();
        const QColor expected = ToQColor(color);
        const int arrow = picker->height();  // the arrow's square is no wider than the button is high
        // Three pixels in from the edges and clear of the arrow: a button 80 wide and 20 high
        // gives an area of 54 by 14.
        const QRect swatch(3, 3, picker->width() - 6 - arrow, picker->height() - 6);
        int wrong = 0;
        for (int y = swatch.top(); y <= swatch.bottom(); ++y)
            for (int x = swatch.left(); x <= swatch.right(); ++x)
                wrong += QColor(focused.pixel(x, y)) != expected;
        // Counts the wrong pixels and reports once per colour, not once per pixel.
        EXPECT_EQ(wrong, 0) << "swatch pixels off colour 0x" << std::hex << color;
        EXPECT_NE(focused, unfocused) << "no ring on colour 0x" << std::hex << color;
    }
}

TEST_F(EditorColorPicker, TheTooltipNamesTheColour)
{
    struct Case {
        COLORREF color;
        const char* tooltip;
    };
    // Palette colours show their names, others their value as red, green, blue: 0x00563412 reads
    // #123456.
    const Case cases[] = {
        {0x00FFFFFF, "White"},
        {0x00701919, "Midnight Blue"},
        {0x00FE00FE, "Fuchsia"},
        {0x00FF00FF, "Magenta"},
        {0x00563412, "#123456"},
        {0xFF000000, "#000000"},  // the button-face marker publishes as black
    };
    for (const Case& c : cases) {
        picker->SetColor(c.color);
        // The tooltip follows the colour at once, without a repaint or a hover in between.
        EXPECT_EQ(picker->toolTip(), c.tooltip);
    }
}
}
