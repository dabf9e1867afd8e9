// The style page through its widgets: what it shows for the stored values,
// what typing and picking store, the spin arrows, the integer check, the
// tab order and the room every label and control gets at several
// resolutions.
#include "core/CorvaneExtension.h"
#include "editor/ColorPicker.h"
#include "editor/FontList.h"
#include "editor/IntegerEdit.h"
#include "editor/StylePage.h"
#include "editor_message_log.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {
QString ToQ(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

// Index in kStyleControls of the control labelled label in group, or of the
// second box after it.
int ControlIndex(StyleGroup group, std::u16string_view label, StyleBox box = StyleBox::First)
{
    // The group is needed because labels such as "Padding:" occur in several groups. A second box
    // has no label of its own and stands right after its first box in the table, hence the 1
    // added.
    for (std::size_t i = 0; i < kStyleControls.size(); ++i)
        if (kStyleControls[i].group == group &&
            VisibleLabel(kStyleControls[i].label) == QStringView(label))
            return int(i) + (box == StyleBox::Second ? 1 : 0);
    // The test is marked as failed, but a valid index still goes back so that the caller can run
    // on.
    ADD_FAILURE() << "no control " << ToQ(label).toStdString();
    return 0;
}

// A shown page over the fields of object.
struct ShownPage {
    // The fields are copied in before show(), because the controls are made on the first show and
    // take their values from m_Fields. The font is scaled before that too, so the layout is built
    // with it.
    explicit ShownPage(const CCorvaneExtension& object, double fontScale = 1.0)
    {
        page = std::make_unique<CQuiltanePage2>();
        if (fontScale != 1.0) {
            QFont font = page->font();
            font.setPointSizeF(font.pointSizeF() * fontScale);
            page->setFont(font);
        }
        page->m_Fields.CopyFrom(object);
        page->show();
    }
    QWidget* At(StyleGroup group, std::u16string_view label, StyleBox box = StyleBox::First) const
    {
        // May be null before the page is built; here the constructor has already shown it.
        return page->Control(ControlIndex(group, label, box));
    }
    CIntegerEdit* Integer(StyleGroup group, std::u16string_view label, StyleBox box = StyleBox::First) const
    {
        // Gives null when the control is of another kind, so the label must name an integer field.
        return qobject_cast<CIntegerEdit*>(At(group, label, box));
    }
    QComboBox* List(StyleGroup group, std::u16string_view label, StyleBox box = StyleBox::First) const
    {
        return qobject_cast<QComboBox*>(At(group, label, box));
    }
    // The control's value as the user sees it.
    QString Shown(int index) const
    {
        // Each kind of control is tried in turn, as they share no common way to read their text.
        QWidget* control = page->Control(index);
        if (auto* edit = qobject_cast<CIntegerEdit*>(control))
            return edit->Text();
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            return edit->text();
        if (auto* list = qobject_cast<QComboBox*>(control))
            return list->currentText();
        // Prints the stored number as it is, with blue in the high byte: pure red, 0x0000FF, reads
        // #0000FF.
        if (auto* picker = qobject_cast<CColorPicker*>(control))
            return QString::asprintf("#%06X", unsigned(picker->GetColor()));
        return QStringLiteral("?");
    }

    MessageLog messages;  // made before the page, taken down after it
    // A reference into messages of this same object, so a test reads the list of reported widgets
    // and texts without copying it.
    std::vector<std::pair<QWidget*, QString>>& reported = messages.shown;
    std::unique_ptr<CQuiltanePage2> page;
};

// Empties the control, then types with real key events, so the text passes through the same path
// as a user's typing. The edit must be a CIntegerEdit or a QLineEdit, since the second cast is not
// checked.
void Retype(QWidget* edit, const QString& text)
{
    if (auto* integer = qobject_cast<CIntegerEdit*>(edit))
        integer->SetText(QString());
    else
        qobject_cast<QLineEdit*>(edit)->clear();
    QTest::keyClicks(edit, text);
}

using G = StyleGroup;
}

TEST(EditorStylePage, ControlsAreMadeWhenThePageIsFirstShown)
{
    CCorvaneExtension object;
    CQuiltanePage2 page;
    page.m_Fields.CopyFrom(object);
    // Copying the fields in builds nothing; a control asked for this early is null, and Save still
    // succeeds.
    EXPECT_FALSE(page.IsBuilt());
    EXPECT_EQ(page.Control(0), nullptr);
    EXPECT_TRUE(page.Save());  // nothing to save yet
    page.show();
    EXPECT_TRUE(page.IsBuilt());
    EXPECT_NE(page.Control(0), nullptr);
}

