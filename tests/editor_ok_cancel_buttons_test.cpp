/*
 * Checks the OK and Cancel pair that MakeOkCancelButtons puts in a dialog: their order, which one
 * is the default and what each does. The order is tested under an application style that asks for
 * the opposite order, so that a pass does not depend on the desktop running the tests. That style
 * is application-wide state, put in place and taken back by a scope object, while the other tests
 * run under the usual style.
 */
#include "editor/OkCancelButtons.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {
// An application style whose desktop puts Cancel before OK, for the time of a test.
class CancelFirstDesktop {
public:
    // The name is read before the style is replaced, since the destructor needs it to bring the
    // old style back.
    CancelFirstDesktop() : m_styleName(QApplication::style()->name())
    {
        class Style : public QProxyStyle {
        public:
            using QProxyStyle::QProxyStyle;
            int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const override
            {
                // Only the button order is changed; every other hint is answered by the base
                // style.
                if (hint == SH_DialogButtonLayout)
                    return QDialogButtonBox::GnomeLayout;
                return QProxyStyle::styleHint(hint, option, widget, returnData);
            }
        };
        // The proxy gets a newly created base style because it takes ownership of it, and the
        // application in turn owns the proxy.
        QApplication::setStyle(new Style(QStyleFactory::create(m_styleName)));
    }
    ~CancelFirstDesktop() { QApplication::setStyle(m_styleName); }

private:
    QString m_styleName;
};

struct OkCancelDialog {
    OkCancelDialog()
    {
        auto* layout = new QVBoxLayout(&dialog);
        buttons = MakeOkCancelButtons(&dialog, QStringLiteral("OK"), QStringLiteral("Cancel"));
        layout->addWidget(buttons.box);
        QObject::connect(buttons.box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons.box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QCoreApplication::processEvents();
    }

    QDialog dialog;
    OkCancelButtons buttons{};
};
}  // namespace

TEST(EditorOkCancelButtons, OkComesBeforeCancelWhereverTheDesktopPutsIt)
{
    // Declared first, so the style is in place before either dialog is built and is taken back
    // only after both are gone.
    const CancelFirstDesktop desktop;
    // The desktop's order as a plain box shows it.
    QDialog plain;
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &plain);
    box->adjustSize();
    // Without Cancel first in a plain box, the order checked below would prove nothing, so the
    // test stops here.
    ASSERT_GT(box->button(QDialogButtonBox::Ok)->x(), box->button(QDialogButtonBox::Cancel)->x());

    OkCancelDialog d;
    EXPECT_EQ(d.buttons.ok->text(), QStringLiteral("OK"));
    EXPECT_EQ(d.buttons.cancel->text(), QStringLiteral("Cancel"));
    EXPECT_LT(d.buttons.ok->x(), d.buttons.cancel->x());
    EXPECT_EQ(d.buttons.ok->y(), d.buttons.cancel->y());
    // The buttons themselves are drawn by the application's style.
    EXPECT_EQ(d.buttons.ok->style(), QApplication::style());
}

TEST(EditorOkCancelButtons, OkIsTheDefaultWhicheverHasTheFocus)
{
    OkCancelDialog d;
    // Cancel goes first, so the focus really moves between the buttons and each step could shift
    // the default.
    for (QPushButton* focused : {d.buttons.cancel, d.buttons.ok}) {
        SCOPED_TRACE(focused->text().toStdString());
        focused->setFocus();
        QCoreApplication::processEvents();
        EXPECT_TRUE(d.buttons.ok->isDefault());
        EXPECT_FALSE(d.buttons.cancel->isDefault());
    }
}

TEST(EditorOkCancelButtons, TheButtonsAcceptAndReject)
{
    const struct {
        const char* name;
        bool ok;
        QDialog::DialogCode result;
    } cases[] = {{"OK", true, QDialog::Accepted}, {"Cancel", false, QDialog::Rejected}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each click closes its dialog, so each case needs its own.
        OkCancelDialog d;
        (c.ok ? d.buttons.ok : d.buttons.cancel)->click();
        EXPECT_FALSE(d.dialog.isVisible());
        EXPECT_EQ(d.dialog.result(), c.result);
    }
}
