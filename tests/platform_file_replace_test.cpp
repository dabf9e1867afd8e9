// Replacing files whole: a failure at any byte leaves the old file and no
// temporary, links are replaced rather than written through, and the
// reason of a failure reaches whoever asks for it.
#include "platform/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {
class PlatformFileReplace : public ::testing::Test {
protected:
    void TearDown() override { LimitFileWritesForTesting(std::nullopt); }

    std::string Path(const char* name) const { return QFile::encodeName(m_dir.filePath(name)).toStdString(); }

    static void Write(const std::string& path, const std::string& content)
    {
        std::ofstream(path, std::ios::binary) << content;
    }

    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "<missing>";
    }

    QStringList Names() const { return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System); }

    QTemporaryDir m_dir;
};

// Room on the "disk" for none, some or all but the last byte of the new
// content, writing it whole or in pieces or copying it, synced or not, over
// an old file or onto a free name: each time the old file stays whole (or
// the name stays free) and nothing else is left.
TEST_F(PlatformFileReplace, FullDiskAtAnyByteLeavesTheOldFile)
{
    const std::string content(100000, 'n');
    const std::string source = Path("source");
    const std::string target = Path("target");
    Write(source, content);
    // The full disk strikes in the first piece, in the third (after an
    // empty one) or in the last.
    const std::string_view all(content);
    const std::vector<std::string_view> pieces = {all.substr(0, 3000), all.substr(3000, 0), all.substr(3000, 70000),
                                                  all.substr(73000)};
    enum class Way { Whole, Pieces, Copy };
    struct Case {
        Way way;
        FileKind kind;
        bool oldFile;
    };
    std::vector<Case> cases;
    for (const Way way : {Way::Whole, Way::Pieces, Way::Copy})
        for (const FileKind kind : {FileKind::UserFile, FileKind::PublishedCopy})
            for (const bool oldFile : {true, false})
                cases.push_back(Case{way, kind, oldFile});
    for (const std::uint64_t room : {std::uint64_t(0), std::uint64_t(1), std::uint64_t(4096),
                                     std::uint64_t(65536), std::uint64_t(content.size() - 1)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("room " + std::to_string(room) +
                         (c.way == Way::Copy ? ", copying" : c.way == Way::Pieces ? ", writing pieces" : ", writing") +
                         (c.kind == FileKind::UserFile ? ", a user's file" : ", a published copy") +
                         (c.oldFile ? ", over an old file" : ", onto a free name"));
            ::unlink(target.c_str());
            if (c.oldFile)
                Write(target, "old content");
            TakeFileFailures();
            LimitFileWritesForTesting(room);
            const std::string failure = c.way == Way::Copy     ? ReplaceFileWithCopy(target, source, c.kind)
                                        : c.way == Way::Pieces ? ReplaceFileWithPieces(target, pieces, c.kind)
                                                               : ReplaceFileWith(target, content, c.kind);
            LimitFileWritesForTesting(std::nullopt);
            EXPECT_EQ(failure, "No space left on device");
            EXPECT_EQ(Read(target), c.oldFile ? "old content" : "<missing>");
            EXPECT_EQ(Names(), c.oldFile ? QStringList({"source", "target"}) : QStringList({"source"}));
            const std::vector<FileFailure> failures = TakeFileFailures();
            ASSERT_EQ(failures.size(), 1u);
            EXPECT_EQ(failures[0].target, target);
            EXPECT_EQ(failures[0].reason, failure);
        }
    }
    LimitFileWritesForTesting(content.size());
    EXPECT_EQ(ReplaceFileWith(target, content, FileKind::PublishedCopy), "");
    EXPECT_EQ(Read(target), content);
    ::unlink(target.c_str());
    LimitFileWritesForTesting(content.size());
    EXPECT_EQ(ReplaceFileWithPieces(target, pieces, FileKind::PublishedCopy), "");
    EXPECT_EQ(Read(target), content);
}

// The pieces land one after the other, in order, whatever their sizes.
TEST_F(PlatformFileReplace, PiecesAreWrittenInOrder)
{
    const std::string big(200000, 'b');
    const struct {
        const char* what;
        std::vector<std::string_view> pieces;
        std::string expected;
    } cases[] = {
        {"no pieces", {}, ""},
        {"only empty pieces", {"", ""}, ""},
        {"one piece", {"alone"}, "alone"},
        {"small and empty pieces", {"<head>", "", "<body>", "\r\n"}, "<head><body>\r\n"},
        {"a large piece between small ones", {"[", big, "]"}, "[" + big + "]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const FileKind kind : {FileKind::UserFile, FileKind::PublishedCopy}) {
            const std::string target = Path("joined");
            Write(target, "old content that is longer than some of the new ones");
            EXPECT_EQ(ReplaceFileWithPieces(target, c.pieces, kind), "");
            EXPECT_EQ(Read(target), c.expected);
        }
    }
}