// Measuring the page before it is built, as the sheet does when it opens,
// reads no fonts and gives the sizes of the built page; building it reads
// them once, and the font list holds every face of the list, in order.
TEST(EditorStylePage, TheInstalledFontsAreReadOnceAndOnlyToBuildThePage)
{
    CCorvaneExtension object;
    CQuiltanePage2 page;
    page.m_Fields.CopyFrom(object);
    // The counter is not tied to one page, so earlier tests in the same run may have raised it;
    // only the difference counts.
    const int before = InstalledFontFamiliesReadCount();
    // The sizes are kept for comparison with those of the built page further down; a different
    // hint would make the sheet's size change after it opened.
    const QSize hint = page.sizeHint();
    const QSize minimum = page.minimumSizeHint();
    EXPECT_EQ(InstalledFontFamiliesReadCount(), before);
    page.show();
    // Hiding and showing again must not build the page a second time, so the count below rises by
    // one and not by two.
    page.hide();
    page.show();
    EXPECT_EQ(InstalledFontFamiliesReadCount(), before + 1);
    EXPECT_EQ(page.sizeHint(), hint);
    EXPECT_EQ(page.minimumSizeHint(), minimum);

    auto* faces = qobject_cast<QComboBox*>(page.Control(ControlIndex(G::Text, u"Font family:")));
    ASSERT_NE(faces, nullptr);
    QStringList items;
    for (int i = 0; i < faces->count(); ++i)
        items.append(faces->itemText(i));
    // Compares whole lists, so a missing face, a double or a wrong order fails. Asking for the
    // families here comes after the count was checked and cannot disturb it.
    EXPECT_EQ(items, BuildFontList(InstalledFontFamilies()));
}

TEST(EditorStylePage, ShowsTheDefaultSettings)
{
    CCorvaneExtension object;
    const ShownPage shown(object);
    // Colours read #BBGGRR (the stored value).
    const std::map<std::pair<G, std::u16string>, QString> expected = {
        {{G::General, u"Padding:"}, "25"},
        {{G::General, u"Interval (seconds):"}, "3"},
        {{G::General, u"Filter:"}, "none"},
        {{G::Border, u"Border width:"}, "0"},
        {{G::Border, u"Border radius:"}, "0"},
        {{G::Border, u"Border color:"}, "#FFFFFF"},
        {{G::Text, u"Text alignment:"}, "center"},
        {{G::Text, u"Title size:"}, "12"},
        {{G::Text, u"Vertical alignment:"}, "bottom"},
        {{G::Text, u"Description size:"}, "10"},
        {{G::Text, u"Padding:"}, "10"},
        {{G::Text, u"Color:"}, "#FFFFFF"},
        {{G::Text, u"Spacing:"}, "4"},
        {{G::Text, u"Background:"}, "#000000"},
        {{G::Text, u"Alpha:"}, "128"},
        {{G::Button, u"Border width:"}, "1"},
        {{G::Button, u"Border radius:"}, "0"},
        {{G::Button, u"Text:"}, "Read More"},
        {{G::Button, u"Padding:"}, "16"},
        {{G::Navigation, u"Color:"}, "#000000"},
        {{G::Navigation, u"Border width:"}, "2"},
        {{G::Navigation, u"Border radius:"}, "500"},
        {{G::Navigation, u"Size:"}, "32"},
        {{G::Navigation, u"Icon size:"}, "20"},
        {{G::Navigation, u"Previous alignment:"}, "left"},
        {{G::Navigation, u"Previous offset (x,y):"}, "4"},
        {{G::Navigation, u"Next alignment:"}, "right"},
        {{G::Navigation, u"Next offset (x,y):"}, "4"},
    };
    // The group caption is printed with the label, as the label alone would not say which
    // "Padding:" is wrong.
    for (const auto& [where, text] : expected)
        EXPECT_EQ(shown.Shown(ControlIndex(where.first, where.second)), text)
            << ToQ(kStyleGroupCaptions[std::size_t(where.first)]).toStdString() << " "
            << QString::fromStdU16String(where.second).toStdString();
    // The map is keyed by group and label only, so the second boxes of the paired rows are checked
    // here.
    EXPECT_EQ(shown.Shown(ControlIndex(G::Button, u"Padding:", StyleBox::Second)), "8");
    EXPECT_EQ(shown.Shown(ControlIndex(G::Navigation, u"Previous alignment:", StyleBox::Second)), "middle");
    EXPECT_EQ(shown.Shown(ControlIndex(G::Navigation, u"Previous offset (x,y):", StyleBox::Second)), "0");
    EXPECT_EQ(shown.Shown(ControlIndex(G::Navigation, u"Next alignment:", StyleBox::Second)), "middle");
    EXPECT_EQ(shown.Shown(ControlIndex(G::Navigation, u"Next offset (x,y):", StyleBox::Second)), "0");

    // Every spin has its range.
    for (std::size_t i = 0; i < kStyleControls.size(); ++i)
        if (auto* edit = qobject_cast<CIntegerEdit*>(shown.page->Control(int(i)))) {
            // The range is set on the spin alone; it does not limit what the edit may hold.
            EXPECT_EQ(edit->SpinLow(), kStyleControls[i].spinLow);
            EXPECT_EQ(edit->SpinHigh(), kStyleControls[i].spinHigh);
        }
    // The default of 500 lies above this range on purpose of the test: showing the page must not
    // pull the value down to 99.
    EXPECT_EQ(shown.Integer(G::Navigation, u"Border radius:")->SpinHigh(), 99);
    EXPECT_EQ(shown.Integer(G::Navigation, u"Icon size:")->SpinHigh(), 9999);
}

