// Publishing that overwrites nothing it should not: no writing through a
// folder link in the output folder, no picture under the name of the page,
// its list, jQuery or a runtime script, and no page without an object's
// part when the plug-in ran out of memory. Each refusal writes nothing.
#include "driver_process.h"

#include <QDirIterator>

#include <map>

namespace {
class Publish : public DriverProcess {
protected:
    void SetUp() override
    {
        Picture("photos/a.png");
        Write("in.json", R"({"m_Slides": [{"m_Layout": 15, "m_Images": ["photos/a.png"]}]})");
        Ok({"import", "in.json", "p.qtn"});
    }

    // Every file and folder below folder, links as links, with the content
    // of the files.
    std::map<QString, QByteArray> Tree(const QString& folder) const
    {
        std::map<QString, QByteArray> tree;
        QDirIterator it(Path(folder), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QFileInfo info(path);
            const QString name = QDir(Path(folder)).relativeFilePath(path);
            tree[name] = info.isSymLink() ? "link to " + info.symLinkTarget().toUtf8()
                         : info.isDir()   ? QByteArray("folder")
                                          : Read(folder + u'/' + name);
        }
        return tree;
    }
};

struct LinkCase {
    QStringList options;
    const char* link;  // below site, pointing to victim
};
}

// A folder link inside the output folder on the way to any file publishing
// writes stops it before anything is written, naming the link.
TEST_F(Publish, NeverWritesThroughAFolderLink)
{
    const LinkCase cases[] = {
        {{"--folder", "png|images"}, "images"},
        {{"--folder", "png|media/images"}, "media"},
        {{"--folder", "js|js"}, "js"},
        {{"--root", "site/root"}, "root"},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.link);
        QDir(Path("site")).removeRecursively();
        QDir(Path("victim")).removeRecursively();
        Write("victim/a.png", "the victim's");
        Write("victim/quiltane.js", "the victim's");
        Write("site/index.html", "the old page");
        ASSERT_TRUE(QFile::link(Path("victim"), Path(QStringLiteral("site/") + c.link)));
        const auto victim = Tree("victim");
        const auto site = Tree("site");
        ExpectFailure(QStringList{"publish", "p.qtn", "site"} + c.options,
                      Path(QStringLiteral("site/") + c.link) + ": is a link; publishing writes nothing through a link");
        EXPECT_EQ(Tree("victim"), victim);
        EXPECT_EQ(Tree("site"), site);
    }
    // A link in place of a file is replaced, not written through, as before.
    QDir(Path("site")).removeRecursively();
    Write("site/keep", "");
    ASSERT_TRUE(QFile::link(Path("victim/a.png"), Path("site/a.png")));
    Ok({"publish", "p.qtn", "site"});
    EXPECT_EQ(Read("victim/a.png"), "the victim's");
    EXPECT_EQ(Read("site/a.png"), Read("photos/a.png"));
}

struct ClashCase {
    const char* picture;  // the picture's file name
    const char* target;   // where it would go, below site
    QStringList options;
    const char* clash;    // what it would have replaced
};

// Two different files never land on one path: a picture published under a
// name of the page's own files, or a page named like one, is refused, and
// nothing is written.
TEST_F(Publish, PictureNeverTakesThePlaceOfThePagesOwnFiles)
{
    const ClashCase cases[] = {
        {"jquery-1.12.4.min.js", "jquery-1.12.4.min.js", {}, "jQuery"},
        {"quiltane.js", "quiltane.js", {}, "a runtime script"},
        {"anime.min.js", "scripts/anime.min.js", {"--folder", "js|scripts"}, "a runtime script"},
        {"index.html", "index.html", {}, "the page"},
        {"start.html", "start.html", {"--page", "start.html"}, "the page"},
        {".index.html.files", ".index.html.files", {}, "the list of written files"},
    };
    for (const ClashCase& c : cases) {
        SCOPED_TRACE(c.picture);
        QDir(Path("site")).removeRecursively();
        Picture("evil/a.png");
        ASSERT_TRUE(QFile::rename(Path("evil/a.png"), Path(QStringLiteral("evil/") + c.picture)));
        Write("evil.json", QByteArray(R"({"m_Slides": [{"m_Layout": 15, "m_Images": ["photos/a.png", "evil/)") +
                               c.picture + "\"]}]}");
        Ok({"import", "evil.json", "evil.qtn"});
        ExpectFailure(QStringList{"publish", "evil.qtn", "site"} + c.options,
                      QStringLiteral("slide 1, image 2: %1 would be published as %2, which is %3")
                          .arg(Path(QStringLiteral("evil/") + c.picture), Path(QStringLiteral("site/") + c.target), c.clash));
        EXPECT_FALSE(QFileInfo::exists(Path("site")));
        QFile::remove(Path(QStringLiteral("evil/") + c.picture));
    }
}

