/*
 * Checks which folder PictureStartFolder proposes for choosing a picture, given the entries so far
 * and the project's folder. Real folders are made in a temporary directory, because the answer
 * depends on what exists on disk.
 */
#include "editor/PictureFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class PictureFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        // Makes "project" as well, which the cases use as the project folder.
        ASSERT_TRUE(QDir(m_root.path()).mkpath("project/pictures"));
        ASSERT_TRUE(QDir(m_root.path()).mkpath("holiday"));
    }
    QString Path(const QString& name) const { return QDir(m_root.path()).filePath(name); }

    QTemporaryDir m_root;
};

TEST_F(PictureFolder, OpensBesideTheLastPictureElseInTheProject)
{
    struct Case {
        const char* what;
        QStringList entries;
        QString projectFolder;
        QString expected;
    };
    // The entries are tried from the last to the first, and the first usable folder wins. With
    // holiday/a.jpg before nowhere/b.jpg, "nowhere" does not exist, so the answer is "holiday".
    // The project folder is used only when no entry gives one, and it must exist too, or the
    // result is empty.
    const Case cases[] = {
        {"last picture's folder", {Path("holiday/a.jpg"), Path("project/pictures/b.jpg")}, Path("project"),
         Path("project/pictures")},
        {"a file need not exist, its folder must", {Path("holiday/gone.jpg")}, Path("project"), Path("holiday")},
        {"a missing folder is passed over", {Path("holiday/a.jpg"), Path("nowhere/b.jpg")}, Path("project"),
         Path("holiday")},
        {"web addresses are passed over", {Path("holiday/a.jpg"), "https://example.com/b.jpg"}, Path("project"),
         Path("holiday")},
        {"relative entries are the project's", {"pictures/a.jpg"}, Path("project"), Path("project/pictures")},
        {"no pictures: the project", {}, Path("project"), Path("project")},
        {"only addresses: the project", {"http://example.com/a.png"}, Path("project"), Path("project")},
        {"no project folder known", {}, QString(), QString()},
        {"a project folder that is gone", {}, Path("gone"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PictureStartFolder(c.entries, c.projectFolder), c.expected);
    }
}
}  // namespace