TEST(EditorStylePage, TypedIntegersAreStoredAsTypedWhateverTheSpinRange)
{
    struct Case {
        G group;
        std::u16string_view label;
        StyleBox box;
        const char* typed;
        // A pointer to member lets each case name the field it expects to change; it is read below
        // with .* on the page's fields.
        std::int32_t CStyleFields::*field;
        std::int32_t stored;
    };
    // The values lie outside the spin ranges or carry a sign or spaces: 1000 is one above the
    // padding's top of 999, -5 is below 0, and " 7 " must be stored as 7.
    const Case cases[] = {
        {G::General, u"Padding:", StyleBox::First, "1000", &CStyleFields::m_Padding, 1000},
        {G::Navigation, u"Previous offset (x,y):", StyleBox::First, "-5", &CStyleFields::m_PrevOffsetX, -5},
        {G::Navigation, u"Next offset (x,y):", StyleBox::Second, "-12", &CStyleFields::m_NextOffsetY, -12},
        {G::Text, u"Alpha:", StyleBox::First, "300", &CStyleFields::m_TitleBackgroundAlpha, 300},
        {G::Button, u"Padding:", StyleBox::Second, " 7 ", &CStyleFields::m_ButtonPaddingV, 7},
        {G::Navigation, u"Icon size:", StyleBox::First, "+20000", &CStyleFields::m_NavIconSize, 20000},
    };
    for (const Case& c : cases) {
        // A new object and page for each case, so that no value typed earlier can carry over.
        CCorvaneExtension object;
        ShownPage shown(object);
        CIntegerEdit* edit = shown.Integer(c.group, c.label, c.box);
        Retype(edit, QString::fromUtf8(c.typed));
        // Leaving the field corrects nothing: the spin range is not the edit's.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        // The event is sent directly, so the check does not depend on the window system really
        // moving the focus.
        QApplication::sendEvent(edit, &leave);
        // The edit keeps even the spaces and the plus sign; only Save turns the text into a
        // number.
        EXPECT_EQ(edit->Text(), QString::fromUtf8(c.typed));
        ASSERT_TRUE(shown.page->Save()) << c.typed;
        EXPECT_EQ(shown.page->m_Fields.*c.field, c.stored) << c.typed;
        EXPECT_TRUE(shown.reported.empty());
    }
}

