#include "driver/PublishCheck.h"

#include "driver/DriverError.h"
#include "driver/FileIo.h"
#include "driver/ImagePaths.h"
#include "driver/Warning.h"
#include "core/ImageLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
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

// Walks an object's markup slide by slide: the url( ) addresses of each
// slide's images, in order, as written (percent escapes and all).
class SlideAddresses {
public:
    explicit SlideAddresses(std::string_view html) : m_html(html) {}

    // The addresses of the next slide; none past the last.
    std::vector<std::string_view> Next()
    {
        std::vector<std::string_view> addresses;
        const std::size_t start = Find(kSlide, m_at);
        if (start == std::string_view::npos) {
            m_at = m_html.size();
            return addresses;
        }
        const std::size_t end = std::min(Find(kSlide, start + kSlide.size()), m_html.size());
        for (std::size_t at = Find(kImage, start); at < end; at = Find(kImage, at)) {
            at += kImage.size();
            const std::size_t close = std::min(m_html.find(");\"", at), end);
            addresses.push_back(m_html.substr(at, close - at));
        }
        m_at = end;
        return addresses;
    }

    // Passes over the next slide.
    void Skip()
    {
        const std::size_t start = Find(kSlide, m_at);
        m_at = start == std::string_view::npos ? m_html.size()
                                               : std::min(Find(kSlide, start + kSlide.size()), m_html.size());
    }

private:
    static constexpr std::string_view kSlide = "<div class=\"slide slide--layout-";
    static constexpr std::string_view kImage = "<div class=\"slide__img-inner\" style=\"background-image: url(";

    // Where mark is found from `from` on, or npos. The marks are long and
    // begin with "<", which the markup holds at every tag: a search that
    // stops at each "<" took longer than making the markup.
    std::size_t Find(std::string_view mark, std::size_t from) const
    {
        if (from >= m_html.size())
            return std::string_view::npos;
        const void* found = ::memmem(m_html.data() + from, m_html.size() - from, mark.data(), mark.size());
        return found ? std::size_t(static_cast<const char*>(found) - m_html.data()) : std::string_view::npos;
    }

    std::string_view m_html;
    std::size_t m_at = 0;
};

// The file an address leads to from a page in pageFolder: an address from
// "/" on starts at the site's root, which no file below the page can be.
QString AddressedFile(const QString& pageFolder, const QString& address)
{
    if (address.startsWith(u'/'))
        return address;
    return QDir::cleanPath(pageFolder + u'/' + address);
}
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

QString ImageTarget(const QString& root, std::u16string_view subFolder, std::u16string_view location)
{
    const QString folder = subFolder.empty() ? root : root + CString(subFolder).ToQString() + u'/';
    return QDir::cleanPath(folder + CString(BareFileName(location)).ToQString());
}

ImagePlaceCheck::ImagePlaceCheck(const QString& pageFolder, const QString& root, CStringArray& folders,
                                 std::size_t objectCount, bool copyAny)
    : m_pageFolder(pageFolder), m_root(root), m_subFolders(folders), m_objectCount(objectCount), m_copyAny(copyAny)
{
}

// What is wrong with an image at location addressed as written (after its
// slide and image), or nothing; the same location is always written alike.
std::optional<std::string> ImagePlaceCheck::Problem(std::u16string_view location, std::string_view written)
{
    const QString target = ImageTarget(m_root, m_subFolders.Find(location), location);
    const QString address = QString::fromUtf8(
        QByteArray::fromPercentEncoding(QByteArray(written.data(), qsizetype(written.size()))));
    const QString addressed = AddressedFile(m_pageFolder, address);
    if (addressed == target)
        return std::nullopt;
    return "the page addresses " + address.toStdString() +
           (address.startsWith(u'/') ? std::string(" from the site's root") : ", which is " + addressed.toStdString()) +
           ", but the file is written to " + target.toStdString();
}

