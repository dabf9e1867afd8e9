#include "editor/NonDefaultButton.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPushButton>

namespace {
// Without the default, a button lets Enter go on to the dialog, whose
// default would take it; this presses the focused button instead.
class EnterPressesButton : public QObject {
public:
    explicit EnterPressesButton(QPushButton& button) : QObject(&button), m_Button(button)
    {
        button.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_Button && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_Button.isEnabled()) {
                m_Button.click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPushButton& m_Button;
};
}  // namespace

void MakeNonDefault(QPushButton& button)
{
    button.setAutoDefault(false);
    button.setDefault(false);
    if (!button.findChild<EnterPressesButton*>(QString(), Qt::FindDirectChildrenOnly))
        new EnterPressesButton(button);
}
