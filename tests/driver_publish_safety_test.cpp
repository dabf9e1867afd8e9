// The checks a publish makes before it writes: links on the way to a file,
// the folders it would have to make (and remove again on a failure).
#include "driver/PublishSafety.h"

#include "driver/DriverError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
class PublishSafety : public ::testing::Test {
protected:
    // Both links lead to a real folder, one directly below out and one a level deeper, so a check
    // that looks only at the first step misses the second. A failed assertion here keeps the test
    // body from running.
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(Path("out/real/deeper")));
        ASSERT_TRUE(QDir().mkpath(Path("elsewhere")));
        ASSERT_TRUE(QFile::link(Path("elsewhere"), Path("out/link")));
        ASSERT_TRUE(QFile::link(Path("elsewhere"), Path("out/real/link")));
    }

    QString Path(const QString& name) const { return QDir::cleanPath(m_dir.filePath(name)); }

    QTemporaryDir m_dir;
};
}

TEST_F(PublishSafety, LinkOnTheWayIsFoundAtAnyStep)
{
    // The folder itself counts as a step: out/link is reported although nothing follows it. True
    // is also the answer where the way cannot be followed, for a missing folder or one not below
    // out.
    const std::pair<const char*, bool> cases[] = {
        {"out", false},
        {"out/real", false},
        {"out/real/deeper", false},
        {"out/link", true},
        {"out/real/link", true},
        {"out/missing", true},  // no folder: nothing to look into
        {"elsewhere", true},    // not below the output folder
        {"outside", true},      // shares the output folder's first letters only
    };
    for (const auto& [folder, link] : cases)
        EXPECT_EQ(HasLinkOnTheWay(Path(folder), Path("out")), link) << folder;
}

TEST_F(PublishSafety, FolderLinkOnTheWayToAFileIsRefused)
{
    // The second value is the link the error must name, or null where the file must be accepted.
    // Only the folders above the file count, so out/link passes as a file while out/link/a.png is
    // refused.
    const std::pair<const char*, const char*> cases[] = {
        {"out/real/deeper/a.png", nullptr},
        {"out/link", nullptr},  // the file's own place: replaced, not followed
        {"out/new/folders/a.png", nullptr},
        {"out/link/a.png", "out/link"},
        {"out/real/link/sub/a.png", "out/real/link"},
    };
    for (const auto& [file, link] : cases) {
        SCOPED_TRACE(file);
        if (!link) {
            EXPECT_NO_THROW(CheckNoFolderLinks({Path(file)}, Path("out"), Path("out")));
            continue;
        }
        try {
            CheckNoFolderLinks({Path(file)}, Path("out"), Path("out"));
            ADD_FAILURE() << "not refused";
        } catch (const DriverError& error) {
            // The message must begin with the link's path, not that of the file asked for.
            EXPECT_TRUE(std::string(error.what()).starts_with(Path(link).toStdString() + ": is a link")) << error.what();
        }
    }
}

TEST_F(PublishSafety, MissingFoldersComeDeepestFirst)
{
    const std::vector<QString> missing = MissingFolders(
        {Path("out/real/a.png"), Path("out/new/a/b.png"), Path("out/new/c.png"), Path("first/x/y.png")});
    QStringList found(missing.begin(), missing.end());
    // Holds found by reference, so lookups after the prefix is stripped below see the relative
    // names.
    const auto at = [&found](const char* folder) { return found.indexOf(QDir::cleanPath(folder)); };
    found.replaceInStrings(m_dir.path() + u'/', QString());
    // The four are out/new/a, out/new, first/x and first: out/new is needed by two files but
    // listed once, and out/real exists already.
    EXPECT_EQ(QStringList(found).size(), 4) << found.join(u' ').toStdString();
    for (const auto& [child, parent] : {std::pair{"out/new/a", "out/new"}, std::pair{"first/x", "first"}}) {
        // Without this check an absent child, at -1, would pass the order check below.
        EXPECT_GE(at(child), 0) << child;
        EXPECT_GT(at(parent), at(child)) << parent << " before " << child;
    }
}