TEST(EditorStylePage, AFieldWithoutAnIntegerIsReportedFocusedAndNothingIsWritten)
{
    // The last text is all digits but above 2147483647, the largest 32-bit value, so it counts as
    // no integer, as does an empty field.
    for (const char* typed : {"", "abc", "12x", "1.5", "99999999999"}) {
        CCorvaneExtension object;
        ShownPage shown(object);
        shown.page->activateWindow();
        // A good value in another field shows that Save checks before it writes: 77 must not reach
        // m_Padding while the alpha is wrong.
        Retype(shown.Integer(G::General, u"Padding:"), "77");
        CIntegerEdit* alpha = shown.Integer(G::Text, u"Alpha:");
        Retype(alpha, QString::fromUtf8(typed));
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(alpha, &leave);
        EXPECT_EQ(alpha->Text(), QString::fromUtf8(typed)) << "kept for the user to correct";
        EXPECT_FALSE(shown.page->Save()) << typed;
        // One message for each failed Save, tied to the control that caused it.
        ASSERT_EQ(shown.reported.size(), 1u) << typed;
        EXPECT_EQ(shown.reported[0].first, alpha);
        EXPECT_EQ(shown.reported[0].second, "Please enter an integer.");
        QWidget* focused = shown.page->focusWidget();
        // The focus may sit on a child inside the integer edit instead of on the edit itself; both
        // count.
        EXPECT_TRUE(focused == alpha || (focused && alpha->isAncestorOf(focused))) << typed;
        EXPECT_EQ(shown.page->m_Fields.m_Padding, 25) << "nothing is written while a field is wrong";
        // Still the default, not zero or a part of the typed text such as the 12 of "12x".
        EXPECT_EQ(shown.page->m_Fields.m_TitleBackgroundAlpha, 128);
    }
}

TEST(EditorStylePage, TheFirstWrongFieldInReadingOrderIsTheOneReported)
{
    CCorvaneExtension object;
    ShownPage shown(object);
    // The later field is made wrong first, so the order of typing cannot be what picks the
    // reported one.
    Retype(shown.Integer(G::Navigation, u"Size:"), "x");
    Retype(shown.Integer(G::Border, u"Border width:"), "y");
    EXPECT_FALSE(shown.page->Save());
    // The second wrong field stays unreported until the first has been corrected.
    ASSERT_EQ(shown.reported.size(), 1u);
    EXPECT_EQ(shown.reported[0].first, shown.Integer(G::Border, u"Border width:"));
}

TEST(EditorStylePage, SpinArrowsStepTheEditInsideTheirRangeOnly)
{
    CCorvaneExtension object;
    // One step below the top: the first Up gives 999 and the second is stopped there.
    object.m_Padding = 998;
    ShownPage shown(object);
    CIntegerEdit* padding = shown.Integer(G::General, u"Padding:");
    QTest::keyClick(padding, Qt::Key_Up);
    EXPECT_EQ(padding->Text(), "999");
    QTest::keyClick(padding, Qt::Key_Up);
    EXPECT_EQ(padding->Text(), "999");

    // The navigation radius holds 500 above its spin's 99 until it is touched.
    CIntegerEdit* radius = shown.Integer(G::Navigation, u"Border radius:");
    EXPECT_EQ(radius->Text(), "500");
    // Saving an untouched value above the range must keep it, so this comes before the first arrow
    // key.
    ASSERT_TRUE(shown.page->Save());
    EXPECT_EQ(shown.page->m_Fields.m_NavBorderRadius, 500);
    // One step down from 500 would be 499, which is still above the range, so the value lands on
    // 99; the next step is an ordinary one to 98.
    QTest::keyClick(radius, Qt::Key_Down);
    EXPECT_EQ(radius->Text(), "99");
    QTest::keyClick(radius, Qt::Key_Down);
    EXPECT_EQ(radius->Text(), "98");
    ASSERT_TRUE(shown.page->Save());
    EXPECT_EQ(shown.page->m_Fields.m_NavBorderRadius, 98);

    CIntegerEdit* offset = shown.Integer(G::Navigation, u"Next offset (x,y):");
    Retype(offset, "-5");
    // The same from below: one step up from -5 would be -4, which is still under the range, so it
    // lands on 0.
    QTest::keyClick(offset, Qt::Key_Up);
    EXPECT_EQ(offset->Text(), "0");
}

