/*
 * Makes relative image locations absolute and judges from a file's first bytes whether it is a
 * picture that browsers show. PictureContentOfFile reads the head and passes it to
 * PictureContentOf, which tries fixed signatures first, then the formats whose headers need
 * checking, and SVG last. PictureAdvice turns the verdict into a message, or into nothing when
 * there is no cause for one.
 */
#include "driver/ImagePaths.h"

#include "core/ImageLocation.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>
#include <vector>

namespace {
bool IsFullPath(std::u16string_view location)
{
    if (location.starts_with(u'/') || location.starts_with(u'\\'))
        return true;
    // A host's Windows path, such as C:\Pictures\a.jpg.
    return location.size() >= 3 && location[1] == u':' && (location[2] == u'\\' || location[2] == u'/');
}
}

CString ResolvedImageEntry(const CString& entry, const QString& baseFolder)
{
    const std::u16string_view whole = entry.Str();
    const std::u16string_view location = ImageLocation(whole);
    if (location.empty() || IsFullPath(location) || location.find(u"://") != std::u16string_view::npos)
        return entry;
    // With the base "/site", "pics/../a.jpg|Alt" becomes "/site/a.jpg|Alt". The tail is cut by the
    // location's length, which relies on the location being the front of the entry.
    const QString full = QDir::cleanPath(QDir(baseFolder).absoluteFilePath(CString(location).ToQString()));
    return CString(CString::FromQString(full).Str() + std::u16string(whole.substr(location.size())));
}

