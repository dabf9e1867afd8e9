// The help document: the extension rule, the PDF the build writes beside
// the plug-in, the guide's layout table against the layout kinds, and Help
// in the loaded plug-in asking the desktop to open the library's own path
// with ".pdf".
#include "core/LayoutKinds.h"
#include "driver/Plugin.h"
#include "editor/HelpDocument.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
// Receives the URLs in place of the desktop. QDesktopServices calls the handler by its slot name,
// so Open must stay a slot that takes a QUrl, and the class needs Q_OBJECT and the moc include at
// the end.
class OpenRequests : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> urls;
public slots:
    void Open(const QUrl& url) { urls.push_back(url); }
};
}

TEST(EditorHelpDocument, ExtensionRuleGivesThePdfBesideTheLibrary)
{
    struct Case {
        const char16_t* library;
        const char16_t* document;
    };
    // The 64 goes together with the extension: ".cvx64" gives ".pdf", not ".pdf64". A path with
    // none of the extensions comes back unchanged, and so does an empty one.
    const Case cases[] = {
        {u"/opt/corvane/quiltane.ucvx", u"/opt/corvane/quiltane.pdf"},
        {u"/opt/corvane/quiltane.cvx", u"/opt/corvane/quiltane.pdf"},
        {u"/opt/corvane/quiltane.cvx64", u"/opt/corvane/quiltane.pdf"},
        {u"C:\\Plugins\\Quiltane.cvx64", u"C:\\Plugins\\Quiltane.pdf"},
        {u"/a.cvx/quiltane.ucvx", u"/a.pdf/quiltane.pdf"},  // every occurrence
        {u"/plugins/quiltane.so", u"/plugins/quiltane.so"},
        {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HelpDocumentPath(c.library), c.document) << CString(c.library).ToUtf8();
}

TEST(EditorHelpDocument, BuildWritesAPdfBesideThePlugin)
{
    QFile pdf(QDir(QUILTANE_BUILD_DIR).filePath("quiltane.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << "no quiltane.pdf in the build folder";
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    // Trimmed first, because a line end may follow the end marker.
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
    // Reads the first page count written as plain text in the file. A PDF whose page tree is
    // compressed would have no match here and stop the test at the next line.
    const QRegularExpressionMatch pages = QRegularExpression(R"(/Count (\d+))").match(QString::fromLatin1(bytes));
    ASSERT_TRUE(pages.hasMatch());
    EXPECT_GE(pages.captured(1).toInt(), 2) << "the whole guide, not a stub";
}

// The guide's table of layouts names every kind in order with the number of
// images it shows.
TEST(EditorHelpDocument, GuideListsEveryLayoutWithItsImageCount)
{
    QFile guide(QDir(QUILTANE_SOURCE_DIR).filePath("docs/user-guide.md"));
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(guide.readAll());
    const int table = int(text.indexOf("| Layout | Images shown |"));
    ASSERT_GE(table, 0);
    const QStringList lines = text.mid(table).split('\n').mid(2, kLayoutKindCount);
    // mid() gives fewer lines when the text ends early, so this must hold before the loop indexes
    // them by kind.
    ASSERT_EQ(lines.size(), kLayoutKindCount);
    for (int kind = 0; kind < kLayoutKindCount; ++kind) {
        const LayoutKindInfo& info = kLayoutKinds[std::size_t(kind)];
        QString count;
        switch (info.capacityRule) {
        case CapacityRule::Fixed: count = QString::number(info.fixedCapacity); break;
        case CapacityRule::ColumnsTimesRows: count = QStringLiteral("columns × rows"); break;
        case CapacityRule::Columns: count = QStringLiteral("columns"); break;
        case CapacityRule::Rows: count = QStringLiteral("rows"); break;
        }
        // Built from pointer and length, so the name needs no terminating null.
        const QString name = QString::fromUtf16(info.displayName.data(), qsizetype(info.displayName.size()));
        EXPECT_EQ(lines[kind].trimmed(), "| " + name + " | " + count + " |") << kind;
    }
}

// Help runs inside the loaded plug-in, so the library found is the plug-in
// itself, not the test program.
TEST(EditorHelpDocument, HelpInThePluginAsksToOpenItsOwnPathWithPdf)
{
    Plugin plugin(QDir(QUILTANE_BUILD_DIR).filePath("quiltane.ucvx"));
    ExtensionObject object = plugin.CreateObject();
    OpenRequests requests;
    // From here on, file URLs passed to openUrl go to the recorder and no viewer is started.
    QDesktopServices::setUrlHandler("file", &requests, "Open");
    // Queued before Properties is called, because that call does not return while the sheet is
    // open. The timer fires inside the sheet's own event loop.
    QTimer::singleShot(0, [] {
        auto* sheet = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!sheet) {
            ADD_FAILURE() << "no modal sheet";
            return;
        }
        QTest::keyClick(sheet, Qt::Key_F1);
        for (QAbstractButton* button : sheet->findChild<QDialogButtonBox*>()->buttons())
            if (sheet->findChild<QDialogButtonBox*>()->buttonRole(button) == QDialogButtonBox::HelpRole)
                QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(sheet->isVisible()) << "Help leaves the sheet open";
        // Closes the sheet so that Properties can return; without it the test would hang.
        sheet->reject();
    });
    object->Properties(nullptr);
    // The handler refers to a local object, so it has to be removed before that object is
    // destroyed.
    QDesktopServices::unsetUrlHandler("file");

    const QString expected = QFileInfo(QDir(QUILTANE_BUILD_DIR).filePath("quiltane.pdf")).absoluteFilePath();
    ASSERT_EQ(requests.urls.size(), 2u) << "F1 and the Help button";
    for (const QUrl& url : requests.urls) {
        EXPECT_TRUE(url.isLocalFile());
        // Both sides are made canonical, so a symbolic link in the build path does not make equal
        // files look different.
        EXPECT_EQ(QFileInfo(url.toLocalFile()).canonicalFilePath(), QFileInfo(expected).canonicalFilePath());
    }
}

#include "editor_help_document_test.moc"