TEST(EditorStylePage, FontListsWriteTheirFieldsOnlyWhenTheUserPicks)
{
    CCorvaneExtension object;
    // 17 is not among the sizes offered and 11 is, so one list opens with nothing selected and the
    // other with its value.
    object.m_TitleSize = 17;
    object.m_DescriptionSize = 11;
    object.m_FontFamily = u"No Such Face Anywhere";
    ShownPage shown(object);
    QComboBox* title = shown.List(G::Text, u"Title size:");
    QComboBox* description = shown.List(G::Text, u"Description size:");
    QComboBox* face = shown.List(G::Text, u"Font family:");
    ASSERT_EQ(title->count(), 26);
    EXPECT_EQ(title->itemText(0), "6");
    EXPECT_EQ(title->itemText(25), "96");
    EXPECT_EQ(title->currentIndex(), -1);
    EXPECT_EQ(description->currentText(), "11");
    // The empty selection and the unknown face must not overwrite what is stored, or opening and
    // saving the page would lose both.
    ASSERT_TRUE(shown.page->Save());
    EXPECT_EQ(shown.page->m_Fields.m_TitleSize, 17);
    EXPECT_EQ(shown.page->m_Fields.m_FontFamily, u"No Such Face Anywhere");

    // Picking with the keyboard, as a user does.
    QTest::keyClick(description, Qt::Key_Down);
    // The pick is in m_Fields at once, with no Save in between.
    EXPECT_EQ(shown.page->m_Fields.m_DescriptionSize, 12);
    title->setCurrentIndex(3);  // a program's change is no pick
    EXPECT_EQ(shown.page->m_Fields.m_TitleSize, 17);
    // Index 3 is size 9, so one step down picks 10; had the program's change been ignored by the
    // list itself, the result would differ.
    QTest::keyClick(title, Qt::Key_Down);
    EXPECT_EQ(shown.page->m_Fields.m_TitleSize, 10);
    // On a machine with a single face there is no second row to move to, so this part is skipped.
    if (face->count() >= 2) {
        // The stored face is not installed, so a row is chosen first to make Down land on row 1.
        face->setCurrentIndex(0);
        QTest::keyClick(face, Qt::Key_Down);
        EXPECT_EQ(shown.page->m_Fields.m_FontFamily, CString::FromQString(face->itemText(1)));
    }
}

TEST(EditorStylePage, InstalledFaceIsSelectedAndAListValueOutsideItsItemsSavesMinusOne)
{
    CCorvaneExtension object;
    // A first page is shown only to learn which faces this machine has, as no fixed name can be
    // relied on.
    ShownPage probe(object);
    QComboBox* faces = probe.List(G::Text, u"Font family:");
    ASSERT_GT(faces->count(), 0) << "no scalable fonts installed";
    // The last face in small letters: finding it takes a match that ignores letter case, and with
    // several faces a fall back to the first row would be noticed.
    object.m_FontFamily = CString::FromQString(faces->itemText(faces->count() - 1).toLower());
    // The two list values lie above and below their items, so neither can select a row.
    object.m_Filter = 9;
    object.m_PrevAlignV = -1;
    ShownPage shown(object);
    EXPECT_EQ(shown.List(G::Text, u"Font family:")->currentIndex(), faces->count() - 1);
    EXPECT_EQ(shown.List(G::General, u"Filter:")->currentIndex(), -1);
    ASSERT_TRUE(shown.page->Save());
    // Index lists are written from the current row on Save, so 9 comes back as -1. Font lists
    // differ: they write only on a pick.
    EXPECT_EQ(shown.page->m_Fields.m_Filter, -1);
    EXPECT_EQ(shown.page->m_Fields.m_PrevAlignV, -1);
    // The face stays as stored (letter case too) until the user picks one.
    EXPECT_EQ(shown.page->m_Fields.m_FontFamily, object.m_FontFamily);
}

TEST(EditorStylePage, LoadAndSaveGiveBackEveryField)
{
    CCorvaneExtension object;
    // Starts as a copy of the defaults, so the kinds that the switch passes over still hold valid
    // values.
    CStyleFields distinct;
    distinct.CopyFrom(object);
    int value = 1;
    for (const StyleControl& entry : kStyleControls) {
        switch (entry.kind) {
        // The running number makes each of these integers different, so two controls bound to each
        // other's fields would show up.
        case StyleControlKind::Integer: distinct.*entry.integerField = 1000 + value; break;
        // The last item is the highest index that a list can select; a larger one would be saved
        // as -1 and break the comparison.
        case StyleControlKind::IndexList: distinct.*entry.integerField = int(entry.items.size()) - 1; break;
        // Each byte is a multiple of the running number, for example 0x060C12 for 6, so swapped
        // colour bytes would be noticed as well.
        case StyleControlKind::Color: distinct.*entry.colorField = COLORREF(0x010203 * value); break;
        case StyleControlKind::Text: distinct.*entry.textField = u"Go on"; break;
        default: break;
        }
        // Counts every control, also those left at their defaults, so the numbers follow the
        // position in the table.
        ++value;
    }
    distinct.MoveInto(object);
    CStyleFields expected;
    // Read back from the object, not taken from distinct, whose contents MoveInto may have moved
    // out.
    expected.CopyFrom(object);
    ShownPage shown(object);
    ASSERT_TRUE(shown.page->Save());
    EXPECT_EQ(shown.page->m_Fields, expected);
}

