#include "editor/WheelGuard.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace {
class CWheelGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel || static_cast<QWidget*>(watched)->hasFocus())
            return false;
        // Handled here but not accepted: the application hands the wheel on
        // to the parent, as if the control had not wanted it.
        event->ignore();
        return true;
    }
};
}

void GuardWheel(QWidget& control)
{
    control.setFocusPolicy(Qt::StrongFocus);
    control.installEventFilter(new CWheelGuard(&control));
}
