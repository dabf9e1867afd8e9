// Each dialog of the editor reopens where it was closed, within the screen.
#include "core/SiteStructure.h"
#include "editor/DialogGeometryKeeper.h"
#include "editor/DialogPlacement.h"
#include "editor/LayoutDialog.h"
#include "editor/PropertySheet.h"
#include "editor/SelectPageDialog.h"
#include "editor/SlideEditorValues.h"
#include "editor_user_store.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {
// Pairs a dialog's factory with the name under which its place is stored in the "Settings"
// section.
struct DialogCase {
    const char* name;
    const char16_t* valueName;
    std::function<std::unique_ptr<QDialog>(CSiteStructure*)> make;
    friend void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }
};

// The base class is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second testing::Test.
class DialogGeometry : public UserStoreTest, public ::testing::WithParamInterface<DialogCase> {
protected:
    std::unique_ptr<QDialog> Open()
    {
        std::unique_ptr<QDialog> dialog = GetParam().make(&m_Site);
        dialog->show();
        // Showing a window queues events that can still change its geometry, so they are handled
        // before a test reads or sets it.
        QCoreApplication::processEvents();
        return dialog;
    }
    static QRect Screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // The default text tells a value that was never written from one that is stored but empty.
    CString Stored() const { return GetProfileString(u"Settings", GetParam().valueName, u"(none)"); }

    CSiteStructure m_Site;
};

TEST_P(DialogGeometry, ReopensWhereItWasClosed)
{
    QRect moved;
    {
        std::unique_ptr<QDialog> dialog = Open();
        // Opening a dialog must not write anything by itself; only closing it does.
        EXPECT_EQ(Stored(), u"(none)");
        // Both the size and the position differ from the defaults, so restoring just one of them
        // would fail the comparison at the end.
        const QSize size = dialog->size() + QSize(30, 20);
        moved = QRect(Screen().topLeft() + QPoint(17, 11), size);
        ASSERT_TRUE(Screen().contains(moved)) << "the screen is too small for the test";
        dialog->setGeometry(moved);
        QCoreApplication::processEvents();
        dialog->reject();
    }
    EXPECT_EQ(Stored(), WritePlacement(moved));
    std::unique_ptr<QDialog> again = Open();
    EXPECT_EQ(again->geometry(), moved);
}

TEST_P(DialogGeometry, APlaceOffTheScreenComesBackOntoIt)
{
    QSize opened;
    {
        std::unique_ptr<QDialog> dialog = Open();
        opened = dialog->size();
    }
    // The size is the one the dialog opens with, so it fits the screen and only the position has
    // to change.
    const QRect far(Screen().right() + 5000, Screen().bottom() + 5000, opened.width(), opened.height());
    ASSERT_TRUE(WriteProfileString(u"Settings", GetParam().valueName, WritePlacement(far)));
    std::unique_ptr<QDialog> dialog = Open();
    EXPECT_EQ(dialog->size(), opened);
    EXPECT_TRUE(Screen().contains(dialog->geometry())) << dialog->geometry().x() << "," << dialog->geometry().y();
}

TEST_P(DialogGeometry, AValueThatCannotBeReadLeavesTheDialogWhereItOpens)
{
    QRect opened;
    {
        std::unique_ptr<QDialog> dialog = Open();
        opened = dialog->geometry();
    }
    // In turn an empty text, too few numbers, letters, a size of zero and one number too many.
    // Each has to leave the dialog at its default geometry.
    for (const char16_t* stored : {u"", u"10,10", u"a,b,c,d", u"10,10,0,0", u"1,2,3,4,5"}) {
        ASSERT_TRUE(WriteProfileString(u"Settings", GetParam().valueName, stored));
        std::unique_ptr<QDialog> dialog = GetParam().make(&m_Site);
        dialog->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog->geometry(), opened) << CString(stored).ToUtf8();
        // Closed without a place of its own, it stores the one it had.
        dialog->reject();
        // Closing replaces the unreadable text with a valid place, so the next round has to write
        // its own bad value before it opens the dialog.
        EXPECT_EQ(Stored(), WritePlacement(opened));
    }
}

// The three tests run for each dialog. The factories share one signature, so the sheet accepts a
// site pointer it does not use, while the other two are given the fixture's site, which outlives
// them.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogGeometry,
    ::testing::Values(
        DialogCase{"PropertySheet", kSheetPlacement,
                   [](CSiteStructure*) { return std::make_unique<CQuiltaneSheet>(); }},
        DialogCase{"SlideEditor", kSlideEditorPlacement,
                   [](CSiteStructure* site) {
                       return std::make_unique<CLayoutDialog>(site, SlideEditorValuesForNewSlide());
                   }},
        DialogCase{"SelectPage", kSelectPagePlacement,
                   [](CSiteStructure* site) { return std::make_unique<CSelectPageDialog>(site, CString()); }}),
    [](const auto& info) { return std::string(info.param.name); });
}
