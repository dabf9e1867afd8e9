// The wheel over a spin box or a list without the focus goes on to what lies
// below; with the focus it steps the value.
#include "editor/IntegerEdit.h"
#include "editor/WheelGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>

namespace {
// Notes the wheel events that reach it from its children.
class WheelCatcher : public QWidget {
public:
    int wheels = 0;

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        ++wheels;
        event->accept();
    }
};

// One notch up over the middle of control, as a mouse sends it.
void WheelUp(QWidget* control)
{
    const QPointF at = QRectF(control->rect()).center();
    QWheelEvent wheel(at, control->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Spontaneous, as from the window system: only those travel on to the parent.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(control, &wheel);
}

TEST(EditorWheelGuard, OnlyTheFocusedControlTakesTheWheel)
{
    struct Case {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
        std::function<QString(QWidget*)> value;
    };
    const Case cases[] = {
        {"integer edit",
         [](QWidget* parent) {
             auto* edit = new CIntegerEdit(parent);
             edit->SetSpinRange(0, 99);
             edit->SetText("5");
             return edit;
         },
         [](QWidget* control) { return static_cast<CIntegerEdit*>(control)->Text(); }},
        {"drop-down list",
         [](QWidget* parent) {
             auto* list = new QComboBox(parent);
             list->addItems({"a", "b", "c"});
             list->setCurrentIndex(1);
             return list;
         },
         [](QWidget* control) { return static_cast<QComboBox*>(control)->currentText(); }},
    };
    for (const Case& c : cases) {
        WheelCatcher page;
        auto* layout = new QVBoxLayout(&page);
        QWidget* control = c.make(&page);
        GuardWheel(*control);
        auto* other = new QComboBox(&page);
        layout->addWidget(control);
        layout->addWidget(other);
        page.show();
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
        other->setFocus();
        const QString before = c.value(control);

        WheelUp(control);
        EXPECT_EQ(c.value(control), before) << c.name;
        EXPECT_FALSE(control->hasFocus()) << c.name << ": the wheel gave it the focus";
        EXPECT_EQ(page.wheels, 1) << c.name << ": the page did not get the wheel";

        control->setFocus();
        WheelUp(control);
        EXPECT_NE(c.value(control), before) << c.name;
        EXPECT_EQ(page.wheels, 1) << c.name;
    }
}
}
