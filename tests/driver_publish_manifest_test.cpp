// --clean removes only what publishing wrote and nobody changed: the list
// of written files names each file unambiguously with its size and content
// hash, and a listed file goes only when it is a regular file inside the
// output folder with no link on its way, unchanged, and no input of the
// publish. Everything else listed stays, with a warning naming it.
#include "driver_process.h"

#include <QCryptographicHash>

#include <functional>

namespace {
class PublishManifest : public DriverProcess {
protected:
    // One slide with two pictures, a.png and b.jpg, beside the project.
    void SetUp() override
    {
        Picture("photos/a.png");
        Picture("photos/b.jpg", Qt::blue);
        Write("in.json", R"({"m_Slides": [{"m_Layout": 15, "m_Images": ["photos/a.png", "photos/b.jpg"]}]})");
        Ok({"import", "in.json", "p.qtn"});
    }

    // A list of published files naming files with the content given.
    static QByteArray List(const std::vector<std::pair<QByteArray, QByteArray>>& files)
    {
        QByteArray text = "quiltane published files 2\n";
        for (const auto& [name, content] : files)
            text += QByteArray::number(content.size()) + ' ' +
                    QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex() + ' ' + name + '\0' + '\n';
        return text + "end\n";
    }
};

struct CleanCase {
    const char* name;
    // Makes the folders and the list the second publish meets.
    std::function<void()> setUp;
    QStringList publish;    // the second publish, with --clean
    QStringList kept;       // files that must still be there, unchanged by it
    QString warning;        // part of the one warning expected; empty for none
};
}

// Each case: a first situation, then a publish with --clean that must keep
// the files named, saying why where it is told to keep a listed one.
TEST_F(PublishManifest, CleanKeepsWhatIsNotPlainlyItsOwn)
{
    const auto publish = [this](const QStringList& args) {
        const DriverOutcome run = Quiltane(args);
        ASSERT_EQ(run.exit, 0) << run.err.toStdString();
    };
    const std::vector<CleanCase> cases = {
        {"the pictures' own folder",
         [&] { publish({"publish", "p.qtn", "photos"}); },
         {"publish", "p.qtn", "photos", "--folder", "png|images", "--clean"},
         {"photos/a.png", "photos/b.jpg"},
         ""},
        {"an input listed",
         [&] {
             publish({"publish", "p.qtn", "site"});
             Write("in2.json", R"({"m_Slides": [{"m_Layout": 15, "m_Images": ["site/a.png"]}]})");
             publish({"import", "in2.json", "p.qtn"});
         },
         {"publish", "p.qtn", "site", "--folder", "png|images", "--clean"},
         {"site/a.png"},
         "site/a.png: listed by the previous publish, but it is an input of this publish; left in place"},
        {"a folder link out of the output folder",
         [&] {
             QDir().mkpath(Path("site"));
             ASSERT_TRUE(QFile::link(Path("photos"), Path("site/images")));
             Write("site/.index.html.files", List({{"images/a.png", Read("photos/a.png")}}));
         },
         {"publish", "p.qtn", "site", "--clean"},
         {"photos/a.png"},
         "site/images/a.png: listed by the previous publish, but a link is on its way (%1/site/images); left in place"},
        {"a line that climbs out",
         [&] {
             Write("site/.index.html.files", List({{"x/../../photos/a.png", Read("photos/a.png")}}));
         },
         {"publish", "p.qtn", "site", "--clean"},
         {"photos/a.png"},
         "photos/a.png: listed by the previous publish, but outside the output folder and the publish root"},
        {"changed since",
         [&] {
             publish({"publish", "p.qtn", "site"});
             Write("site/a.png", "the user's better picture");
         },
         {"publish", "p.qtn", "site", "--folder", "png|images", "--clean"},
         {"site/a.png"},
         "site/a.png: listed by the previous publish, but it was changed since; left in place"},
        {"a folder now",
         [&] {
             publish({"publish", "p.qtn", "site"});
             QFile::remove(Path("site/a.png"));
             Write("site/a.png/mine.txt", "the user's");
         },
         {"publish", "p.qtn", "site", "--folder", "png|images", "--clean"},
         {"site/a.png/mine.txt"},
         "site/a.png: listed by the previous publish, but it is not a regular file now; left in place"},
        {"a list cut short",
         [&] {
             publish({"publish", "p.qtn", "site"});
             const QByteArray list = Read("site/.index.html.files");
             Write("site/.index.html.files", list.left(list.indexOf("a.png") + 2));
         },
         {"publish", "p.qtn", "site", "--folder", "png|images", "--clean"},
         {"site/a.png"},
         "a record is cut short; ignored, so --clean removes nothing"},
        {"a list of another kind",
         [&] {
             publish({"publish", "p.qtn", "site"});
             Write("site/.index.html.files", "a.png\nindex.html\n");
         },
         {"publish", "p.qtn", "site", "--folder", "png|images", "--clean"},
         {"site/a.png"},
         "site/.index.html.files: at offset 0: not a list of published files of this kind; ignored"},
        {"a damaged hash",
         [&] {
             QByteArray list = List({{"a.png", Read("photos/a.png")}});
             list.replace(list.indexOf(' ', list.indexOf('\n')) + 1, 1, "Z");
             Write("site/a.png", Read("photos/a.png"));
             Write("site/.index.html.files", list);
         },
         {"publish", "p.qtn", "site", "--folder", "png|images", "--clean"},
         {"site/a.png"},
         "a record's content hash is damaged"},
        {"a list that is a link",
         [&] {
             Write("elsewhere.files", List({{"a.png", Read("photos/a.png")}}));
             Write("site/a.png", Read("photos/a.png"));
             ASSERT_TRUE(QFile::link(Path("elsewhere.files"), Path("site/.index.html.files")));
         },
         {"publish", "p.qtn", "site", "--folder", "png|images", "--clean"},
         {"site/a.png"},
         "the list of published files is not a regular file; ignored"},
    };
    for (const CleanCase& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(Path("site")).removeRecursively();
        QDir(Path("photos/images")).removeRecursively();
        Ok({"import", "in.json", "p.qtn"});
        c.setUp();
        std::map<QString, QByteArray> before;
        for (const QString& file : c.kept)
            before[file] = Read(file);
        const QStringList warnings = Warnings(c.publish);
        if (c.warning.isEmpty()) {
            EXPECT_EQ(warnings, QStringList());
        } else {
            ASSERT_EQ(warnings.size(), 1) << warnings.join(u'\n').toStdString();
            EXPECT_TRUE(warnings[0].contains(QString(c.warning).replace("%1", m_dir.path())))
                << warnings[0].toStdString();
        }
        for (const QString& file : c.kept)
            EXPECT_EQ(Read(file), before[file]) << file.toStdString();
    }
}

