/*
 * Records what a publish wrote, and later uses that record to take away files a newer publish no
 * longer writes. The describing functions turn a file or bytes in memory into a path, a size and a
 * SHA-256; ManifestText writes these as a list, and ReadManifest gets them back through Parse.
 * RemoveStaleFiles deletes a listed file after checks of its place, its kind and its content.
 * ManifestText and Parse must agree on the format byte for byte, so a change to one needs the same
 * change in the other.
 */
#include "driver/PublishManifest.h"

#include "driver/FileIo.h"
#include "driver/Warning.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/evp.h>

namespace {
// SHA-256 by the system's crypto library, which uses the processor's own
// instructions where it has them: the page alone may be gigabytes.
class Sha256 {
public:
    Sha256() : m_context(EVP_MD_CTX_new(), &EVP_MD_CTX_free)
    {
        // A failed allocation and a failed start of the digest both end as bad_alloc, so a
        // constructed object is ready for Add.
        if (!m_context || EVP_DigestInit_ex(m_context.get(), EVP_sha256(), nullptr) != 1)
            throw std::bad_alloc();
    }

    void Add(const char* bytes, std::size_t size) { EVP_DigestUpdate(m_context.get(), bytes, size); }

    // The digest in lower-case hex.
    QByteArray Hex()
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        // This finishes the context: call Hex once, after the last Add.
        EVP_DigestFinal_ex(m_context.get(), digest, &size);
        return QByteArray(reinterpret_cast<const char*>(digest), qsizetype(size)).toHex();
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> m_context;
};

constexpr char kHeader[] = "quiltane published files 2\n";
// Closes the list, so that a file cut off exactly between two records is still noticed as
// incomplete.
constexpr char kEnd[] = "end\n";

bool IsBelow(const QString& path, const QString& folder)
{
    const QString base = QDir::cleanPath(folder);
    // The slash keeps a sibling out: "/out2/a" is not below "/out". The folder itself does not
    // count as below, and path must already be cleaned, since ".." is not resolved here.
    return path.startsWith(base.endsWith(u'/') ? base : base + u'/');
}

bool IsHex(const QByteArray& text)
{
    // Upper case is refused, as Hex writes lower case. Empty text passes, so the caller checks the
    // length too.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The records of text, or the offset where it stops being a list of ours.
struct Parsed {
    std::vector<ListedFile> files;
    qsizetype badAt = -1;
    // Null means the whole text was read well; otherwise files is empty and badAt holds the
    // offset.
    const char* why = nullptr;
};

Parsed Parse(const QByteArray& text)
{
    Parsed parsed;
    const auto fail = [&parsed](qsizetype at, const char* why) {
        // One damaged record discards those read before it: a list is used whole or not at all.
        parsed.files.clear();
        parsed.badAt = at;
        parsed.why = why;
        return parsed;
    };
    if (!text.startsWith(kHeader))
        return fail(0, "not a list of published files of this kind");
    qsizetype at = qsizetype(std::strlen(kHeader));
    for (;;) {
        // The end mark must be exactly what remains; anything after it is read as a further record
        // and fails.
        if (text.mid(at) == kEnd)
            return parsed;
        const qsizetype blank = text.indexOf(' ', at);
        const qsizetype secondBlank = blank < 0 ? -1 : text.indexOf(' ', blank + 1);
        // The name runs up to the NUL, so it may hold blanks and line breaks: in "12 HASH a b.png"
        // the first two blanks separate and the third belongs to the name.
        const qsizetype nul = secondBlank < 0 ? -1 : text.indexOf('\0', secondBlank + 1);
        if (nul < 0 || nul + 1 >= text.size() || text[nul + 1] != '\n')
            return fail(at, "a record is cut short");
        bool number = false;
        const QByteArray sizeText = text.mid(at, blank - at);
        ListedFile file;
        file.size = sizeText.toLongLong(&number);
        file.sha256 = text.mid(blank + 1, secondBlank - blank - 1);
        const QByteArray name = text.mid(secondBlank + 1, nul - secondBlank - 1);
        // toLongLong would accept a sign, as in "+5"; asking for a leading digit refuses that. The
        // test for empty text must come before the look at its first character.
        if (!number || file.size < 0 || sizeText.isEmpty() || !std::isdigit((unsigned char)sizeText[0]))
            return fail(at, "a record's size is not a number");
        if (file.sha256.size() != 64 || !IsHex(file.sha256))
            return fail(blank + 1, "a record's content hash is damaged");
        if (name.isEmpty())
            return fail(secondBlank + 1, "a record has no file name");
        file.path = QFile::decodeName(name);
        parsed.files.push_back(std::move(file));
        at = nul + 2;
    }
}

// Why path (below base) may not be removed, or empty: a link on the way or
// at the end, or something other than a regular file. Each step is looked
// at on disk, not judged by the text.
std::string InTheWay(const QString& base, const QString& path, struct stat& status)
{
    // path must lie below base, as the caller has made sure. For base "/out" and "/out/img/a.png"
    // the loop looks at "/out/img", then at the file; base itself is not examined.
    const QStringList steps = QDir(base).relativeFilePath(path).split(u'/');
    QString at = QDir::cleanPath(base);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        at += u'/' + steps[i];
        // lstat reports a link itself instead of following it. "gone" is a fixed word that
        // RemoveStaleFiles compares with, so change it in both places.
        if (::lstat(QFile::encodeName(at).constData(), &status) != 0)
            return errno == ENOENT ? "gone" : std::strerror(errno);
        if (S_ISLNK(status.st_mode))
            return i + 1 < steps.size() ? "a link is on its way (" + at.toStdString() + ")" : "it is a link now";
        if (i + 1 < steps.size() && !S_ISDIR(status.st_mode))
            return "gone";
    }
    if (!S_ISREG(status.st_mode))
        return "it is not a regular file now";
    // On this empty answer, status describes the file itself, and the caller takes its identity
    // from there.
    return {};
}
}

