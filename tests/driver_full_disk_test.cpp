// The driver's commands on a disk that fills up part-way, on an output
// folder holding links, and with image entries that are no paths: nothing
// is lost, nothing is written outside, and no failure passes for success.
// The commands run in this process, where the platform's write limit
// stands in for the full disk.
#include "driver/Commands.h"
#include "platform/FileReplace.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {
const std::string kPlugin = QUILTANE_BUILD_DIR "/quiltane.ucvx";

struct Outcome {
    int exit = -1;
    std::string out;
    std::string err;
};

class DriverFullDisk : public ::testing::Test {
protected:
    void TearDown() override { LimitFileWritesForTesting(std::nullopt); }

    std::string Path(const QString& name) const { return m_dir.filePath(name).toStdString(); }

    // Runs the driver with room for at most `room` more bytes on the disk.
    static Outcome Quiltane(std::vector<std::string> args, std::optional<std::uint64_t> room = std::nullopt)
    {
        args.push_back("--plugin");
        args.push_back(kPlugin);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        LimitFileWritesForTesting(room);
        Outcome outcome;
        outcome.exit = RunDriver(args);
        LimitFileWritesForTesting(std::nullopt);
        outcome.out = ::testing::internal::GetCapturedStdout();
        outcome.err = ::testing::internal::GetCapturedStderr();
        return outcome;
    }

    void Ok(const std::vector<std::string>& args) const
    {
        const Outcome run = Quiltane(args);
        ASSERT_EQ(run.exit, 0) << args[0] << ": " << run.err;
    }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Every file below folder (links as where they point), by relative path.
    static std::map<QString, QByteArray> Files(const QString& folder)
    {
        std::map<QString, QByteArray> files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            files[QDir(folder).relativeFilePath(path)] = file.open(QIODevice::ReadOnly) ? file.readAll() : "<unreadable>";
        }
        return files;
    }

    QTemporaryDir m_dir;
};

// A command that replaces a file, run with room for none, one, half or all
// but the last byte of what it writes: it fails naming the file and the
// system's reason, the old file stays byte for byte, and no temporary is
// left beside it.
TEST_F(DriverFullDisk, ProjectCommandsFailAndKeepTheOldFile)
{
    Write(m_dir.filePath("in.json"), R"({"m_Slides": [{"m_Title": "Imported", "m_Images": ["a.png"]}]})");
    Ok({"import", Path("in.json"), Path("p.qtn")});
    Ok({"export", Path("p.qtn"), "-o", Path("out.json")});
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* written;
    };
    const std::vector<Case> cases = {
        {"new", {"new", "--force", Path("p.qtn")}, "p.qtn"},
        {"add", {"add", Path("p.qtn")}, "p.qtn"},
        {"set-asset", {"set-asset", Path("p.qtn"), "0", "x.png"}, "p.qtn"},
        {"import", {"import", Path("in.json"), Path("p.qtn")}, "p.qtn"},
        {"export", {"export", Path("p.qtn"), "-o", Path("out.json")}, "out.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = Files(m_dir.path());
        // How much the command writes: run it on a copy of the folder.
        QTemporaryDir scratch;
        for (const auto& [name, bytes] : before)
            Write(scratch.filePath(name), bytes);
        std::vector<std::string> scratchArgs = c.args;
        for (std::string& arg : scratchArgs)
            if (arg.starts_with(m_dir.path().toStdString()))
                arg = scratch.path().toStdString() + arg.substr(std::size_t(m_dir.path().size()));
        const Outcome unlimited = Quiltane(scratchArgs);
        ASSERT_EQ(unlimited.exit, 0) << unlimited.err;
        const std::uint64_t size = std::uint64_t(QFileInfo(scratch.filePath(c.written)).size());
        ASSERT_GT(size, 1u);
        for (const std::uint64_t room : {std::uint64_t(0), std::uint64_t(1), size / 2, size - 1}) {
            SCOPED_TRACE("room for " + std::to_string(room) + " of " + std::to_string(size) + " bytes");
            const Outcome run = Quiltane(c.args, room);
            EXPECT_EQ(run.exit, 1);
            EXPECT_EQ(run.err, "quiltane: " + Path(c.written) + ": cannot write: No space left on device\n");
            EXPECT_TRUE(Files(m_dir.path()) == before) << "the folder changed";
        }
    }
}