void ImagePlaceCheck::CheckObject(std::size_t object, std::string_view html, const RecordImages& images)
{
    SlideAddresses markup(html);
    std::vector<std::string_view> addresses;
    constexpr std::size_t kNone = std::size_t(-1);
    std::size_t shownSlide = kNone;  // the slide whose addresses are at hand
    // Each distinct location of the object is looked up once; its verdict
    // is shared with other objects that show the same file.
    std::vector<Verdict*> verdictOf(images.locations.size(), nullptr);
    for (const RecordImages::Entry& entry : images.entries) {
        const std::size_t slide = entry.slide;
        const std::size_t image = entry.image;
        const auto place = [&] { return ImagePlace(object, m_objectCount, slide, image); };
        const std::u16string_view location = images.locations[entry.location];
        if (location.empty()) {
            Warn(place() + ": empty image entry: nothing is copied and the page shows no picture");
            continue;
        }
        Verdict*& known = verdictOf[entry.location];
        if (!known) {
            if (IsWebAddress(location))
                continue;
            known = &VerdictOf(location, place);
        }
        Verdict& verdict = *known;
        // The markup is read only as far as an image needs it: a location
        // whose address was found right needs nothing more of the page, and
        // a show of many slides mostly repeats a few pictures.
        if (verdict.checked && !verdict.problem)
            continue;
        if (shownSlide == kNone || shownSlide < slide) {
            for (std::size_t skipped = shownSlide == kNone ? 0 : shownSlide + 1; skipped < slide; ++skipped)
                markup.Skip();
            addresses = markup.Next();
            shownSlide = slide;
        }
        if (image >= addresses.size())
            continue;  // past what the layout shows: copied, but not in the page
        if (!verdict.checked) {
            verdict.problem = Problem(location, addresses[image]);
            verdict.checked = true;
        }
        if (verdict.problem)
            Warn(place() + ": " + *verdict.problem);
    }
}

ImagePlaceCheck::Verdict& ImagePlaceCheck::VerdictOf(std::u16string_view location,
                                                      const std::function<std::string()>& place)
{
    auto known = m_locations.find(location);
    if (known != m_locations.end())
        return known->second;
    // A file new to the page: its content is looked at once.
    known = m_locations.emplace(std::u16string(location), Verdict()).first;
    const QString source = CString(location).ToQString();
    if (!QFileInfo(source).isFile())
        return known->second;
    // Read once for both questions below; unreadable counts as a picture
    // (the arrival check says why it did not arrive).
    const std::optional<PictureContent> content = PictureContentOfFile(source);
    // A project from elsewhere could name any file the user can read;
    // only pictures go into the web folder unless asked otherwise.
    if (content && !content->picture) {
        if (m_copyAny) {
            Warn(place() + ": " + source.toStdString() + " is not an image (by its content); copied as "
                                                         "--copy-any asks");
        } else {
            Warn(place() + ": " + source.toStdString() + " is not an image (by its content); left out "
                                                         "(--copy-any copies it anyway)");
            m_leftOut.push_back(source);
        }
    } else if (const std::optional<std::string> advice = PictureAdvice(source, content)) {
        // A picture, though perhaps one that common browsers do not show (HEIF, TIFF).
        Warn(place() + ": " + *advice);
    }
    return known->second;
}

void CreateOutputFolder(const QString& folder)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), error);
    if (error || !QFileInfo(folder).isDir())
        throw DriverError(DisplayPath(folder) + ": cannot create the folder: " +
                          (error ? error.message() : std::string("a file of that name is in the way")));
}

std::string CopyFailureReason(const QString& source, const QString& target, const std::string& systemReason)
{
    const std::string because = systemReason.empty() ? std::string() : ": " + systemReason;
    const QByteArray sourceName = QFile::encodeName(source);
    if (access(sourceName.constData(), R_OK) != 0)
        return std::strerror(errno);
    const QFileInfo targetInfo(target);
    if (targetInfo.isDir())
        return "a folder is in the way";
    const QString folder = targetInfo.absolutePath();
    if (!QFileInfo(folder).isDir())
        return "the folder " + folder.toStdString() + " could not be created" + because;
    if (access(QFile::encodeName(folder).constData(), W_OK) != 0)
        return folder.toStdString() + ": " + std::strerror(errno);
    return systemReason.empty() ? "copying failed" : systemReason;
}

bool LooksLikeImage(const QString& path)
{
    const std::optional<PictureContent> content = PictureContentOfFile(path);
    return !content || content->picture;  // unreadable: the arrival check says why
}