TEST(EditorStylePage, TabOrderFollowsTheReadingOrder)
{
    CCorvaneExtension object;
    ShownPage shown(object);
    for (std::size_t i = 1; i < kStyleControls.size(); ++i) {
        QWidget* previous = shown.page->Control(int(i - 1));
        QWidget* expected = shown.page->Control(int(i));
        // The focus chain is a ring through all widgets of the window, including those that Tab
        // skips, so the neighbour in the chain need not be the next stop.
        QWidget* next = previous->nextInFocusChain();
        // Widgets that Tab passes over (labels, a control's own line edit) do not count.
        while (next && next != expected && (previous->isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus)))
            next = next->nextInFocusChain();
        // The walk ends at the first widget that takes Tab and lies outside the previous control.
        // If that is not the expected one, its class name is printed.
        EXPECT_EQ(next, expected) << "after control " << i - 1 << ": " << (next ? next->metaObject()->className() : "none");
    }
}

// Fonts grow with the resolution: every label and control keeps the room it
// needs, nothing overlaps inside a group, and the groups do not overlap.
TEST(EditorStylePage, NothingIsClippedOrOverlapsAtSeveralResolutions)
{
    // 96 dpi is the base, so the font is scaled by 1, 1.25 and 2.
    for (const int dpi : {96, 120, 192}) {
        CCorvaneExtension object;
        ShownPage shown(object, dpi / 96.0);
        // At its smallest the page scrolls: the groups keep their room in
        // what scrolls.
        shown.page->resize(shown.page->minimumSizeHint());
        // Lets the pending layout work from the resize finish before any geometry is read.
        QApplication::processEvents();
        const QList<QGroupBox*> groups = shown.page->findChildren<QGroupBox*>();
        // General, Border, Text, Button and Navigation.
        ASSERT_EQ(groups.size(), 5u);
        for (QGroupBox* group : groups) {
            // A group's geometry is in the coordinates of its parent, so it is held against the
            // parent's own rectangle and not against the visible part of the page.
            EXPECT_TRUE(group->parentWidget()->rect().contains(group->geometry())) << dpi;
            EXPECT_GE(group->width(), group->minimumSizeHint().width());
            std::vector<QWidget*> cells;
            // Only direct children are compared: a part inside a control, such as its line edit,
            // lies within that control and would count as an overlap.
            for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (child->isVisible())
                    cells.push_back(child);
            for (QWidget* cell : cells) {
                // contentsRect leaves out the group's margins, where the frame and title are
                // drawn.
                EXPECT_TRUE(group->contentsRect().contains(cell->geometry()))
                    << dpi << " dpi: " << cell->metaObject()->className() << " leaves its group";
                // A label needs its full size hint or its text is cut off; a control may shrink to
                // its minimum.
                if (auto* label = qobject_cast<QLabel*>(cell))
                    EXPECT_GE(label->width(), label->sizeHint().width()) << dpi << " " << label->text().toStdString();
                else
                    EXPECT_GE(cell->width(), cell->minimumSizeHint().width()) << dpi;
                EXPECT_GE(cell->height(), cell->minimumSizeHint().height()) << dpi;
                for (QWidget* other : cells) {
                    if (other != cell) {
                        // Cells that only touch at their edges do not intersect, so a tight layout
                        // passes.
                        EXPECT_FALSE(cell->geometry().intersects(other->geometry()))
                            << dpi << " dpi: overlap in " << group->title().toStdString();
                    }
                }
            }
        }
        for (QGroupBox* group : groups) {
            for (QGroupBox* other : groups) {
                if (group != other) {
                    // The groups share one parent, so their geometries are in the same coordinates
                    // and can be compared directly.
                    EXPECT_FALSE(group->geometry().intersects(other->geometry())) << dpi;
                }
            }
        }
    }
}
