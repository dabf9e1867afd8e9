// The property sheet under a host that can preview: the host sees the
// working values, unsaved edits included, while it is asked; the object is
// itself again afterwards, and Cancel still leaves it as it was. A host
// without the service gets no "Preview" button.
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

#include <functional>
#include <vector>

namespace {
class PreviewingHost : public QObject {
    Q_OBJECT
public:
    explicit PreviewingHost(CCorvaneExtension& object) : m_object(object) {}

    Q_INVOKABLE bool PreviewEdits()
    {
        intervals.push_back(m_object.m_Interval);
        slideCounts.push_back(m_object.m_Slides.GetSize());
        return true;
    }

    std::vector<int> intervals;    // what the object held at each call
    std::vector<int> slideCounts;

private:
    CCorvaneExtension& m_object;
};

class PreviewProperty {
public:
    explicit PreviewProperty(QObject* host) { qApp->setProperty(kPreviewHostProperty, QVariant::fromValue(host)); }
    ~PreviewProperty() { qApp->setProperty(kPreviewHostProperty, QVariant()); }
};

QPushButton* PreviewButton(QDialog& sheet)
{
    return sheet.findChild<QPushButton*>("previewButton");
}

void RunSheet(CCorvaneExtension& object, const std::function<void(QDialog&)>& action)
{
    RunSheetOver(object, action, SheetLeftOpen::Allowed);
}

void TypeInterval(QDialog& sheet, const QString& text)
{
    sheet.findChild<QTabWidget*>()->setCurrentIndex(1);
    auto* spin = sheet.findChild<QTabWidget*>()->widget(1)->findChild<QAbstractSpinBox*>();
    ASSERT_NE(spin, nullptr);
    spin->findChild<QLineEdit*>()->setText(text);  // "Interval (seconds):"
}
}  // namespace

TEST(EditorPropertySheetPreview, HostSeesTheWorkingValuesAndTheObjectStaysAsItWas)
{
    CCorvaneExtension object;
    const int interval = object.m_Interval;
    const int slides = object.m_Slides.GetSize();
    PreviewingHost host(object);
    const PreviewProperty named(&host);
    RunSheet(object, [&](QDialog& sheet) {
        ASSERT_NE(PreviewButton(sheet), nullptr);
        TypeInterval(sheet, "42");
        PreviewButton(sheet)->click();
        sheet.findChild<QPushButton*>("removeAllSlidesButton")->click();
        sheet.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &sheet, Qt::Key_F5);
        // A button's shortcut presses it the way a click looks: a moment later.
        QTest::qWait(300);
        // Between previews the object is untouched.
        EXPECT_EQ(object.m_Interval, interval);
        EXPECT_EQ(object.m_Slides.GetSize(), slides);
        sheet.reject();
    });
    EXPECT_EQ(host.intervals, (std::vector<int>{42, 42}));
    EXPECT_EQ(host.slideCounts, (std::vector<int>{slides, 0}));
    EXPECT_EQ(object.m_Interval, interval);
    EXPECT_EQ(object.m_Slides.GetSize(), slides);
}

// A field without an integer keeps the sheet on it and nothing is previewed.
TEST(EditorPropertySheetPreview, RefusedStylePageIsNotPreviewed)
{
    CCorvaneExtension object;
    PreviewingHost host(object);
    const PreviewProperty named(&host);
    RunSheet(object, [&](QDialog& sheet) {
        auto* page = sheet.findChild<QTabWidget*>()->widget(1);
        // The page's report is a message box; answered here so the test goes on.
        QTimer::singleShot(0, [] {
            if (QWidget* message = QApplication::activeModalWidget())
                if (auto* box = qobject_cast<QDialog*>(message); box && box->windowTitle() == "Quiltane" &&
                                                                 !box->findChild<QTabWidget*>())
                    box->accept();
        });
        TypeInterval(sheet, "x");
        PreviewButton(sheet)->click();
        EXPECT_EQ(sheet.findChild<QTabWidget*>()->currentWidget(), page);
        sheet.reject();
    });
    EXPECT_TRUE(host.intervals.empty());
}

TEST(EditorPropertySheetPreview, NoButtonWithoutAPreviewingHost)
{
    CCorvaneExtension object;
    bool found = true;
    RunSheet(object, [&](QDialog& sheet) {
        found = PreviewButton(sheet) != nullptr;
        sheet.reject();
    });
    EXPECT_FALSE(found);
}

#include "editor_property_sheet_preview_test.moc"
