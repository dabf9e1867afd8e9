// The slide editor's help with pictures: the count against the layout, web
// addresses, the folder the file dialog opens in, files dropped onto the
// list, and the thumbnails and tooltips of its rows.
#include "editor/LayoutDialog.h"

#include "editor/EditorQuestions.h"
#include "editor/ThumbnailCache.h"
#include "editor_user_store.h"
#include "platform/HostApplication.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>

namespace {
// The fixture answers the dialog's questions itself while a test runs.
class LayoutDialogPictures : public UserStoreTest, public CEditorQuestions {
protected:
    // The dialog code holds a plain pointer to this fixture as its source of answers, so it is
    // taken back before the fixture is gone.
    ~LayoutDialogPictures() override { SetEditorQuestions(nullptr); }

    void ShowMessage(QWidget*, const QString& text) override { m_Messages.append(text); }
    ImageFileAnswer ChooseImageFiles(QWidget*, const ImageFileRequest& request) override
    {
        m_FileRequests.push_back(request);
        // The same prepared answer goes to each request; a test sets it before the click that
        // asks.
        return m_FileAnswer;
    }
    std::optional<QString> AskPictureAddress(QWidget*, const QString& typed) override
    {
        m_AskedWith.append(typed);
        // An empty queue acts as the user pressing Cancel. That also ends the dialog's repeated
        // asking after a refused address.
        if (m_Addresses.empty())
            return std::nullopt;
        std::optional<QString> answer = m_Addresses.front();
        m_Addresses.pop_front();
        return answer;
    }

    void SetUp() override
    {
        UserStoreTest::SetUp();
        ASSERT_TRUE(m_Root.isValid());
        ASSERT_TRUE(QDir(m_Root.path()).mkpath("pictures"));
    }
    void TearDown() override
    {
        // The application object outlives the test. Setting an invalid value removes the property,
        // so the project folder does not leak into the next test.
        qApp->setProperty(kProjectFolderHostProperty, QVariant());
        UserStoreTest::TearDown();
    }

    QString Path(const QString& name) const { return QDir(m_Root.path()).filePath(name); }
    // Written as PNG whatever the name says. QImage does not create folders, so a picture under
    // "pictures/" relies on the folder made in SetUp.
    QString Picture(const QString& name) const
    {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::green);
        EXPECT_TRUE(picture.save(Path(name), "PNG"));
        return Path(name);
    }

    std::unique_ptr<CLayoutDialog> Open(const CSlideEditorValues& values)
    {
        // Installed before the dialog is built, so its questions reach the fixture and no real
        // message box blocks the test.
        SetEditorQuestions(this);
        return std::make_unique<CLayoutDialog>(nullptr, values);
    }

    static CSlideEditorValues WithImages(const QStringList& entries)
    {
        // The tests' "of 9" comes from the layout of a new slide; a change to those defaults
        // changes the expected counts.
        CSlideEditorValues values = SlideEditorValuesForNewSlide();
        for (const QString& entry : entries)
            values.m_Slide.m_Images.Add(CString::FromQString(entry));
        return values;
    }

    static QTreeWidget* List(const QWidget& dialog) { return dialog.findChild<QTreeWidget*>("imageList"); }
    static QStringList Rows(const QWidget& dialog)
    {
        QStringList rows;
        for (int i = 0; i < List(dialog)->topLevelItemCount(); ++i)
            rows.append(List(dialog)->topLevelItem(i)->text(0));
        return rows;
    }
    static QLabel* Note(const QWidget& dialog) { return dialog.findChild<QLabel*>("pictureCountNote"); }
    static void Click(const QWidget& dialog, const char* name)
    {
        auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
        // A failed assertion leaves just this helper, not the calling test, but it does keep the
        // null button from being clicked.
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    // Plays a drag as Qt delivers it, enter first and then drop. Both go to the viewport, since
    // that is the widget under the mouse in a scrolling list. The events only point to the data,
    // so it has to live until both are sent.
    static void Drop(QWidget& dialog, const QList<QUrl>& urls)
    {
        QMimeData data;
        data.setUrls(urls);
        QWidget* viewport = List(dialog)->viewport();
        const QPoint at(5, 5);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        // Lets work queued by the drop finish, so that callers can check rows and messages at
        // once.
        QCoreApplication::processEvents();
    }

    QTemporaryDir m_Root;
    QStringList m_Messages;
    std::vector<ImageFileRequest> m_FileRequests;
    ImageFileAnswer m_FileAnswer;
    std::deque<QString> m_Addresses;
    QStringList m_AskedWith;
};
}  // namespace

TEST_F(LayoutDialogPictures, CountSaysHowManyTheListHoldsAgainstTheLayout)
{
    auto dialog = Open(WithImages({"a.png", "b.png", "c.png", "d.png"}));
    EXPECT_EQ(Note(*dialog)->text(), "4 of 9 pictures");
    // The note is coloured while the count differs from the layout's number, and loses the colour
    // when the list holds exactly 9.
    EXPECT_TRUE(Note(*dialog)->styleSheet().contains("color"));
    m_FileAnswer = {true, {"e.png", "f.png", "g.png", "h.png", "i.png"}};
    Click(*dialog, "addImageButton");
    EXPECT_EQ(Note(*dialog)->text(), "9 of 9 pictures");
    EXPECT_FALSE(Note(*dialog)->styleSheet().contains("color"));
    // The layout's number follows the grid as it is typed.
    QLineEdit* columns = dialog->findChild<QWidget*>("columnsEdit")->findChild<QLineEdit*>();
    // Selected first so that the typed digit replaces the old number; otherwise 4 would be added
    // to its digits.
    columns->selectAll();
    QTest::keyClicks(columns, "4");
    // Four columns by the three rows of the new slide make 12, and the nine pictures stay as they
    // are.
    EXPECT_EQ(Note(*dialog)->text(), "9 of 12 pictures");
    List(*dialog)->topLevelItem(0)->setSelected(true);
    Click(*dialog, "removeImageButton");
    EXPECT_EQ(Note(*dialog)->text(), "8 of 12 pictures");
}