// The same on a real full disk: a small memory file system, where the test
// may mount one (in a user and mount namespace of its own).
TEST_F(DriverFullDisk, RealFullDiskKeepsTheProject)
{
    const auto inNamespace = [this](const QString& script) {
        QProcess shell;
        shell.start(QStringLiteral("unshare"), {"--user", "--map-root-user", "--mount", "sh", "-c", script, "sh",
                                                m_dir.filePath("disk"), QStringLiteral(QUILTANE_BUILD_DIR "/quiltane"),
                                                m_dir.filePath("p.qtn"), QString::fromStdString(kPlugin)});
        EXPECT_TRUE(shell.waitForFinished(60000));
        return shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0 ? shell.readAllStandardOutput()
                                                                                 : QByteArray();
    };
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("disk")));
    if (inNamespace(R"(mount -t tmpfs -o size=64k tmpfs "$1" && echo mounted)") != "mounted\n")
        GTEST_SKIP() << "no memory file system can be mounted here";

    // A project of about 20 KB, more than the room left below.
    QStringList entries;
    for (int i = 0; i < 600; ++i)
        entries << QString(R"("image-%1.png")").arg(i, 4, 10, QChar(u'0'));
    Write(m_dir.filePath("in.json"), R"({"m_Slides": [{"m_Images": [)" + entries.join(u',').toUtf8() + "]}]}");
    Ok({"import", Path("in.json"), Path("p.qtn")});
    ASSERT_GT(QFileInfo(m_dir.filePath("p.qtn")).size(), 16384);

    // Each command on a disk with 8 KiB left, then none left.
    const QByteArray report = inNamespace(R"(
        mount -t tmpfs -o size=256k tmpfs "$1" || exit 1
        cp "$3" "$1/p.qtn"
        cat /dev/zero > "$1/filler" 2>/dev/null
        for room in 8192 0; do
            [ "$room" = 0 ] && cat /dev/zero >> "$1/filler" 2>/dev/null
            [ "$room" = 0 ] || truncate -s "-$room" "$1/filler"
            "$2" set-asset "$1/p.qtn" 0 changed.png --plugin "$4" 2>&1
            echo "set-asset: $?"
            "$2" export "$1/p.qtn" -o "$1/p.json" --plugin "$4" 2>&1
            echo "export: $?"
            cmp -s "$1/p.qtn" "$3" && echo "unchanged"
        done
        ls -a "$1"
    )");
    const QString disk = m_dir.filePath("disk");
    const QString failure = "quiltane: " + disk + "/p.qtn: cannot write: No space left on device\n";
    const QString exportFailure = "quiltane: " + disk + "/p.json: cannot write: No space left on device\n";
    EXPECT_EQ(report.toStdString(),
              ((failure + "set-asset: 1\n" + exportFailure + "export: 1\nunchanged\n").repeated(2) +
               ".\n..\nfiller\np.qtn\np.qtn.lock\n")
                  .toStdString());
}

// Past the file-size limit of the shell (ulimit -f, in KiB) a write fails
// with a message instead of the process dying of the signal.
TEST_F(DriverFullDisk, AFileSizeLimitIsACannotWrite)
{
    QStringList entries;
    for (int i = 0; i < 200; ++i)
        entries << QString(R"("image-%1.png")").arg(i, 4, 10, QChar(u'0'));
    Write(m_dir.filePath("in.json"), R"({"m_Slides": [{"m_Images": [)" + entries.join(u',').toUtf8() + "]}]}");
    Ok({"import", Path("in.json"), Path("p.qtn")});
    ASSERT_GT(QFileInfo(m_dir.filePath("p.qtn")).size(), 2048);
    const struct {
        const char* limit;
        QStringList args;
        const char* written;
    } cases[] = {
        {"0", {"set-asset", "p.qtn", "0", "x.png"}, "p.qtn"},
        {"2", {"set-asset", "p.qtn", "0", "x.png"}, "p.qtn"},
        {"1", {"export", "p.qtn", "-o", "p.json"}, "p.json"},
        {"1", {"publish", "p.qtn", "out"}, "out/jquery-1.12.4.min.js"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString() + " with ulimit -f " + c.limit);
        const auto before = Files(m_dir.path());
        QProcess bash;
        bash.setWorkingDirectory(m_dir.path());
        bash.start("bash", QStringList{"-c", QString("ulimit -f %1 && exec \"$0\" \"$@\"").arg(c.limit),
                                       QUILTANE_BUILD_DIR "/quiltane"} +
                               c.args + QStringList{"--plugin", QString::fromStdString(kPlugin)});
        ASSERT_TRUE(bash.waitForFinished(60000));
        EXPECT_EQ(bash.exitStatus(), QProcess::NormalExit);
        const QString err = QString::fromUtf8(bash.readAllStandardError());
        EXPECT_TRUE(err.contains(QString(c.written) + ": cannot write: File too large")) << err.toStdString();
        EXPECT_EQ(bash.exitCode(), 1);
        if (!c.args.contains("publish")) {
            EXPECT_TRUE(Files(m_dir.path()) == before) << "the folder changed";
        }
    }
}