namespace {
// Goes from the highest byte down, so 36 00 00 00 gives 0x36, which is 54. The caller must have
// checked that the bytes are there, and size may be at most 4.
std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, std::size_t size)
{
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// For the box size of ISO media files, which is stored highest byte first: 00 00 00 18 gives 24.
std::uint32_t BigEndian(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// False when bytes is too short, so callers can test a signature at an offset without checking the
// length first.
bool Has(std::string_view bytes, std::size_t at, std::string_view signature)
{
    return bytes.size() >= at + signature.size() && bytes.substr(at, signature.size()) == signature;
}

// A bitmap file: "BM", the file header (size, reserved, offset of the
// pixels) and one of the known info headers with sane fields. A text that
// happens to start with "BM" fails on the info header's size.
bool IsBmp(std::string_view bytes, std::int64_t fileSize)
{
    // 26 bytes cover the 14-byte file header and the smallest info header, of 12 bytes.
    if (!Has(bytes, 0, "BM") || bytes.size() < 26)
        return false;
    const std::uint32_t infoSize = LittleEndian(bytes, 14, 4);
    const std::uint32_t pixelOffset = LittleEndian(bytes, 10, 4);
    constexpr std::array<std::uint32_t, 7> kInfoSizes = {12, 40, 52, 56, 64, 108, 124};
    if (std::find(kInfoSizes.begin(), kInfoSizes.end(), infoSize) == kInfoSizes.end())
        return false;
    // The pixels cannot start inside the headers, so with an info header of 40 bytes the offset
    // must be at least 54, nor can they start past the end of the file.
    if (pixelOffset < 14 + infoSize || pixelOffset > fileSize)
        return false;
    if (infoSize == 12) {  // the old core header: 16-bit sizes
        const std::uint32_t bits = LittleEndian(bytes, 24, 2);
        return LittleEndian(bytes, 22, 2) == 1 && (bits == 1 || bits == 4 || bits == 8 || bits == 24);
    }
    // The last field read below is the compression, 4 bytes at offset 30, which ends at 34.
    if (bytes.size() < 34)
        return false;
    const auto width = std::int32_t(LittleEndian(bytes, 18, 4));
    // Signed, because a negative height is valid and means that the rows run from top to bottom;
    // only zero is refused.
    const auto height = std::int32_t(LittleEndian(bytes, 22, 4));
    const std::uint32_t planes = LittleEndian(bytes, 26, 2);
    const std::uint32_t bits = LittleEndian(bytes, 28, 2);
    const std::uint32_t compression = LittleEndian(bytes, 30, 4);
    constexpr std::array<std::uint32_t, 8> kBits = {0, 1, 2, 4, 8, 16, 24, 32};
    const bool knownBits = std::find(kBits.begin(), kBits.end(), bits) != kBits.end();
    const bool knownCompression = compression <= 6 || (compression >= 11 && compression <= 13);
    return width > 0 && height != 0 && planes == 1 && knownBits && knownCompression;
}

// An icon directory: reserved 0, type 1, at least one image, and the first
// entry's reserved byte 0 when the header reaches it.
bool IsIco(std::string_view bytes)
{
    // The length is given because the signature contains zero bytes; without it the view would end
    // at the first and match anything.
    return Has(bytes, 0, std::string_view("\0\0\1\0", 4)) && bytes.size() >= 6 && LittleEndian(bytes, 4, 2) > 0 &&
           (bytes.size() < 10 || bytes[9] == 0);
}

// The brands of an ISO base media file's leading ftyp box: the major brand
// and the compatible ones, as far as the header holds them.
std::vector<std::string_view> FileTypeBrands(std::string_view bytes)
{
    std::vector<std::string_view> brands;
    // 12 bytes hold the box size, the "ftyp" type and the major brand.
    if (!Has(bytes, 4, "ftyp") || bytes.size() < 12)
        return brands;
    const std::size_t boxSize = BigEndian(bytes, 0);
    // A smaller box has no room for a major brand. The special sizes 0 and 1 end here too.
    if (boxSize < 12)
        return brands;
    brands.push_back(bytes.substr(8, 4));
    // Starts at 16 because bytes 12 to 15 are the minor version, not a brand. A box of 24 bytes
    // gives the brands at 8, 16 and 20.
    for (std::size_t at = 16; at + 4 <= std::min(boxSize, bytes.size()); at += 4)
        brands.push_back(bytes.substr(at, 4));
    return brands;
}

bool IsSvg(std::string_view bytes)
{
    // A character cut off at the end of the header does no harm, as only the ASCII text "<svg" is
    // looked for.
    const QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    return text.contains(QStringLiteral("<svg"), Qt::CaseInsensitive);
}
}

PictureContent PictureContentOf(std::string_view header, std::int64_t fileSize)
{
    struct Signature {
        std::size_t offset;
        std::string_view bytes;
        std::string_view format;
    };
    static constexpr std::array<Signature, 5> kShown = {{
        {0, "\x89PNG\r\n\x1a\n", "PNG"},
        {0, "\xFF\xD8\xFF", "JPEG"},
        {0, "GIF87a", "GIF"},
        {0, "GIF89a", "GIF"},
        {8, "WEBP", "WebP"},
    }};
    // "WEBP" counts only with "RIFF" in front, the container's own mark, which other RIFF files
    // such as WAV share.
    for (const Signature& signature : kShown)
        if (Has(header, signature.offset, signature.bytes) && (signature.format != "WebP" || Has(header, 0, "RIFF")))
            return {true, true, signature.format};
    if (IsBmp(header, fileSize))
        return {true, true, "BMP"};
    if (IsIco(header))
        return {true, true, "ICO"};
    if (Has(header, 0, std::string_view("II*\0", 4)) || Has(header, 0, std::string_view("MM\0*", 4)))
        return {true, false, "TIFF"};
    // The brands are views into header, so they must not outlive it.
    const std::vector<std::string_view> brands = FileTypeBrands(header);
    const auto hasBrand = [&](std::initializer_list<std::string_view> wanted) {
        return std::find_first_of(brands.begin(), brands.end(), wanted.begin(), wanted.end()) != brands.end();
    };
    // Asked before HEIF, because an AVIF file often lists "mif1" as well; with both brands it
    // counts as AVIF.
    if (hasBrand({"avif", "avis"}))
        return {true, true, "AVIF"};
    if (hasBrand({"heic", "heix", "heim", "heis", "hevc", "hevx", "hevm", "hevs", "mif1", "mif2", "msf1"}))
        return {true, false, "HEIF"};
    // SVG is text: an XML declaration or comments may come before the element.
    if (IsSvg(header))
        return {true, true, "SVG"};
    return {};
}

std::optional<PictureContent> PictureContentOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = file.read(512);
    return PictureContentOf(std::string_view(head.constData(), std::size_t(head.size())), file.size());
}

std::optional<std::string> PictureAdvice(const QString& path)
{
    return PictureAdvice(path, PictureContentOfFile(path));
}

std::optional<std::string> PictureAdvice(const QString& path, const std::optional<PictureContent>& content)
{
    if (!content || (content->picture && content->browsersShow))
        return std::nullopt;
    // Must come before the format message, since format is empty when the content is no picture.
    if (!content->picture)
        return path.toStdString() + " is not an image (by its content)";
    return path.toStdString() + " is a " + std::string(content->format) +
           " picture, which is not shown by common browsers (convert it to JPEG, PNG, WebP or AVIF)";
}