TEST_F(LayoutDialogPictures, WebAddressIsCheckedAndStoredAsTyped)
{
    auto dialog = Open(WithImages({"a.png"}));
    // Two answers for one click: the first is refused, which makes the dialog ask again and take
    // the second.
    m_Addresses = {"ftp://example.com/b.png", "HTTPS://example.com/b%20c.png?x=1"};
    Click(*dialog, "addAddressButton");
    // The refused address is named and offered again to be mended.
    ASSERT_EQ(m_Messages.size(), 1);
    EXPECT_TRUE(m_Messages[0].contains("ftp://example.com/b.png"));
    // The first question starts empty, the second with the refused text.
    EXPECT_EQ(m_AskedWith, (QStringList{QString(), "ftp://example.com/b.png"}));
    EXPECT_EQ(Rows(*dialog), (QStringList{"a.png", "HTTPS://example.com/b%20c.png?x=1"}));
    // Cancelled: nothing more.
    Click(*dialog, "addAddressButton");
    EXPECT_EQ(Rows(*dialog).size(), 2);
    dialog->accept();
    ASSERT_EQ(dialog->GetValues().m_Slide.m_Images.GetSize(), 2);
    // The capital scheme, the %20 and the query must survive, so the address can't be stored in a
    // normalised form.
    EXPECT_EQ(dialog->GetValues().m_Slide.m_Images[1].ToQString(), "HTTPS://example.com/b%20c.png?x=1");
}

TEST_F(LayoutDialogPictures, FileDialogOpensBesideTheLastPictureElseInTheProject)
{
    qApp->setProperty(kProjectFolderHostProperty, Path(""));
    // Neither file is created here; the folder comes from the stored path alone. The entries lie
    // in different folders, which shows that the last one counts.
    auto withPictures = Open(WithImages({Path("a.png"), Path("pictures/b.png")}));
    Click(*withPictures, "addImageButton");
    auto without = Open(WithImages({}));
    Click(*without, "addImageButton");
    ASSERT_EQ(m_FileRequests.size(), 2u);
    EXPECT_EQ(m_FileRequests[0].startFolder, Path("pictures"));
    // Path("") ends in a slash, which absolutePath() removes, so both sides compare in the same
    // form.
    EXPECT_EQ(m_FileRequests[1].startFolder, QDir(Path("")).absolutePath());
}

TEST_F(LayoutDialogPictures, DroppedPicturesAreAddedAndOthersNamed)
{
    const QString picture = Picture("pictures/b.png");
    QFile text(Path("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no picture");
    // Closed before the drop so that the bytes are on disk when the file is examined.
    text.close();
    auto dialog = Open(WithImages({"a.png"}));
    Drop(*dialog, {QUrl::fromLocalFile(picture), QUrl::fromLocalFile(text.fileName())});
    EXPECT_EQ(Rows(*dialog), (QStringList{"a.png", picture}));
    EXPECT_EQ(m_Messages, QStringList{"notes.txt is not a picture and was not added."});
    EXPECT_EQ(Note(*dialog)->text(), "2 of 9 pictures");
}

TEST_F(LayoutDialogPictures, DragsWithoutFilesAreRefused)
{
    auto dialog = Open(WithImages({}));
    QMimeData data;
    // An address as plain text is no URL list, so the drag is refused although the text could be
    // read as a picture's address.
    data.setText("https://example.com/a.png");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(List(*dialog)->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(LayoutDialogPictures, RowsShowThumbnailAndWholePath)
{
    const QString picture = Picture("pictures/b.png");
    // Declared before the dialog, so it is destroyed after it and the dialog's pointer to it stays
    // valid.
    CThumbnailCache cache({32, 32});
    // Set up before the dialog gets the cache, so the signal can't be missed.
    QSignalSpy ready(&cache, &CThumbnailCache::ThumbnailReady);
    auto dialog = Open(WithImages({picture, "https://example.com/c.png"}));
    dialog->SetThumbnailCache(&cache);
    ASSERT_TRUE(ready.wait(5000));
    // Gives the dialog the chance to put the finished thumbnail into its row.
    QCoreApplication::processEvents();
    QTreeWidgetItem* row = List(*dialog)->topLevelItem(0);
    // Equal keys mean the row shows the cache's own icon, not another one that looks alike.
    EXPECT_EQ(row->icon(0).cacheKey(), cache.Thumbnail(picture).cacheKey());
    EXPECT_EQ(row->toolTip(0), picture);
    // An address has no thumbnail: a blank keeps its text in line.
    const QImage blank = List(*dialog)->topLevelItem(1)->icon(0).pixmap(QSize(32, 32)).toImage();
    ASSERT_FALSE(blank.isNull());
    // The middle pixel of the 32 by 32 icon is fully transparent, so the icon takes up space but
    // shows nothing.
    EXPECT_EQ(blank.pixelColor(16, 16).alpha(), 0);
    EXPECT_EQ(List(*dialog)->topLevelItem(1)->toolTip(0), "https://example.com/c.png");
    // Shortening in the middle keeps both the start of a long path and its file name readable.
    EXPECT_EQ(List(*dialog)->textElideMode(), Qt::ElideMiddle);
}