// A demo that fails part-way, on a disk that fills up, leaves the folder
// as it found it: a new folder is gone again, and in a folder that was
// there only what the demo added is taken away.
TEST_F(DriverFullDisk, AFailedDemoRemovesWhatItCreated)
{
    Write(m_dir.filePath("kept/notes.txt"), "mine");
    Write(m_dir.filePath("kept/images/old.jpg"), "old");
    QTemporaryDir scratch;
    const Outcome unlimited = Quiltane({"demo", scratch.filePath("demo").toStdString()});
    ASSERT_EQ(unlimited.exit, 0) << unlimited.err;
    std::uint64_t total = 0;
    for (const auto& [name, bytes] : Files(scratch.filePath("demo")))
        total += std::uint64_t(bytes.size());
    for (const char* folder : {"fresh/deeper/demo", "kept"}) {
        for (const std::uint64_t room : {std::uint64_t(0), total / 3, total - 1}) {
            SCOPED_TRACE(std::string(folder) + ", room for " + std::to_string(room) + " of " + std::to_string(total));
            const auto before = Files(m_dir.path());
            const Outcome run = Quiltane({"demo", Path(folder)}, room);
            EXPECT_EQ(run.exit, 1);
            EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
            EXPECT_TRUE(Files(m_dir.path()) == before) << "the folder changed";
            EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("fresh")));
            EXPECT_TRUE(QFileInfo(m_dir.filePath("kept/images")).isDir());
        }
    }
}

// The same on a real disk that fills up: a memory file system of 300 KB,
// where the test may mount one, holds nothing after the failed demo.
TEST_F(DriverFullDisk, AFailedDemoOnARealFullDiskLeavesNothing)
{
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("disk")));
    QProcess shell;
    shell.start(QStringLiteral("unshare"),
                {"--user", "--map-root-user", "--mount", "sh", "-c",
                 R"(mount -t tmpfs -o size=300k tmpfs "$1" || exit 99
                    "$2" demo "$1/out/demo" --plugin "$3" 2>&1
                    echo "demo: $?"
                    ls -A "$1")",
                 "sh", m_dir.filePath("disk"), QStringLiteral(QUILTANE_BUILD_DIR "/quiltane"),
                 QString::fromStdString(kPlugin)});
    ASSERT_TRUE(shell.waitForFinished(60000));
    if (shell.exitCode() == 99)
        GTEST_SKIP() << "no memory file system can be mounted here";
    const QString report = QString::fromUtf8(shell.readAllStandardOutput());
    EXPECT_TRUE(report.contains(": cannot write: No space left on device\n")) << report.toStdString();
    EXPECT_TRUE(report.endsWith("demo: 1\n")) << report.toStdString();
}

class DriverPublishing : public DriverFullDisk {
protected:
    // Pictures by their first bytes, so that publishing takes them as images.
    static QByteArray PictureA() { return QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(20000 - 8, 'a'); }
    static QByteArray PictureB() { return QByteArray("\xFF\xD8\xFF", 3) + QByteArray(30000 - 3, 'b'); }