TEST_F(PlatformFileReplace, LinkAtTheTargetIsReplacedNotFollowed)
{
    QTemporaryDir elsewhere;
    const std::string outside = QFile::encodeName(elsewhere.filePath("outside")).toStdString();
    const std::string source = Path("source");
    Write(source, "copied");
    for (const bool copy : {false, true}) {
        Write(outside, "must stay");
        const std::string link = Path("link");
        ::unlink(link.c_str());
        ASSERT_EQ(::symlink(outside.c_str(), link.c_str()), 0);
        const std::string failure = copy ? ReplaceFileWithCopy(link, source, FileKind::PublishedCopy)
                                         : ReplaceFileWith(link, "copied", FileKind::PublishedCopy);
        EXPECT_EQ(failure, "");
        EXPECT_EQ(Read(outside), "must stay");
        struct stat status {};
        ASSERT_EQ(::lstat(link.c_str(), &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode));
        EXPECT_EQ(Read(link), "copied");
    }
}

// A pipe the user names, or a link to one, is written into: replacing it
// would put a plain file where a device or pipe was (think of /dev/null).
// In a publish folder the same link is replaced like any other.
TEST_F(PlatformFileReplace, PipeIsWrittenIntoOnlyWhenTheUserNamesIt)
{
    const std::string fifo = Path("pipe");
    const std::string link = Path("link");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::symlink(fifo.c_str(), link.c_str()), 0);
    for (const std::string& target : {fifo, link}) {
        std::string received;
        std::thread reader([&] { received = Read(fifo); });
        EXPECT_EQ(ReplaceFileWith(target, "through the pipe", FileKind::UserFile), "");
        reader.join();
        EXPECT_EQ(received, "through the pipe");
        struct stat status {};
        ASSERT_EQ(::lstat(fifo.c_str(), &status), 0);
        EXPECT_TRUE(S_ISFIFO(status.st_mode));
        ASSERT_EQ(::lstat(link.c_str(), &status), 0);
        EXPECT_TRUE(S_ISLNK(status.st_mode));
    }
    EXPECT_EQ(ReplaceFileWith(link, "published", FileKind::PublishedCopy), "");
    EXPECT_EQ(Read(link), "published");
    struct stat status {};
    ASSERT_EQ(::lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
}

