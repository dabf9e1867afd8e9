// The driver's preview: the object as it is at that moment, published
// alone into a private temporary folder and opened there; again into the
// same folder; the folder gone with the host; the project never written.
#include "driver/PreviewHost.h"

#include "core/CorvaneExtension.h"
#include "driver/ProjectFile.h"
#include "driver/Session.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {
// The plugin is loaded from the build tree, so it has to be built before these tests run.
const QString kPluginPath = QStringLiteral(QUILTANE_BUILD_DIR "/quiltane.ucvx");

// Each test gets a folder with two pictures and a stored project that shows a.png. The live object
// can then be changed through ShowOnly without the project following, which lets a test tell a
// preview of the object from a preview of the stored project.
class PreviewHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        for (const char* name : {"a.png", "b.png"}) {
            QImage picture(8, 8, QImage::Format_RGB32);
            picture.fill(Qt::red);
            ASSERT_TRUE(picture.save(Path(name)));
        }
        // The object must show a.png before MakeProjectObject takes it into the project; the bytes
        // read after the write are the baseline for proving that the project file was left alone.
        ShowOnly(Path("a.png"));
        m_project.objects.push_back(MakeProjectObject(*m_object, RECT{0, 0, 640, 400}));
        WriteProjectFile(ProjectPath(), m_project);
        m_projectBytes = Bytes(ProjectPath());
    }

    QString Path(const QString& name) const { return QDir(m_root.path()).filePath(name); }
    QString ProjectPath() const { return Path("p.qtn"); }
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        // The marker keeps a file that cannot be read apart from one that is empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // The file names below folder.
    static QStringList Names(const QString& folder)
    {
        QStringList names;
        for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            names.append(QFileInfo(it.next()).fileName());
        // QDirIterator promises no order, so the names are sorted to give the same list on each
        // run.
        names.sort();
        return names;
    }
    void ShowOnly(const QString& picture)
    {
        // The whole slide is replaced, so no picture of an earlier call stays in the object.
        CLayoutItem slide;
        slide.m_Layout = 15;
        slide.m_Images.Add(CString::FromQString(picture));
        m_object->m_Slides.SetSize(1);
        m_object->m_Slides[0] = slide;
    }

    QTemporaryDir m_root;
    // Members are built in this order and destroyed in reverse: the plugin exists before
    // CreateObject is called on it, and it outlives the object.
    Plugin m_plugin{kPluginPath};
    ExtensionObject m_object = m_plugin.CreateObject();
    Project m_project;
    QByteArray m_projectBytes;
};
}  // namespace

TEST_F(PreviewHostTest, PublishesTheObjectAsItIsIntoOneFolderOfItsOwn)
{
    QList<QUrl> opened;
    // Declared outside the inner block, because the folder's path is still needed after the host
    // is destroyed.
    std::optional<QString> folder;
    {
        PreviewHost host(m_plugin, *m_object, m_project, 0, ProjectPath());
        host.SetOpener([&opened](const QUrl& page) {
            opened.append(page);
            return true;
        });
        host.SetReporter([](const std::string& why) { ADD_FAILURE() << why; });
        ASSERT_TRUE(host.PreviewEdits());
        folder = host.Folder();
        ASSERT_FALSE(folder->isEmpty());
        // The preview must not land beside the project, where it would mix with the user's files.
        EXPECT_FALSE(folder->startsWith(m_root.path()));
        // Masking leaves just the read bits of group and others; zero means that neither may read
        // the preview.
        EXPECT_EQ(QFileInfo(*folder).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
        EXPECT_TRUE(Names(*folder).contains("a.png"));

        // The object changed (as the sheet's working values do): the same
        // folder shows the change, and the picture taken out is gone.
        ShowOnly(Path("b.png"));
        ASSERT_TRUE(host.PreviewEdits());
        EXPECT_EQ(host.Folder(), *folder);
        EXPECT_TRUE(Names(*folder).contains("b.png"));
        EXPECT_FALSE(Names(*folder).contains("a.png"));
        ASSERT_EQ(opened.size(), 2);
        EXPECT_EQ(opened[0], opened[1]);
        EXPECT_EQ(opened[0], QUrl::fromLocalFile(QDir(*folder).filePath("index.html")));
        EXPECT_TRUE(QFileInfo(opened[0].toLocalFile()).isFile());
    }
    // The block above has ended and destroyed the host, which must have taken its folder along.
    EXPECT_FALSE(QFileInfo::exists(*folder));
    EXPECT_EQ(Bytes(ProjectPath()), m_projectBytes);
    EXPECT_EQ(QDir(m_root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"a.png", "b.png", "p.qtn"}));
}

TEST_F(PreviewHostTest, ABrowserThatCannotOpenThePageIsReported)
{
    PreviewHost host(m_plugin, *m_object, m_project, 0, ProjectPath());
    host.SetOpener([](const QUrl&) { return false; });
    std::string reported;
    host.SetReporter([&reported](const std::string& why) { reported = why; });
    // Publishing works here and just the opener refuses, so the false result and the report come
    // from the opening step alone.
    EXPECT_FALSE(host.PreviewEdits());
    EXPECT_NE(reported.find("no browser could open"), std::string::npos) << reported;
    EXPECT_NE(reported.find("index.html"), std::string::npos) << reported;
}
