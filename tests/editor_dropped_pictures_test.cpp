/*
 * Sorts dropped URLs into pictures to add and names to refuse, and checks the message built from
 * the refusals. The fixture writes real files into a temporary folder, some with names that
 * contradict their content, and the tests turn those names into local file URLs. Nothing creates
 * missing.png, so it stands for a path that does not exist.
 */
#include "editor/DroppedPictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class DroppedPicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(Path("a.png")));
        // A picture under a name that says otherwise, and the reverse.
        ASSERT_TRUE(picture.save(Path("named.txt"), "PNG"));
        Write("fake.png", "not a picture");
        Write("notes.txt", "text");
        ASSERT_TRUE(QDir(m_root.path()).mkdir("folder.png"));
    }
    QString Path(const QString& name) const { return QDir(m_root.path()).filePath(name); }
    QUrl Url(const QString& name) const { return QUrl::fromLocalFile(Path(name)); }
    void Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir m_root;
};

TEST_F(DroppedPicturesTest, TakesPicturesByContentAndNamesTheRest)
{
    // The input mixes both kinds, so the two results also show that each list keeps the order of
    // the drop.
    const DroppedPictures sorted =
        SortDroppedFiles({Url("a.png"), Url("notes.txt"), Url("named.txt"), Url("fake.png"), Url("folder.png"),
                          Url("missing.png"), QUrl("https://example.com/b.png")});
    EXPECT_EQ(sorted.pictures, (QStringList{Path("a.png"), Path("named.txt")}));
    // A refused local file is named without its folder, while a web address is given whole.
    EXPECT_EQ(sorted.refused, (QStringList{"notes.txt", "fake.png", "folder.png", "missing.png",
                                           "https://example.com/b.png"}));
}

TEST_F(DroppedPicturesTest, OnlyLocalFilesAreOffered)
{
    // One local file among the URLs is enough for the drag to be taken.
    EXPECT_TRUE(OffersLocalFiles({QUrl("https://example.com/b.png"), Url("a.png")}));
    EXPECT_FALSE(OffersLocalFiles({QUrl("https://example.com/b.png")}));
    EXPECT_FALSE(OffersLocalFiles({}));
}

TEST(DroppedPictures, MessageNamesEveryRefusedFile)
{
    EXPECT_EQ(RefusedDropMessage({}), QString());
    EXPECT_EQ(RefusedDropMessage({"notes.txt"}), "notes.txt is not a picture and was not added.");
    EXPECT_EQ(RefusedDropMessage({"notes.txt", "b.pdf"}),
              "These are not pictures and were not added: notes.txt, b.pdf.");
}
}  // namespace