    void SetUp() override
    {
        Write(m_dir.filePath("a.png"), PictureA());
        Write(m_dir.filePath("b.jpg"), PictureB());
        Write(m_dir.filePath("in.json"), R"({"m_Slides": [{"m_Images": [")" + m_dir.filePath("a.png").toUtf8() +
                                             R"(", ")" + m_dir.filePath("b.jpg").toUtf8() + R"("]}]})");
        Ok({"import", Path("in.json"), Path("p.qtn")});
    }

    Outcome Publish(const QString& folder, std::optional<std::uint64_t> room = std::nullopt) const
    {
        return Quiltane({"publish", Path("p.qtn"), folder.toStdString(), "--folder", "png|images", "--folder",
                         "js|scripts"},
                        room);
    }
};

// With the disk filling up at any point of publishing, every file in the
// output folder is either the complete new one or the old one, and every
// file that is not the new one is named on standard error; success with
// nothing said means the whole page is there.
TEST_F(DriverPublishing, FullDiskNeverLeavesAPartFileUnnamed)
{
    const QString full = m_dir.filePath("full");
    const Outcome complete = Publish(full);
    ASSERT_EQ(complete.exit, 0) << complete.err;
    ASSERT_EQ(complete.err, "");
    const auto published = Files(full);
    ASSERT_EQ(published.size(), 8u);  // the page, its list of files, jQuery, three scripts, two pictures
    std::uint64_t total = 0;
    for (const auto& [name, bytes] : published)
        total += std::uint64_t(bytes.size());

    for (std::uint64_t room = 0; room <= total; room += total / 23) {
        SCOPED_TRACE("room for " + std::to_string(room) + " of " + std::to_string(total) + " bytes");
        const QString out = m_dir.filePath("out" + QString::number(room));
        for (const auto& [name, bytes] : published)
            Write(out + u'/' + name, "old " + name.toUtf8());
        const Outcome run = Publish(out, room);
        for (const auto& [name, bytes] : Files(out)) {
            const auto expected = published.find(name);
            ASSERT_NE(expected, published.end()) << "stray file " << name.toStdString();
            if (bytes == expected->second)
                continue;
            EXPECT_EQ(bytes, "old " + name.toUtf8()) << name.toStdString() << " was cut";
            EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
            // A publish that failed has said so; one that went on names
            // every file it could not write.
            if (run.exit == 0) {
                EXPECT_NE(run.err.find((out + u'/' + name).toStdString()), std::string::npos)
                    << name.toStdString() << " is old but not named in: " << run.err;
            }
        }
    }
}

TEST_F(DriverPublishing, LinksInTheOutputFolderAreReplacedNotFollowed)
{
    const QString out = m_dir.filePath("out");
    QTemporaryDir elsewhere;
    const QStringList linked = {"index.html", "jquery-1.12.4.min.js", "images/a.png", "scripts/quiltane.js",
                                "scripts/anime.min.js"};
    for (const QString& name : linked) {
        const QString outside = elsewhere.filePath(QString(name).replace(u'/', u'_'));
        Write(outside, "outside");
        QDir().mkpath(QFileInfo(out + u'/' + name).path());
        ASSERT_TRUE(QFile::link(outside, out + u'/' + name));
    }
    const Outcome run = Publish(out);
    EXPECT_EQ(run.exit, 0) << run.err;
    EXPECT_EQ(run.err, "");
    for (const auto& [name, bytes] : Files(elsewhere.path()))
        EXPECT_EQ(bytes, "outside") << name.toStdString() << " was written through a link";
    for (const QString& name : linked) {
        const QFileInfo info(out + u'/' + name);
        EXPECT_TRUE(info.isFile() && !info.isSymLink()) << name.toStdString();
    }
    EXPECT_EQ(Files(out)["images/a.png"], PictureA());
}

// An entry with a NUL names no file: nothing is copied for it, not even the
// file its first part names, and the warning says why.
TEST_F(DriverPublishing, EntryWithANulIsSkippedWithAWarning)
{
    const std::string a = Path("a.png");
    const std::string entries[] = {a + "\\u0000.jpg", Path("a.png\\u0000/../../b.jpg")};
    Write(m_dir.filePath("nul.json"), QByteArray::fromStdString(R"({"m_Slides": [{"m_Images": [")" + entries[0] +
                                                                 R"(", ")" + entries[1] + R"("]}]})"));
    Ok({"import", Path("nul.json"), Path("p.qtn")});
    const QString out = m_dir.filePath("out");
    const Outcome run = Publish(out);
    EXPECT_EQ(run.exit, 0) << run.err;
    const auto files = Files(out);
    EXPECT_EQ(files.count("images/a.png"), 0u);
    EXPECT_EQ(files.count("b.jpg"), 0u);
    EXPECT_EQ(files.count("a.png"), 0u);
    EXPECT_NE(run.err.find(a + "\\x00.jpg: image 0 of object 0 holds a NUL character"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(a + "\\x00/../../b.jpg: image 1 of object 0 holds a NUL character"), std::string::npos)
        << run.err;
}

