#include "driver/PublishCheck.h"

#include "driver/DriverError.h"
#include "driver/FileIo.h"
#include "driver/Warning.h"
#include "generate/ImageLocation.h"
#include "generate/PublishFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {
std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

bool IsAbsoluteFolder(const QString& folder)
{
    return folder.startsWith(u'/') || folder.startsWith(u'\\') ||
           (folder.size() >= 2 && folder[1] == u':' && folder[0].isLetter());
}

// The url( ) addresses of each slide's images in an object's markup, in
// order, with the markup's percent escapes undone.
std::vector<std::vector<QString>> SlideAddresses(const std::string& html)
{
    static const QRegularExpression image(QStringLiteral("background-image: url\\(([^)]*)\\);"));
    static const QString slideStart = QStringLiteral("<div class=\"slide slide--layout-");
    std::vector<std::vector<QString>> slides;
    const QString text = QString::fromStdString(html);
    const QStringList parts = text.split(slideStart);
    for (qsizetype i = 1; i < parts.size(); ++i) {
        std::vector<QString>& addresses = slides.emplace_back();
        auto matches = image.globalMatch(parts[i]);
        while (matches.hasNext()) {
            const QByteArray written = matches.next().captured(1).toUtf8();
            addresses.push_back(QString::fromUtf8(QByteArray::fromPercentEncoding(written)));
        }
    }
    return slides;
}

// The file an address leads to from a page in pageFolder: an address from
// "/" on starts at the site's root, which no file below the page can be.
QString AddressedFile(const QString& pageFolder, const QString& address)
{
    if (address.startsWith(u'/'))
        return address;
    return QDir::cleanPath(pageFolder + u'/' + address);
}

struct Signature {
    std::size_t offset;
    std::string_view bytes;
};

constexpr std::array<Signature, 12> kImageSignatures = {{
    {0, "\x89PNG\r\n\x1a\n"},
    {0, "\xFF\xD8\xFF"},
    {0, "GIF87a"},
    {0, "GIF89a"},
    {8, "WEBP"},
    {0, "BM"},
    {0, std::string_view("\0\0\1\0", 4)},
    {0, "II*"},
    {0, std::string_view("MM\0*", 4)},
    {4, "ftypavif"},
    {4, "ftypheic"},
    {4, "ftypmif1"},
}};
}

void CheckFolderEntries(const std::vector<std::string>& entries)
{
    for (const std::string& entry : entries) {
        const QString text = QString::fromStdString(entry);
        const qsizetype bar = text.indexOf(u'|');
        const QString extension = bar < 0 ? text : text.left(bar);
        const QString sub = bar < 0 ? QString() : text.mid(bar + 1).section(u'|', 0, 0);
        if (IsAbsoluteFolder(sub))
            throw UsageError("--folder " + Quoted(entry) +
                             ": the sub-folder is an absolute path; it must be a folder name below the output "
                             "folder, such as " + Quoted(extension.toStdString() + "|images"));
        const QStringList steps = sub.split(QRegularExpression(QStringLiteral("[/\\\\]")));
        if (steps.contains(QStringLiteral("..")))
            throw UsageError("--folder " + Quoted(entry) +
                             ": the sub-folder leads out of the output folder (\"..\"); it must stay below it");
        if (bar < 0)
            Warn("--folder " + Quoted(entry) + ": no \"|\", so files ending in ." + entry +
                 " go to no sub-folder; for a sub-folder write " + Quoted(entry + "|FOLDER"));
        else if (extension.startsWith(u'.'))
            Warn("--folder " + Quoted(entry) +
                 ": an extension is written without its dot, so this entry matches no file; probably meant " +
                 Quoted(entry.substr(1)));
    }
}

QString ImageTarget(const QString& root, CStringArray& folders, std::u16string_view location)
{
    const CString sub = PublishSubFolder(folders, location);
    const QString folder = sub.IsEmpty() ? root : root + sub.ToQString() + u'/';
    return QDir::cleanPath(folder + CString(BareFileName(location)).ToQString());
}

void WarnAboutImagePlaces(const std::vector<ObjectImages>& objects, const QString& pageFolder, const QString& root,
                          CStringArray& folders)
{
    for (std::size_t o = 0; o < objects.size(); ++o) {
        const ObjectImages& object = objects[o];
        const std::vector<std::vector<QString>> addresses = SlideAddresses(object.html);
        for (std::size_t s = 0; s < object.slideImages.size(); ++s) {
            const std::vector<CString>& images = object.slideImages[s];
            for (std::size_t i = 0; i < images.size(); ++i) {
                const std::string place = ImagePlace(o, objects.size(), s, i);
                const std::u16string_view location = ImageLocation(images[i].Str());
                if (location.empty()) {
                    Warn(place + ": empty image entry: nothing is copied and the page shows no picture");
                    continue;
                }
                if (IsWebAddress(location))
                    continue;
                const QString source = CString(location).ToQString();
                if (QFileInfo(source).isFile() && !LooksLikeImage(source))
                    Warn(place + ": " + source.toStdString() + " is not an image (by its content)");
                if (s >= addresses.size() || i >= addresses[s].size())
                    continue;  // past what the layout shows: copied, but not in the page
                const QString target = ImageTarget(root, folders, location);
                const QString addressed = AddressedFile(pageFolder, addresses[s][i]);
                if (addressed == target)
                    continue;
                const std::string address = addresses[s][i].toStdString();
                Warn(place + ": the page addresses " + address +
                     (address.starts_with('/') ? " from the site's root" : ", which is " + addressed.toStdString()) +
                     ", but the file is written to " + target.toStdString());
            }
        }
    }
}

void CreateOutputFolder(const QString& folder)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), error);
    if (error || !QFileInfo(folder).isDir())
        throw DriverError(DisplayPath(folder) + ": cannot create the folder: " +
                          (error ? error.message() : std::string("a file of that name is in the way")));
}

std::string CopyFailureReason(const QString& source, const QString& target)
{
    const QByteArray sourceName = QFile::encodeName(source);
    if (access(sourceName.constData(), R_OK) != 0)
        return std::strerror(errno);
    const QFileInfo targetInfo(target);
    if (targetInfo.isDir())
        return "a folder is in the way";
    const QString folder = targetInfo.absolutePath();
    if (!QFileInfo(folder).isDir())
        return "the folder " + folder.toStdString() + " could not be created";
    if (access(QFile::encodeName(folder).constData(), W_OK) != 0)
        return folder.toStdString() + ": " + std::strerror(errno);
    return "copying failed";
}

bool LooksLikeImage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;  // unreadable: the arrival check says why
    const QByteArray head = file.read(512);
    const std::string_view bytes(head.constData(), std::size_t(head.size()));
    for (const Signature& signature : kImageSignatures)
        if (bytes.size() >= signature.offset + signature.bytes.size() &&
            bytes.substr(signature.offset, signature.bytes.size()) == signature.bytes)
            return true;
    // SVG is text: an XML declaration or comments may come before the element.
    return QString::fromUtf8(head).contains(QStringLiteral("<svg"), Qt::CaseInsensitive);
}
