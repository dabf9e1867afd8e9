// An output that is the command's own input is refused before anything is
// written, under any name that leads to the same file.
#include "driver/SameFile.h"
#include "driver_process.h"

#include <unistd.h>

namespace {
class SameFileTest : public DriverProcess {};
}

TEST_F(SameFileTest, AnOutputThatIsTheProjectIsRefused)
{
    // The project gets three further names: a path through sub, a symbolic link and a hard link.
    // The folder sub has to exist, or "./sub/../p.qtn" would lead nowhere.
    Ok({"new", "p.qtn"});
    ASSERT_TRUE(QDir().mkpath(Path("sub")));
    ASSERT_TRUE(QFile::link(Path("p.qtn"), Path("link.qtn")));
    // QFile::link makes a symbolic link on Unix, so the hard link comes from the system call. It
    // has no target path to follow; only the file's identity shows that it is p.qtn.
    ASSERT_EQ(::link(QFile::encodeName(Path("p.qtn")).constData(), QFile::encodeName(Path("hard.qtn")).constData()), 0);
    const QByteArray before = Read("p.qtn");
    const struct {
        QStringList args;
        QString output;
    } cases[] = {
        {{"export", "p.qtn", "-o", "p.qtn"}, "p.qtn"},
        {{"export", "p.qtn", "-o", "./sub/../p.qtn"}, "./sub/../p.qtn"},
        {{"export", "p.qtn", "-o", "link.qtn"}, "link.qtn"},
        {{"export", "p.qtn", "-o", "hard.qtn"}, "hard.qtn"},
        {{"export", "link.qtn", "-o", "p.qtn"}, "p.qtn"},
        {{"draw", "p.qtn", "p.qtn", "--size", "20x20"}, "p.qtn"},
        {{"draw", "p.qtn", "hard.qtn", "--size", "20x20"}, "hard.qtn"},
        {{"publish", "p.qtn", ".", "--page", "p.qtn"}, "./p.qtn"},
        {{"publish", "sub/../p.qtn", m_dir.path(), "--page", "hard.qtn"}, m_dir.path() + "/hard.qtn"},
    };
    // The output column is the name the message must start with. For publish that is the folder
    // joined with the page, so "." and "p.qtn" give "./p.qtn".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        ExpectFailure(c.args, c.output + ": is the input ", "p.qtn");
        // The publish rows aim at the project's own folder, so an index.html there would mean a
        // page was written before the refusal.
        EXPECT_FALSE(QFileInfo::exists(Path("index.html")));
    }
    // Reading through the link shows that the project's bytes stayed; the next check shows that
    // the link itself was not replaced by a plain file.
    EXPECT_EQ(Read("link.qtn"), before);
    EXPECT_TRUE(QFileInfo(Path("link.qtn")).isSymLink());

    // Another file, or one that is not there yet, is written as before.
    Ok({"export", "p.qtn", "-o", "copy.qtn"});
    // The second run finds copy.qtn already there with the project's content, and must still
    // overwrite it.
    Ok({"export", "p.qtn", "-o", "copy.qtn"});
    Ok({"draw", "p.qtn", "p.png", "--size", "20x20"});
    EXPECT_EQ(Read("p.qtn"), before);
}

TEST(SameFile, NamesAreTheSameFileOnlyWhenBothExistAndMeet)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a");
    const QString b = dir.filePath("b");
    // Opening for writing creates the file, and the temporary QFile closes it again at the end of
    // the statement.
    QFile(a).open(QIODevice::WriteOnly);
    QFile(b).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(a, dir.filePath("to-a")));
    ASSERT_TRUE(QFile::link(dir.filePath("missing"), dir.filePath("dangling")));
    const struct {
        QString first;
        QString second;
        bool same;
    } cases[] = {
        {a, a, true},
        {a, dir.filePath("to-a"), true},
        {a, dir.path() + "/./a", true},
        {a, b, false},  // two empty files with the same bytes
        {a, dir.filePath("missing"), false},
        {dir.filePath("missing"), dir.filePath("missing"), false},
        {dir.filePath("dangling"), dir.filePath("missing"), false},
    };
    // A name that leads to no file is not even the same as itself, so an output that does not
    // exist yet can't be taken for the input.
    for (const auto& c : cases)
        EXPECT_EQ(IsSameFile(c.first, c.second), c.same) << c.first.toStdString() << " " << c.second.toStdString();
}