// A publish that fails part-way (the disk fills up at any point) leaves the
// output folder exactly as it was: the old files, no new file, no file
// written aside, no new folder. One that succeeds has written everything.
TEST_F(DriverPublishing, FailedPublishLeavesTheOutputFolderAsItWas)
{
    const QString full = m_dir.filePath("full");
    ASSERT_EQ(Publish(full).exit, 0);
    const auto published = Files(full);
    std::uint64_t total = 0;
    for (const auto& [name, bytes] : published)
        total += std::uint64_t(bytes.size());

    int failed = 0;
    for (std::uint64_t room = 0; room < total; room += total / 17) {
        SCOPED_TRACE("room for " + std::to_string(room) + " of " + std::to_string(total) + " bytes");
        // An earlier publish without the sub-folders, and a first one.
        const QString out = m_dir.filePath("out" + QString::number(room));
        Write(out + "/index.html", "old page");
        Write(out + "/a.png", "old picture");
        const auto before = Files(out);
        const Outcome run = Publish(out, room);
        const QString first = m_dir.filePath("first" + QString::number(room));
        const Outcome firstRun = Publish(first, room);
        if (run.exit == 0) {
            EXPECT_EQ(Files(out).at("images/a.png"), published.at("images/a.png"));
            continue;
        }
        ++failed;
        EXPECT_EQ(run.exit, 1);
        EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("nothing was published"), std::string::npos) << run.err;
        EXPECT_EQ(Files(out), before);
        EXPECT_FALSE(QFileInfo::exists(out + "/images") || QFileInfo::exists(out + "/scripts"));
        EXPECT_NE(firstRun.exit, 0);
        EXPECT_FALSE(QFileInfo::exists(first)) << firstRun.err;
    }
    EXPECT_GT(failed, 10);
}

// What a killed publish left aside (its writer is gone) is removed by the
// next publish into that folder; a live writer's is left alone.
TEST_F(DriverPublishing, KilledPublishsAsidesAreRemovedByTheNext)
{
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForFinished());
    const QString dead = QString::number(gone.processId() ? gone.processId() : 999999);
    const QString out = m_dir.filePath("out");
    ASSERT_EQ(Publish(out).exit, 0);
    const QStringList asides = {"images/a.png.part-" + dead + "-abcDE1", "index.html.part-" + dead + "-xyz123",
                                "scripts/other.js.part-" + dead + "-Q1w2e3"};
    for (const QString& aside : asides)
        Write(out + u'/' + aside, "cut sh");
    const QString live = "b.jpg.part-" + QString::number(QCoreApplication::applicationPid()) + "-live12";
    Write(out + u'/' + live, "still being written");
    const Outcome run = Publish(out);
    ASSERT_EQ(run.exit, 0) << run.err;
    for (const QString& aside : asides)
        EXPECT_FALSE(QFileInfo::exists(out + u'/' + aside)) << aside.toStdString();
    EXPECT_TRUE(QFileInfo::exists(out + u'/' + live));

    // --clean also clears the folders of the previous publish, which this
    // one no longer writes into.
    const QString old = "images/a.png.part-" + dead + "-old123";
    Write(out + u'/' + old, "cut sh");
    const Outcome moved = Quiltane({"publish", Path("p.qtn"), out.toStdString(), "--folder", "png|pictures",
                                    "--folder", "js|scripts", "--clean"});
    ASSERT_EQ(moved.exit, 0) << moved.err;
    EXPECT_FALSE(QFileInfo::exists(out + u'/' + old));
    EXPECT_FALSE(QFileInfo::exists(out + "/images/a.png"));
    EXPECT_TRUE(QFileInfo::exists(out + "/pictures/a.png"));
}