TEST_F(PlatformFileReplace, KeepsTheModeOfTheFileItReplaces)
{
    const std::string target = Path("target");
    Write(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    ASSERT_EQ(ReplaceFileWith(target, "new", FileKind::PublishedCopy), "");
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(PlatformFileReplace, RefusalsLeaveEverythingAsItWas)
{
    const std::string file = Path("file");
    Write(file, "as it was");
    const std::string withNul = file + std::string(1, '\0') + ".jpg";
    struct Case {
        const char* name;
        std::string failure;
        std::string expected;  // empty: the source is no file
    };
    const Case cases[] = {
        {"copy onto itself", ReplaceFileWithCopy(file, file, FileKind::PublishedCopy), "is the source file itself"},
        {"NUL in the source", ReplaceFileWithCopy(Path("t"), withNul, FileKind::PublishedCopy),
         "the source's name holds a NUL character"},
        {"NUL in the target", ReplaceFileWith(withNul, "x", FileKind::PublishedCopy),
         "the name holds a NUL character"},
        {"missing source", ReplaceFileWithCopy(Path("t"), Path("missing"), FileKind::PublishedCopy),
         Path("missing") + ": No such file or directory"},
        {"folder as source", ReplaceFileWithCopy(Path("t"), Path(""), FileKind::PublishedCopy), ""},
        {"no such folder", ReplaceFileWith(Path("no/t"), "x", FileKind::PublishedCopy), "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.expected.empty())
            EXPECT_EQ(c.failure, c.expected);
        else
            EXPECT_TRUE(c.failure.ends_with(": not a file")) << c.failure;
    }
    EXPECT_EQ(Read(file), "as it was");
    EXPECT_EQ(Names(), QStringList({"file"}));
}

TEST_F(PlatformFileReplace, LeftoversOfWritersThatAreGoneAreRemoved)
{
    const std::string target = Path("p.qtn");
    Write(target, "project");
    // No process can have an id above the system's largest.
    std::ifstream maxFile("/proc/sys/kernel/pid_max");
    long pidMax = 4194304;
    maxFile >> pidMax;
    const std::string gone = target + ".part-" + std::to_string(pidMax + 1) + "-AbC123";
    const std::string running = target + ".part-" + std::to_string(::getpid()) + "-XyZ789";
    const std::string otherFile = Path("q.qtn") + ".part-" + std::to_string(pidMax + 1) + "-AbC123";
    const std::string notOurs = target + ".part-" + std::to_string(pidMax + 1) + "-long-name";
    for (const std::string& path : {gone, running, otherFile, notOurs})
        Write(path, "content");
    EXPECT_EQ(RemoveLeftoverTemporaries(target), std::vector<std::string>{gone});
    EXPECT_EQ(Read(gone), "<missing>");
    for (const std::string& path : {running, otherFile, notOurs, target})
        EXPECT_NE(Read(path), "<missing>") << path;
}
}

// While a stage is open, published files are written aside and reach their
// names only on commit, all of them; a discard leaves every name as it was.
TEST_F(PlatformFileReplace, StagedFilesReachTheirNamesOnlyOnCommit)
{
    const std::string old = Path("old");
    const std::string fresh = Path("fresh");
    const std::string source = Path("source");
    Write(old, "old content");
    Write(source, "copied");
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "commit" : "discard");
        OpenStage({});
        EXPECT_EQ(ReplaceFileWith(old, "first new content", FileKind::PublishedCopy), "");
        EXPECT_EQ(ReplaceFileWith(old, "new content", FileKind::PublishedCopy), "");  // the later one wins
        EXPECT_EQ(ReplaceFileWithCopy(fresh, source, FileKind::PublishedCopy), "");
        // The user's own files are no part of the stage.
        EXPECT_EQ(ReplaceFileWith(Path("user"), "user's", FileKind::UserFile), "");
        EXPECT_EQ(Read(old), "old content");
        EXPECT_EQ(Read(fresh), "<missing>");
        const std::vector<StagedFile> staged = StagedFiles();
        ASSERT_EQ(staged.size(), 2u);
        EXPECT_EQ(staged[0].target, old);
        EXPECT_EQ(Read(staged[0].temporary), "new content");
        EXPECT_EQ(staged[1].target, fresh);
        EXPECT_EQ(Read(staged[1].temporary), "copied");
        if (commit) {
            EXPECT_EQ(CommitStagedFiles(), "");
            EXPECT_EQ(Read(old), "new content");
            EXPECT_EQ(Read(fresh), "copied");
        } else {
            DiscardStagedFiles();
            EXPECT_EQ(Read(old), "old content");
            EXPECT_EQ(Read(fresh), "<missing>");
        }
        // Nothing is left aside either way.
        EXPECT_EQ(Names(), commit ? QStringList({"fresh", "old", "source", "user"})
                                  : QStringList({"old", "source", "user"}));
        QFile::remove(QString::fromStdString(Path("user")));
    }
    // Closed, writing goes straight to the name again.
    EXPECT_EQ(ReplaceFileWith(old, "straight", FileKind::PublishedCopy), "");
    EXPECT_EQ(Read(old), "straight");
}

// A refused source is not copied, and a folder at the target is refused:
// both are failures that say why, and leave nothing aside.
TEST_F(PlatformFileReplace, StageRefusesListedSourcesAndFolders)
{
    const std::string source = Path("secret");
    Write(source, "not for the web");
    struct stat status {};
    ASSERT_EQ(::stat(source.c_str(), &status), 0);
    ASSERT_EQ(::mkdir(Path("folder").c_str(), 0755), 0);
    TakeFileFailures();
    OpenStage({FileIdentity{std::uint64_t(status.st_dev), std::uint64_t(status.st_ino)}});
    EXPECT_EQ(ReplaceFileWithCopy(Path("copy"), source, FileKind::PublishedCopy), source + ": left out");
    EXPECT_EQ(ReplaceFileWith(Path("folder"), "bytes", FileKind::PublishedCopy), "a folder is in the way");
    EXPECT_TRUE(StagedFiles().empty());
    const std::vector<FileFailure> failures = TakeFileFailures();
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_TRUE(failures[0].sourceProblem);
    EXPECT_FALSE(failures[1].sourceProblem);
    EXPECT_EQ(CommitStagedFiles(), "");
    EXPECT_EQ(Names(), QStringList({"folder", "secret"}));
}

// A commit that cannot move a file stops there, removes what is left
// aside, and names the file.
TEST_F(PlatformFileReplace, CommitThatFailsSaysWhereAndLeavesNothingAside)
{
    OpenStage({});
    ASSERT_EQ(ReplaceFileWith(Path("a"), "a", FileKind::PublishedCopy), "");
    ASSERT_EQ(ReplaceFileWith(Path("b"), "b", FileKind::PublishedCopy), "");
    ASSERT_EQ(::mkdir(Path("b").c_str(), 0755), 0);  // in the way since
    ASSERT_EQ(::mkdir(Path("b/x").c_str(), 0755), 0);
    const std::string failure = CommitStagedFiles();
    EXPECT_TRUE(failure.starts_with(Path("b") + ": ")) << failure;
    EXPECT_EQ(Read(Path("a")), "a");
    EXPECT_EQ(Names(), QStringList({"a", "b"}));
}
