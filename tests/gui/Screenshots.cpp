// Renders the property sheet for the screenshots in docs/screenshots/: the
// slides page, the style page, the style page at 10 pt on a laptop screen,
// a colour button with the focus, and the style page with the colour
// picker's popup open over it; the slide editor with a page link and with a
// web address, its image file dialog, and the page picker.
// Usage: quiltane_screenshots OUTDIR
#include "core/CorvaneExtension.h"
#include "plugin/ModuleRegistration.h"
#include "core/SiteStructure.h"
#include "editor/ColorPicker.h"
#include "editor/LayoutDialog.h"
#include "editor/PropertySheet.h"
#include "editor/ScreenFit.h"
#include "editor/SelectPageDialog.h"
#include "editor/SlideRows.h"
#include "editor/StylePage.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QSplitter>
#include <QTreeView>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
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
// The sheet at a 10 pt interface font as it opens on the screen (a laptop's
// 1366 x 768 when the script runs it), drawn where the desktop puts it:
// centred in the room above a panel, under a title bar as tall as the
// frame allowance.
QImage SheetOnTheScreen(const CCorvaneExtension& object)
{
    constexpr int kPanelHeight = 32;
    CCorvaneExtension copy;
    copy.m_FontFamily = object.m_FontFamily;
    CQuiltaneSheet sheet;
    QFont font = sheet.font();
    font.setPointSizeF(10);
    sheet.setFont(font);
    sheet.CopyIn(copy);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    sheet.resize(FitWindowSize(sheet.sizeHint(), sheet.minimumSizeHint(), screen - QSize(0, kPanelHeight)));
    sheet.show();
    sheet.Pages()->setCurrentIndex(1);
    QApplication::processEvents();
    const QImage window = Grab(&sheet);

    QImage canvas(screen, QImage::Format_ARGB32);
    canvas.fill(QColor(0x3b, 0x4a, 0x5c));
    QPainter painter(&canvas);
    painter.fillRect(QRect(0, screen.height() - kPanelHeight, screen.width(), kPanelHeight), QColor(0x20, 0x24, 0x2a));
    const int titleHeight = kWindowFrameAllowance.height() - kWindowFrameAllowance.width() / 2;
    const int border = kWindowFrameAllowance.width() / 2;
    const QSize framed = sheet.size() + kWindowFrameAllowance;
    const QPoint corner((screen.width() - framed.width()) / 2,
                        std::max(0, (screen.height() - kPanelHeight - framed.height()) / 2));
    painter.fillRect(QRect(corner, framed), QColor(0x5a, 0x5f, 0x66));
    painter.setPen(Qt::white);
    painter.drawText(QRect(corner, QSize(framed.width(), titleHeight)), Qt::AlignCenter,
                     QStringLiteral("Quiltane (%1 x %2 with its frame)").arg(framed.width()).arg(framed.height()));
    painter.drawImage(corner + QPoint(border, titleHeight), window);
    return canvas;
}

// The border group with its colour button holding the focus, as Tab leaves it.
QImage FocusedColourButton(CQuiltaneSheet& sheet)
{
    auto* picker = sheet.StylePage()->findChild<CColorPicker*>();
    QApplication::setActiveWindow(&sheet);
    // The control before it in the tab order, then Tab, as a user does:
    // the style draws a focus frame only after focus moved by keyboard.
    QWidget* before = picker->previousInFocusChain();
    while (before != picker && !(before->focusPolicy() & Qt::TabFocus))
        before = before->previousInFocusChain();
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    QApplication::processEvents();
    if (!picker->hasFocus())
        std::fprintf(stderr, "quiltane_screenshots: the colour button did not take the focus\n");
    QWidget* group = picker->parentWidget();
    return Grab(group);
}