// A file name may hold a line end: the list keeps it one name, so --clean
// removes that file and never an unrelated one the parts would name.
TEST_F(PublishManifest, NameWithALineEndIsOneName)
{
    Picture("photos/x\nnotes.txt.png");
    Write("odd.json", R"({"m_Slides": [{"m_Layout": 15, "m_Images": ["photos/x\nnotes.txt.png"]}]})");
    Ok({"import", "odd.json", "odd.qtn"});
    Ok({"publish", "odd.qtn", "site"});
    ASSERT_TRUE(QFileInfo::exists(Path("site/x\nnotes.txt.png")));
    Write("site/x", "the user's");
    Write("site/notes.txt.png", "the user's");

    Ok({"publish", "p.qtn", "site", "--clean"});
    EXPECT_FALSE(QFileInfo::exists(Path("site/x\nnotes.txt.png")));
    EXPECT_EQ(Read("site/x"), "the user's");
    EXPECT_EQ(Read("site/notes.txt.png"), "the user's");
    EXPECT_EQ(Read("site/a.png"), Read("photos/a.png"));
}

// The list holds what was written, byte for byte: a listed file whose
// content is as listed is removed, and with it nothing that is not listed.
TEST_F(PublishManifest, ListRecordsSizeAndHashOfEachFileWritten)
{
    Ok({"publish", "p.qtn", "site"});
    const QByteArray list = Read("site/.index.html.files");
    for (const char* name : {"a.png", "b.jpg", "index.html", "quiltane.js", "jquery-1.12.4.min.js"}) {
        const QByteArray content = Read(QStringLiteral("site/") + name);
        const QByteArray record = QByteArray::number(content.size()) + ' ' +
                                  QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex() + ' ' + name +
                                  '\0' + '\n';
        EXPECT_TRUE(list.contains(record)) << name;
    }
    EXPECT_FALSE(list.contains(".index.html.files"));
    Ok({"publish", "p.qtn", "site", "--folder", "png|images", "--clean"});
    EXPECT_FALSE(QFileInfo::exists(Path("site/a.png")));
    EXPECT_EQ(Read("site/images/a.png"), Read("photos/a.png"));
}