// A publish killed at any moment leaves no cut-short file under a final
// name: each one there is complete.
TEST_F(DriverPublishing, KilledPublishLeavesNoCutShortFile)
{
    // Pictures large enough for the kill to come while they are written.
    QStringList entries;
    std::map<QString, QByteArray> pictures;
    for (int i = 0; i < 8; ++i) {
        const QString name = QStringLiteral("big%1.png").arg(i);
        pictures[name] = PictureA() + QByteArray(4 << 20, char('a' + i));
        Write(m_dir.filePath(name), pictures[name]);
        entries << "\"" + m_dir.filePath(name) + "\"";
    }
    Write(m_dir.filePath("big.json"), R"({"m_Slides": [{"m_Images": [)" + entries.join(u',').toUtf8() + "]}]}");
    Ok({"import", Path("big.json"), Path("big.qtn")});
    for (int wait = 5; wait <= 60; wait += 5) {
        SCOPED_TRACE("killed after " + std::to_string(wait) + " ms");
        const QString out = m_dir.filePath("killed" + QString::number(wait));
        QProcess publish;
        publish.start(QStringLiteral(QUILTANE_BUILD_DIR "/quiltane"),
                      {"publish", Path("big.qtn").c_str(), out, "--plugin", kPlugin.c_str()});
        ASSERT_TRUE(publish.waitForStarted());
        QThread::msleep(wait);
        publish.kill();
        publish.waitForFinished();
        for (const auto& [name, bytes] : Files(out)) {
            if (name.contains(".part-"))
                continue;
            const auto picture = pictures.find(name);
            if (picture != pictures.end()) {
                EXPECT_EQ(bytes.size(), picture->second.size()) << name.toStdString() << " was cut short";
            }
        }
        ASSERT_EQ(Quiltane({"publish", Path("big.qtn"), out.toStdString()}).exit, 0);
        for (const auto& [name, bytes] : Files(out))
            EXPECT_FALSE(name.contains(".part-")) << name.toStdString() << " stayed";
    }
}

// On a real, small file system that fills up: the publish fails and the
// folder keeps its old page and pictures.
TEST_F(DriverPublishing, RealFullDiskKeepsTheOldPublish)
{
    QStringList entries;
    for (int i = 0; i < 8; ++i) {
        const QString name = m_dir.filePath(QStringLiteral("pic%1.png").arg(i));
        Write(name, PictureA());
        entries << "\"" + name + "\"";
    }
    Write(m_dir.filePath("pics.json"), R"({"m_Slides": [{"m_Images": [)" + entries.join(u',').toUtf8() + "]}]}");
    Ok({"import", Path("pics.json"), Path("pics.qtn")});
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("disk")));
    QProcess shell;
    // 256 KiB hold the old files but not the page, jQuery and scripts anew.
    shell.start(QStringLiteral("unshare"), {"--user", "--map-root-user", "--mount", "sh", "-c", R"(
        mount -t tmpfs -o size=256k tmpfs "$1" || exit 99
        mkdir "$1/site" && echo old > "$1/site/index.html" && echo old > "$1/site/pic0.png"
        cat /dev/zero > "$1/filler" 2>/dev/null; truncate -s -120000 "$1/filler"
        "$2" publish "$3" "$1/site" --plugin "$4" 2>&1; echo "publish: $?"
        ls -a "$1/site"; cat "$1/site/index.html" "$1/site/pic0.png"
    )", "sh", m_dir.filePath("disk"), QStringLiteral(QUILTANE_BUILD_DIR "/quiltane"), m_dir.filePath("pics.qtn"),
                                                  QString::fromStdString(kPlugin)});
    ASSERT_TRUE(shell.waitForFinished(60000));
    if (shell.exitCode() == 99)
        GTEST_SKIP() << "no memory file system can be mounted here";
    const QString report = QString::fromUtf8(shell.readAllStandardOutput());
    EXPECT_TRUE(report.contains("No space left on device")) << report.toStdString();
    EXPECT_TRUE(report.contains("; nothing was published\npublish: 1\n")) << report.toStdString();
    EXPECT_TRUE(report.endsWith("publish: 1\n.\n..\nindex.html\npic0.png\nold\nold\n")) << report.toStdString();
}
}
