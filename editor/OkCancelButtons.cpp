#include "editor/OkCancelButtons.h"

#include "editor/NonDefaultButton.h"

#include <QDialogButtonBox>
#include <QProxyStyle>
#include <QPushButton>

namespace {
// A button box asks its style for the desktop's order of buttons; this one
// answers the order with OK first and leaves every other question to the
// application's style.
class OkFirstStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_DialogButtonLayout)
            return QDialogButtonBox::WinLayout;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
}  // namespace

OkCancelButtons MakeOkCancelButtons(QWidget* dialog, const QString& okCaption, const QString& cancelCaption)
{
    auto* box = new QDialogButtonBox(dialog);
    // The box only asks it for its own arrangement; the buttons keep the
    // application's style. Owned by the dialog, which takes it down after
    // the box.
    auto* style = new OkFirstStyle;
    style->setParent(dialog);
    box->setStyle(style);
    QPushButton* ok = box->addButton(okCaption, QDialogButtonBox::AcceptRole);
    QPushButton* cancel = box->addButton(cancelCaption, QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    MakeNonDefault(*cancel);
    return {box, ok, cancel};
}
