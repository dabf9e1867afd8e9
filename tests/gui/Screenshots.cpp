// Renders the property sheet for the screenshots in docs/screenshots/: the
// slides page, the style page, and the style page with the colour picker's
// popup open over it. Usage: quiltane_screenshots OUTDIR
#include "core/CorvaneExtension.h"
#include "core/ModuleRegistration.h"
#include "editor/ColorPicker.h"
#include "editor/PropertySheet.h"
#include "editor/StylePage.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {
bool Save(const QImage& image, const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "quiltane_screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

QImage Grab(QWidget* widget)
{
    return widget->grab().toImage();
}

// The window with the popup drawn over it at its place on the screen.
QImage Compose(QWidget* window, QWidget* popup)
{
    const QImage below = Grab(window);
    const QImage above = Grab(popup);
    const QPoint offset = popup->mapToGlobal(QPoint(0, 0)) - window->mapToGlobal(QPoint(0, 0));
    const QRect bounds = QRect(QPoint(0, 0), window->size()).united(QRect(offset, popup->size()));
    const qreal ratio = below.devicePixelRatio();
    QImage canvas(bounds.size() * ratio, QImage::Format_ARGB32);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.drawImage(-bounds.topLeft(), below);
    painter.drawImage(offset - bounds.topLeft(), above);
    return canvas;
}
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quiltane_screenshots OUTDIR\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    RegisterQuiltaneModule();

    CCorvaneExtension object;
    // A face every build machine has (the setup installs it), so that the
    // picture shows one selected.
    object.m_FontFamily = u"DejaVu Sans";
    CQuiltaneSheet sheet;
    sheet.CopyIn(object);
    sheet.show();
    QApplication::processEvents();
    bool written = Save(Grab(&sheet), folder, QStringLiteral("sheet-images.png"));

    sheet.Pages()->setCurrentIndex(1);
    QApplication::processEvents();
    written = Save(Grab(&sheet), folder, QStringLiteral("sheet-style.png")) && written;

    // The popup opens on a click and runs until it is closed; it is grabbed
    // from inside, then closed with Escape.
    auto* picker = sheet.StylePage()->findChild<CColorPicker*>();
    QTimer::singleShot(0, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            popup = QApplication::activeModalWidget();
        if (popup && popup != &sheet) {
            QApplication::processEvents();
            written = Save(Compose(&sheet, popup), folder, QStringLiteral("sheet-colour-popup.png")) && written;
            QTest::keyClick(popup, Qt::Key_Escape);
        } else {
            std::fprintf(stderr, "quiltane_screenshots: the colour popup did not open\n");
            written = false;
        }
    });
    QTest::mouseClick(picker, Qt::LeftButton);
    QApplication::processEvents();
    return written ? 0 : 1;
}
