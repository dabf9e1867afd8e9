// The property sheet under a host that stores its project as OK is
// pressed: the object holds the edits when the host is asked, a refusal
// keeps the sheet open with its working values, and a host without the
// method gets the sheet as before.
#include "core/CorvaneExtension.h"
#include "editor/PropertySheet.h"
#include "platform/HostApplication.h"
#include "sheet_runner.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

namespace {
class StoringHost : public QObject {
    Q_OBJECT
public:
    StoringHost(CCorvaneExtension& object, std::deque<bool> answers) : m_object(object), m_answers(std::move(answers)) {}

    Q_INVOKABLE bool StoreEdits()
    {
        intervals.push_back(m_object.m_Interval);
        const bool answer = m_answers.empty() || m_answers.front();
        if (!m_answers.empty())
            m_answers.pop_front();
        return answer;
    }

    std::vector<int> intervals;  // what the object held at each call

private:
    CCorvaneExtension& m_object;
    std::deque<bool> m_answers;
};

// The host is named for the run only.
class HostProperty {
public:
    explicit HostProperty(QObject* host) { qApp->setProperty(kStoreEditsHostProperty, QVariant::fromValue(host)); }
    ~HostProperty() { qApp->setProperty(kStoreEditsHostProperty, QVariant()); }
};

void Press(QDialog& sheet, QDialogButtonBox::StandardButton which)
{
    QTest::mouseClick(sheet.findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
}

// Runs the sheet for object; action gets it once it is shown.
void RunSheet(CCorvaneExtension& object, const std::function<void(QDialog&)>& action)
{
    RunSheetOver(object, action);
}
}

TEST(EditorPropertySheetStore, ARefusedStoreKeepsTheSheetOpenUntilOkIsAccepted)
{
    CCorvaneExtension object;
    StoringHost host(object, {false, true});
    const HostProperty named(&host);
    bool openAfterRefusal = false;
    RunSheet(object, [&](QDialog& sheet) {
        sheet.findChild<QTabWidget*>()->setCurrentIndex(1);
        auto* spin = sheet.findChild<QTabWidget*>()->widget(1)->findChild<QAbstractSpinBox*>();
        ASSERT_NE(spin, nullptr);
        spin->findChild<QLineEdit*>()->setText("42");  // "Interval (seconds):"
        Press(sheet, QDialogButtonBox::Ok);
        openAfterRefusal = sheet.isVisible();
        Press(sheet, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(openAfterRefusal);
    // Each call saw the edits already in the object.
    EXPECT_EQ(host.intervals, (std::vector<int>{42, 42}));
    EXPECT_EQ(object.m_Interval, 42);
}

TEST(EditorPropertySheetStore, CancelAfterARefusalAsksNothingMore)
{
    CCorvaneExtension object;
    StoringHost host(object, {false});
    const HostProperty named(&host);
    RunSheet(object, [&](QDialog& sheet) {
        Press(sheet, QDialogButtonBox::Ok);
        Press(sheet, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(host.intervals.size(), 1u);
}

TEST(EditorPropertySheetStore, AHostWithoutTheMethodGetsTheSheetAsBefore)
{
    CCorvaneExtension object;
    QObject plain;
    const HostProperty named(&plain);
    RunSheet(object, [](QDialog& sheet) { Press(sheet, QDialogButtonBox::Ok); });
    EXPECT_EQ(object.m_Slides.GetSize(), 7);
}

#include "editor_property_sheet_store_test.moc"