TEST_F(Publish, PageNeverTakesThePlaceOfItsOwnFiles)
{
    const std::pair<const char*, const char*> cases[] = {
        {"jquery-1.12.4.min.js", "jQuery"},
        {"quiltane.js", "a runtime script"},
        {"a.png", nullptr},  // the picture's name
    };
    for (const auto& [page, clash] : cases) {
        SCOPED_TRACE(page);
        if (clash) {
            ExpectFailure({"publish", "p.qtn", "site", "--page", page},
                          QStringLiteral("--page %1: the page would be written over %2").arg(page, clash));
        } else {
            ExpectFailure({"publish", "p.qtn", "site", "--page", page},
                          QStringLiteral("%1 would be published as %2, which is the page")
                              .arg(Path("photos/a.png"), Path("site/a.png")));
        }
        EXPECT_FALSE(QFileInfo::exists(Path("site")));
    }
}

// Runs under an address-space limit, which a build with the address
// sanitizer cannot: labelled so that such a build leaves it out.
using PublishInLittleMemory = Publish;

// An empty page text is the plug-in's guard having caught running out of
// memory: a failure naming the object, for the page and for the text alone.
TEST_F(PublishInLittleMemory, EmptyPageTextFromThePluginIsAFailure)
{
    // A button text of 4 M characters on 100 slides: a markup of 800 MB of
    // UTF-16 in 600 MB of address space.
    QByteArray slides;
    for (int i = 0; i < 100; ++i)
        slides += QByteArray(i ? "," : "") + R"({"m_Layout": 15})";
    Write("big.json", R"({"m_ButtonText": ")" + QByteArray(4'000'000, 'x') + R"(", "m_Slides": [)" + slides + "]}");
    Ok({"import", "big.json", "big.qtn"});
    for (const QStringList& args : {QStringList{"html", "big.qtn"}, QStringList{"publish", "big.qtn", "site"}}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        QProcess process;
        process.setWorkingDirectory(m_dir.path());
        process.start(QStringLiteral("prlimit"),
                      QStringList{"--as=600000000", QStringLiteral(QUILTANE_BUILD_DIR "/quiltane")} + args);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 1);
        EXPECT_EQ(process.readAllStandardOutput(), QByteArray());
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_TRUE(err.startsWith("quiltane: object 0: the plug-in returned")) << err.toStdString();
        EXPECT_TRUE(err.contains("runs out of memory")) << err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(Path("site/index.html")));
    }
}

// A publish that fails removes the folders it made, also those the plug-in
// makes for entries it does not copy (a web address, an empty entry).
TEST_F(Publish, FailedPublishRemovesTheFoldersItMade)
{
    Write("web.json", R"({"m_Slides": [{"m_Layout": 15, "m_Images": ["photos/a.png", "http://example.com/b.jpg",
        ""]}]})");
    Ok({"import", "web.json", "web.qtn"});
    Write("site/js", "a file where the scripts' folder should be");
    const auto site = Tree("site");
    const DriverOutcome run = Quiltane({"publish", "web.qtn", "site", "--root", "site/root", "--folder", "jpg|web",
                                        "--folder", "png|pics", "--folder", "js|js/lib"});
    EXPECT_EQ(run.exit, 1);
    EXPECT_TRUE(run.err.contains("nothing was published")) << run.err.toStdString();
    EXPECT_EQ(Tree("site"), site);
}