QString ManifestPath(const QString& outDir, const QString& pageName)
{
    // "index.html" gives ".index.html.files", so pages of different names in one folder keep
    // separate lists.
    return QDir(outDir).filePath(u'.' + pageName + QStringLiteral(".files"));
}

std::vector<ListedFile> ReadManifest(const QString& manifestPath)
{
    const QFileInfo info(manifestPath);
    // exists() follows links and is false for a dangling one; asking isSymLink as well sends that
    // case to the warning below.
    if (!info.exists() && !info.isSymLink())
        return {};
    if (info.isSymLink() || !info.isFile()) {
        Warn(manifestPath.toStdString() + ": the list of published files is not a regular file; ignored, so "
                                          "--clean removes nothing");
        return {};
    }
    const Parsed parsed = Parse(ReadWholeFile(manifestPath, kManifestFileLimit));
    if (parsed.why)
        Warn(manifestPath.toStdString() + ": at offset " + std::to_string(parsed.badAt) + ": " + parsed.why +
             "; ignored, so --clean removes nothing");
    return parsed.files;
}

QByteArray ManifestText(const QString& outDir, const std::vector<ListedFile>& files)
{
    QByteArray text(kHeader);
    const QDir dir(outDir);
    // Names are stored relative to outDir; a file outside it gets "../" steps, which
    // RemoveStaleFiles resolves against its own outDir.
    for (const ListedFile& file : files)
        text += QByteArray::number(file.size) + ' ' + file.sha256 + ' ' +
                QFile::encodeName(dir.relativeFilePath(file.path)) + '\0' + '\n';
    return text + kEnd;
}

std::optional<ListedFile> DescribeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Sha256 hash;
    qint64 size = 0;
    // Small enough to come from the heap: publishing describes every
    // picture it copies, and a larger buffer was mapped anew for each.
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(piece.data(), piece.size());
        // An error midway gives nothing, rather than the hash of a part.
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        hash.Add(piece.constData(), std::size_t(got));
        size += got;
    }
    return ListedFile{path, size, hash.Hex()};
}

ListedFile DescribeBytes(const QString& path, std::string_view bytes)
{
    Sha256 hash;
    hash.Add(bytes.data(), bytes.size());
    return ListedFile{path, qint64(bytes.size()), hash.Hex()};
}

ListedFile DescribePieces(const QString& path, const std::vector<std::string_view>& pieces)
{
    Sha256 hash;
    qint64 size = 0;
    // Hashing the pieces in order gives the same digest as hashing them joined, without building
    // the joined text.
    for (const std::string_view piece : pieces) {
        hash.Add(piece.data(), piece.size());
        size += qint64(piece.size());
    }
    return ListedFile{path, size, hash.Hex()};
}

void RemoveStaleFiles(const std::vector<ListedFile>& previous, const CleanGuard& guard)
{
    const QDir dir(guard.outDir);
    for (const ListedFile& listed : previous) {
        // Cleaning resolves ".." steps before the place is judged, so a listed "../x" counts as
        // outside outDir. The result is absolute, and guard.current, outDir and root are compared
        // with it as text, so they need the same form.
        const QString path = QDir::cleanPath(dir.absoluteFilePath(listed.path));
        if (guard.current.count(path))
            continue;
        const auto keep = [&path](const std::string& why) {
            Warn(path.toStdString() + ": listed by the previous publish, but " + why + "; left in place");
        };
        const QString base = IsBelow(path, guard.outDir) ? guard.outDir
                             : IsBelow(path, guard.root) ? guard.root
                                                         : QString();
        if (base.isEmpty()) {
            keep("outside the output folder and the publish root");
            continue;
        }
        struct stat status {};
        const std::string why = InTheWay(base, path, status);
        // Already removed by someone else: nothing to do and nothing to warn about.
        if (why == "gone")
            continue;
        if (!why.empty()) {
            keep(why);
            continue;
        }
        // Device and inode identify the file whatever its path, so an input reached by another
        // spelling or a hard link is recognised too.
        const FileIdentity identity{std::uint64_t(status.st_dev), std::uint64_t(status.st_ino)};
        if (std::find(guard.inputs.begin(), guard.inputs.end(), identity) != guard.inputs.end()) {
            keep("it is an input of this publish");
            continue;
        }
        const std::optional<ListedFile> now = DescribeFile(path);
        // Content edited since the last publish no longer matches the list and stays. A file that
        // cannot be read counts as changed.
        if (!now || now->size != listed.size || now->sha256 != listed.sha256) {
            keep("it was changed since");
            continue;
        }
        // A failed removal is reported and the loop goes on with the next file. Folders left empty
        // stay.
        if (::unlink(QFile::encodeName(path).constData()) != 0)
            Warn(path.toStdString() + ": cannot remove the file of the previous publish: " + std::strerror(errno));
    }
}
