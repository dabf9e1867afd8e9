// What a file's first bytes say: pictures browsers show, pictures they do
// not (HEIF, TIFF), and files that only start like a picture.
#include "driver/ImagePaths.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace {
// The start of an ISO base media file: its ftyp box with these brands.
QByteArray FileType(const QByteArray& major, const QList<QByteArray>& compatible)
{
    // The box starts with its type, the major brand and four zero bytes of minor version; the
    // compatible brands follow with nothing between them, so each brand has to be exactly four
    // characters long.
    QByteArray box = "ftyp" + major + QByteArray(4, '\0');
    for (const QByteArray& brand : compatible)
        box += brand;
    // The size counts its own four bytes as well as the box. For FileType("avif", {"mif1",
    // "miaf"}) the box holds 4 + 4 + 4 + 8 = 20 bytes, so the size is 24.
    const quint32 size = quint32(box.size() + 4);
    // The format stores sizes big-endian, so the highest byte goes first.
    const char sizeBytes[] = {char(size >> 24), char(size >> 16), char(size >> 8), char(size)};
    // The explicit lengths are needed because the bytes hold zeros, at which a plain C string
    // would end. An mdat box of eight bytes, with no content, follows the brands.
    return QByteArray(sizeBytes, 4) + box + QByteArray("\0\0\0\x08mdat", 8);
}

QByteArray Encoded(const char* format)
{
    // An image of 3 by 2 pixels is enough, as the tests look at what the encoder writes at the
    // start.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A format that Qt cannot write is reported here by name, and the bytes go back as they are,
    // so the table below still runs.
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

PictureContent Judged(const QByteArray& bytes)
{
    // The second argument is the size of the whole file. Here the start and the file are the same
    // bytes, so a shortened array is judged as a shortened file.
    return PictureContentOf(std::string_view(bytes.constData(), std::size_t(bytes.size())), bytes.size());
}

TEST(PictureContent, FormatsAndWhetherBrowsersShowThem)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        std::string_view format;  // empty: no picture
        bool shown;
    };
    const QByteArray bmp = Encoded("BMP");
    // The copy keeps the real header's statements about size and pixel offset; only the bytes
    // behind them are gone.
    QByteArray bmpPastItsEnd = bmp.left(40);  // pixels said to start past the file's end
    const Case cases[] = {
        {"PNG", Encoded("PNG"), "PNG", true},
        {"JPEG", Encoded("JPEG"), "JPEG", true},
        {"GIF", QByteArray("GIF89a\x01\x00\x01\x00", 10), "GIF", true},
        {"WebP", QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16), "WebP", true},
        {"a RIFF sound", QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16), "", false},
        {"BMP", bmp, "BMP", true},
        {"BMP cut short", bmpPastItsEnd, "", false},
        {"text after BM", "BMP files are described on page 4 of the manual, which is long.", "", false},
        {"BM alone", "BM", "", false},
        {"ICO", QByteArray("\0\0\1\0\1\0\x10\x10\0\0\1\0\x20\0\x68\4\0\0\x16\0\0\0", 22), "ICO", true},
        {"TIFF, little-endian", QByteArray("II*\0\x08\0\0\0", 8), "TIFF", false},
        {"TIFF, big-endian", QByteArray("MM\0*\0\0\0\x08", 8), "TIFF", false},
        {"AVIF", FileType("avif", {"mif1", "miaf"}), "AVIF", true},
        {"AVIF sequence", FileType("avis", {"msf1", "miaf", "avis"}), "AVIF", true},
        {"AVIF under a HEIF major brand", FileType("mif1", {"avif", "miaf"}), "AVIF", true},
        {"HEIC", FileType("heic", {"mif1", "heic"}), "HEIF", false},
        {"HEIC with range extensions", FileType("heix", {"mif1", "heix"}), "HEIF", false},
        {"HEIF", FileType("mif1", {"mif1"}), "HEIF", false},
        {"an MP4 video", FileType("isom", {"iso2", "mp41"}), "", false},
        {"SVG", "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "SVG", true},
        {"PDF", "%PDF-1.7", "", false},
        {"nothing", "", "", false},
    };
    for (const Case& c : cases) {
        const PictureContent content = Judged(c.bytes);
        // An empty expected format stands for "no picture", so one column gives both the format
        // and the picture flag.
        EXPECT_EQ(content.picture, !c.format.empty()) << c.what;
        EXPECT_EQ(content.format, c.format) << c.what;
        EXPECT_EQ(content.browsersShow, c.shown) << c.what;
    }
}
}