// Waits until the file dialog has listed its folder (it lists in the
// background), for a few seconds at most.
void WaitForListing(QFileDialog* dialog)
{
    auto* model = dialog->findChild<QFileSystemModel*>();
    if (!model)
        return;
    QEventLoop loop;
    QObject::connect(model, &QFileSystemModel::directoryLoaded, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    if (model->rowCount(model->index(dialog->directory().absolutePath())) == 0)
        loop.exec();
    QApplication::processEvents();
}

// Pictures for the thumbnails: a gradient each, in a folder that looks like
// a user's.
QString MakePictures(const QTemporaryDir& root)
{
    const QString summer = QDir(root.path()).filePath(QStringLiteral("Pictures/summer"));
    QDir().mkpath(summer);
    const struct {
        const char* name;
        QColor from;
        QColor to;
    } pictures[] = {{"beach.jpg", QColor(250, 210, 120), QColor(40, 140, 220)},
                    {"dunes.jpg", QColor(240, 200, 150), QColor(180, 120, 60)},
                    {"harbour.png", QColor(30, 80, 160), QColor(200, 230, 250)},
                    {"pier.webp", QColor(120, 90, 60), QColor(90, 170, 200)}};
    for (const auto& picture : pictures) {
        QImage image(320, 220, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 320, 220);
        gradient.setColorAt(0, picture.from);
        gradient.setColorAt(1, picture.to);
        painter.fillRect(image.rect(), gradient);
        painter.end();
        image.save(QDir(summer).filePath(QString::fromLatin1(picture.name)));
    }
    return summer;
}

// Lets the thumbnails arrive from their readers.
void WaitForThumbnails()
{
    for (int i = 0; i < 20; ++i)
        QTest::qWait(50);
}

bool SaveSlideEditorScreens(const QString& folder, const QString& folderOfPictures)
{
    CSiteStructure site;
    site.Parse(u"<site><folder name=\"Holidays\"><page name=\"Summer\" url=\"./holidays/summer.html\"/>"
               u"<page name=\"Winter\" url=\"./holidays/winter.html\"/></folder>"
               u"<page name=\"About\" url=\"./about.html\"/><page name=\"Contact\" url=\"./contact.html\"/></site>");
    CSlideEditorValues slide = SlideEditorValuesForNewSlide();
    slide.m_Slide.m_Title = u"Summer by the sea";
    slide.m_Slide.m_Description = u"Four days on the coast.\r\nPhotos by the whole family.";
    slide.m_Slide.m_Target = u"_self";
    for (const char* image : {"beach.jpg", "dunes.jpg", "harbour.png", "pier.webp"})
        slide.m_Slide.m_Images.Add(CString::FromQString(QDir(folderOfPictures).filePath(QString::fromLatin1(image))));

    bool written = true;
    slide.m_Slide.m_Url = u"./holidays/summer.html";
    {
        CLayoutDialog editor(&site, slide);
        editor.show();
        WaitForThumbnails();
        written = Save(Grab(&editor), folder, QStringLiteral("slide-editor-page.png")) && written;
    }
    slide.m_Slide.m_Url = u"https://example.com/summer";
    slide.m_Slide.m_Layout = LayoutColumns;
    slide.m_Slide.m_Columns = 4;
    {
        CLayoutDialog editor(&site, slide);
        editor.show();
        WaitForThumbnails();
        written = Save(Grab(&editor), folder, QStringLiteral("slide-editor-external.png")) && written;
    }

    // "&Add..." of the images, on a folder of pictures.
    {
        QTemporaryDir pictures;
        for (const char* name : {"beach.jpg", "dunes.jpg", "harbour.png", "pier.webp"})
            QFile::copy(QDir(folderOfPictures).filePath(QString::fromLatin1(name)),
                        pictures.filePath(QString::fromLatin1(name)));
        QFile notes(pictures.filePath(QStringLiteral("notes.txt")));
        if (notes.open(QIODevice::WriteOnly))
            notes.write("notes");
        notes.close();
        const QString previous = QDir::currentPath();
        QDir::setCurrent(pictures.path());
        CLayoutDialog editor(&site, slide);
        editor.show();
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                std::fprintf(stderr, "quiltane_screenshots: the image file dialog did not open\n");
                written = false;
                return;
            }
            // Wide enough, and the listing's columns fitted, that its texts show whole.
            dialog->resize(760, 420);
            WaitForListing(dialog);
            if (auto* listing = dialog->findChild<QTreeView*>())
                for (int column = 0; column < listing->model()->columnCount(listing->rootIndex()); ++column)
                    listing->resizeColumnToContents(column);
            if (auto* sidebar = dialog->findChild<QSplitter*>())
                sidebar->setSizes({150, 610});
            // The preview shows the picture under the cursor.
            dialog->selectFile(QStringLiteral("beach.jpg"));
            if (auto* listing = dialog->findChild<QTreeView*>())
                listing->setCurrentIndex(listing->model()->index(0, 0, listing->rootIndex()));
            QApplication::processEvents();
            written = Save(Grab(dialog), folder, QStringLiteral("slide-editor-file-dialog.png")) && written;
            dialog->reject();
        });
        editor.findChild<QPushButton*>(QStringLiteral("addImageButton"))->click();
        QDir::setCurrent(previous);
    }

    {
        CSelectPageDialog picker(&site, u"Summer");
        picker.show();
        QApplication::processEvents();
        written = Save(Grab(&picker), folder, QStringLiteral("select-page.png")) && written;
    }
    return written;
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
    // The sample slides with pictures, so that their thumbnails show; the
    // sheet as `quiltane edit` shows it, with Preview.
    QTemporaryDir pictureRoot;
    const QString pictures = MakePictures(pictureRoot);
    const char* names[] = {"beach.jpg", "dunes.jpg", "harbour.png", "pier.webp"};
    for (int i = 0; i < object.m_Slides.GetSize(); ++i)
        object.m_Slides[i].m_Images.Add(CString::FromQString(QDir(pictures).filePath(QString::fromLatin1(names[i % 4]))));
    CQuiltaneSheet sheet;
    sheet.CopyIn(object);
    sheet.SetPreview([] {});
    sheet.show();
    WaitForThumbnails();
    bool written = Save(Grab(&sheet), folder, QStringLiteral("sheet-images.png"));

    sheet.Pages()->setCurrentIndex(1);
    QApplication::processEvents();
    written = Save(Grab(&sheet), folder, QStringLiteral("sheet-style.png")) && written;
    written = Save(FocusedColourButton(sheet), folder, QStringLiteral("sheet-colour-focus.png")) && written;
    written = Save(SheetOnTheScreen(object), folder, QStringLiteral("sheet-style-laptop.png")) && written;
    sheet.activateWindow();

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
    written = SaveSlideEditorScreens(folder, pictures) && written;
    return written ? 0 : 1;
}
