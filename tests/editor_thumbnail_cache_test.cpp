#include "editor/ThumbnailCache.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class ThumbnailCacheTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }
    QString Picture(const QString& name, QSize size, const char* format = "PNG") const
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        const QString path = QDir(m_root.path()).filePath(name);
        EXPECT_TRUE(picture.save(path, format));
        return path;
    }

    QTemporaryDir m_root;
};

// Scaled to fit, keeping the shape; small pictures are not enlarged.
TEST_F(ThumbnailCacheTest, ReadsPicturesScaledToFit)
{
    struct Case {
        QSize picture;
        const char* format;
        QSize expected;
    };
    const Case cases[] = {
        {{640, 480}, "PNG", {32, 24}}, {{480, 640}, "JPG", {24, 32}}, {{20, 10}, "PNG", {20, 10}},
        {{1000, 10}, "PNG", {32, 1}},  {{32, 32}, "BMP", {32, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const QString path = Picture(QStringLiteral("p.%1").arg(c.format), c.picture, c.format);
        EXPECT_EQ(ReadThumbnail(path, {32, 32}).size(), c.expected);
    }
}

TEST_F(ThumbnailCacheTest, NoPictureGivesANullImage)
{
    QFile text(QDir(m_root.path()).filePath("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    EXPECT_TRUE(ReadThumbnail(text.fileName(), {32, 32}).isNull());
    EXPECT_TRUE(ReadThumbnail(QDir(m_root.path()).filePath("missing.png"), {32, 32}).isNull());
}

// The first ask starts the read and returns at once; the answer comes as a
// signal, and later asks take it from the cache without reading again.
TEST_F(ThumbnailCacheTest, ReadsOffTheCallersThreadOncePerFile)
{
    const QString path = Picture("a.png", {300, 200});
    CThumbnailCache cache({32, 32});
    QSignalSpy ready(&cache, &CThumbnailCache::ThumbnailReady);
    EXPECT_TRUE(cache.Thumbnail(path).isNull());
    EXPECT_TRUE(cache.Thumbnail(path).isNull());  // still pending: no second read
    ASSERT_TRUE(ready.wait(5000));
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(ready.first().first().toString(), path);
    ASSERT_TRUE(cache.IsRead(path));
    const QIcon icon = cache.Thumbnail(path);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes().value(0), QSize(32, 21));
    // Taken from the cache even once the file is gone.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(cache.Thumbnail(path).isNull());
    EXPECT_FALSE(ready.wait(100));
}

TEST_F(ThumbnailCacheTest, WebAddressesAndNonPicturesGetNoThumbnail)
{
    CThumbnailCache cache({32, 32});
    QSignalSpy ready(&cache, &CThumbnailCache::ThumbnailReady);
    EXPECT_TRUE(cache.Thumbnail("https://example.com/a.png").isNull());
    EXPECT_TRUE(cache.Thumbnail(QString()).isNull());
    EXPECT_FALSE(cache.IsRead("https://example.com/a.png"));
    const QString missing = QDir(m_root.path()).filePath("missing.png");
    EXPECT_TRUE(cache.Thumbnail(missing).isNull());
    ASSERT_TRUE(ready.wait(5000));
    EXPECT_TRUE(cache.IsRead(missing));
    EXPECT_TRUE(cache.Thumbnail(missing).isNull());
}

// A cache destroyed with reads under way waits for them and is not called back.
TEST_F(ThumbnailCacheTest, DestroyedWhileReading)
{
    QStringList paths;
    for (int i = 0; i < 20; ++i)
        paths.append(Picture(QStringLiteral("p%1.png").arg(i), {800, 600}));
    {
        CThumbnailCache cache({32, 32});
        for (const QString& path : paths)
            cache.Thumbnail(path);
    }
    QCoreApplication::processEvents();
    SUCCEED();
}
}  // namespace
