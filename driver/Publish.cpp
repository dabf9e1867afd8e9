#include "driver/Publish.h"

#include "driver/CommandLine.h"
#include "driver/DriverError.h"
#include "driver/FileIo.h"
#include "driver/MessageLine.h"
#include "driver/PublishCheck.h"
#include "driver/PublishManifest.h"
#include "driver/Placement.h"
#include "driver/PublishSafety.h"
#include "driver/RecordCodec.h"
#include "driver/RecordImages.h"
#include "driver/SameFile.h"
#include "driver/Session.h"
#include "driver/Warning.h"
#include "core/ImageLocation.h"
#include "driver/HostFolders.h"
#include "platform/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <unordered_map>
#include <sys/stat.h>
#include <unistd.h>

namespace embedded_driver {
extern const unsigned char jquery_js[];
extern const std::size_t jquery_js_size;
}

namespace {
// The one resource this host supplies, as the plug-in names it.
constexpr char16_t kJQueryName[] = u"jquery-1.12.4.min.js";

struct PageObject {
    ExtensionObject object;
    RECT rect;
    std::string id;
};

// One image that CopyFiles is expected to put at target.
struct ImageCopy {
    std::size_t object;
    int asset;
    std::size_t slide;
    std::size_t image;  // within its slide
    std::size_t pair;   // its distinct source and target in the plan
};

// A distinct source copied to a distinct target, by one or more images.
struct ImagePair {
    QString source;
    QString target;
    std::size_t targetIndex;
    std::size_t images = 0;
};

// Every image CopyFiles should copy, and the distinct pairs and targets
// among them: the checks on disk are made once per distinct file, however
// often a picture repeats.
struct ImagePlan {
    std::vector<ImageCopy> copies;
    std::vector<ImagePair> pairs;
    std::vector<QString> targets;
    std::vector<std::string> skipped;  // warnings for entries that name no file
    // A made-up file in each folder the plug-in makes for an entry it does
    // not copy (a web address, an empty entry), as it makes one for every entry.
    std::set<QString> folderProbes;
    std::vector<RecordImages> images;  // each object's entries, as read for the plan
};

constexpr std::size_t kNotCopied = std::size_t(-1);  // a web address

std::filesystem::path FsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

bool SameFile(const QString& a, const QString& b)
{
    std::error_code error;
    return std::filesystem::equivalent(FsPath(a), FsPath(b), error);
}

std::optional<FileIdentity> IdentityOf(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{std::uint64_t(status.st_dev), std::uint64_t(status.st_ino)};
}

// The plug-in's failures by target, kept apart as failures to write (which
// fail the publish) and sources that could not be read (a missing picture
// stays a warning).
struct Failures {
    std::map<QString, std::string> writing;
    std::map<QString, std::string> reading;
};

Failures TakeFailures()
{
    Failures failures;
    for (const FileFailure& failure : TakeFileFailures()) {
        const QString target = QDir::cleanPath(QFile::decodeName(failure.target.c_str()));
        (failure.sourceProblem ? failures.reading : failures.writing).emplace(target, failure.reason);
    }
    return failures;
}

// Adds text and, unless it ends with one, a line end. Page texts run to
// hundreds of megabytes: the first text is moved in, not copied.
void Append(std::string& page, std::string&& text)
{
    const bool lineEnd = !text.empty() && !text.ends_with('\n');
    if (page.empty())
        page = std::move(text);
    else
        page += text;
    if (lineEnd)
        page += "\r\n";
}

QString CheckedPageName(const QString& name)
{
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/') || name.contains(u'\\'))
        throw UsageError("publish: --page: expected a file name for the page, got \"" + name.toStdString() + "\"");
    return name;
}

// What the list of written files records of each file CopyFiles staged,
// by the file written aside.
using StagedDescriptions = std::map<std::string, std::optional<ListedFile>>;

// Runs every object's CopyFiles on a worker thread, which then reads back
// and describes what they staged and deletes the objects (objects is left
// empty); meanwhile this thread runs alongside (which must not call the
// objects), then shows on standard error how many images have arrived,
// when copying takes a while. Files staged whose target is in own are
// alongside's, not described here.
StagedDescriptions CopyFilesWithProgress(std::vector<PageObject>& objects, const CString& publishFolder,
                                         const ImagePlan& plan, const std::set<std::string>& own,
                                         const std::function<void()>& alongside)
{
    const std::size_t stagedBefore = StagedFiles().size();
    std::packaged_task<StagedDescriptions()> task([&objects, &publishFolder, &own] {
        for (PageObject& page : objects)
            page.object->CopyFiles(publishFolder, u"");
        StagedDescriptions described;
        for (const StagedFile& file : StagedFiles())
            if (!own.count(file.target))
                described.emplace(file.temporary, DescribeFile(QFile::decodeName(file.temporary.c_str())));
        // Publishing needs nothing more of the objects. Freeing a show of
        // many slides, each entry a block of its own, takes milliseconds,
        // which the page's writing on the other thread hides.
        objects.clear();
        return described;
    });
    std::future<StagedDescriptions> done = task.get_future();
    std::thread worker(std::move(task));
    try {
        alongside();
    } catch (...) {
        done.wait();
        worker.join();
        throw;
    }
    const auto copied = [&] {
        std::size_t count = 0;
        for (const StagedFile& file : StagedFiles())
            count += own.count(file.target) ? 0 : 1;
        return count;
    };

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const bool terminal = isatty(fileno(stderr));
    bool shown = false;
    auto lastShown = start;
    while (done.wait_for(std::chrono::milliseconds(200)) != std::future_status::ready) {
        const auto now = Clock::now();
        // Quiet for a quick copy; then a line every few seconds, or one
        // line kept up to date on a terminal.
        const auto wait = !shown   ? std::chrono::seconds(1)
                          : terminal ? std::chrono::seconds(0)
                                     : std::chrono::seconds(5);
        if (plan.targets.empty() || now - (shown ? lastShown : start) < wait)
            continue;
        // Each picture is written aside first; those written so far.
        const std::size_t staged = copied();
        const std::size_t arrived = std::min(staged - std::min(staged, stagedBefore), plan.targets.size());
        std::fprintf(stderr, terminal ? "\rquiltane: copying images: %zu of %zu"
                                      : "quiltane: copying images: %zu of %zu\n",
                     arrived, plan.targets.size());
        std::fflush(stderr);
        shown = true;
        lastShown = now;
    }
    worker.join();
    if (shown && terminal)
        std::fprintf(stderr, "\n");
    return done.get();  // passes on anything the worker threw
}

// The folder the images go below, ending in "/".
QString PublishRoot(const PublishOptions& options)
{
    return (options.context.rootFolder.isEmpty() ? HostFolder(options.outDir)
                                                 : HostFolder(options.context.rootFolder))
        .ToQString();
}

// Every image CopyFiles should copy: the assets that are files, in asset
// order, read from the records the objects were loaded from (asking each
// object for its assets one index at a time would walk its slides anew for
// every image). Each distinct location is worked out once.
ImagePlan PlannedCopies(const Project& project, const PublishOptions& options)
{
    const QString root = PublishRoot(options);
    CStringArray folders = PublishFolderList(options.context);
    const HostSubFolders subFolders(folders);

    ImagePlan plan;
    // By location: an entry's target follows from its location alone.
    std::unordered_map<std::u16string, std::size_t, LocationHash, LocationEqual> pairOf;
    QHash<QString, std::size_t> targetOf;
    constexpr std::size_t kHoldsNul = std::size_t(-2);  // no file name can hold it
    for (std::size_t i = 0; i < project.objects.size(); ++i) {
        const RecordImages& images = plan.images.emplace_back(ReadRecordImages(project.objects[i].record));
        std::vector<std::size_t> pairOfLocation(images.locations.size());
        for (std::size_t l = 0; l < images.locations.size(); ++l) {
            // The same location and folder rules the plug-in publishes by.
            const std::u16string_view location = images.locations[l];
            if (Holds(location, u'\0')) {
                pairOfLocation[l] = kHoldsNul;
                continue;
            }
            auto known = pairOf.find(location);
            if (known == pairOf.end()) {
                std::size_t pair = kNotCopied;
                // An empty entry has nothing to copy; the image checks warn about it.
                if (!location.empty() && !IsWebAddress(location)) {
                    const QString target = ImageTarget(root, subFolders.Find(location), location);
                    auto knownTarget = targetOf.constFind(target);
                    if (knownTarget == targetOf.cend()) {
                        knownTarget = targetOf.insert(target, plan.targets.size());
                        plan.targets.push_back(target);
                    }
                    pair = plan.pairs.size();
                    plan.pairs.push_back(ImagePair{CString(location).ToQString(), target, *knownTarget});
                } else {
                    plan.folderProbes.insert(ImageTarget(root, subFolders.Find(location), u"x"));
                }
                known = pairOf.emplace(location, pair).first;
            }
            pairOfLocation[l] = known->second;
        }
        plan.copies.reserve(plan.copies.size() + images.entries.size());
        for (std::size_t number = 0; number < images.entries.size(); ++number) {
            const RecordImages::Entry& entry = images.entries[number];
            const std::size_t pair = pairOfLocation[entry.location];
            if (pair == kHoldsNul) {
                plan.skipped.push_back(CString(images.locations[entry.location]).ToUtf8() + ": image " +
                                       std::to_string(number) + " of object " + std::to_string(i) +
                                       " holds a NUL character, which no file name can; it was not copied");
                continue;
            }
            if (pair == kNotCopied)
                continue;
            ++plan.pairs[pair].images;
            plan.copies.push_back(ImageCopy{i, int(number), entry.slide, entry.image, pair});
        }
    }
    return plan;
}

// Pictures of one published name from different files: only the one copied
// last is there, and every slide that shows another shows it instead.
void WarnAboutSharedNames(const ImagePlan& plan, std::size_t objectCount)
{
    // Only a target that more than one source is copied to can get another
    // file; the copies of the others (nearly all) need not be gathered.
    std::vector<std::size_t> sourcesTo(plan.targets.size());
    for (const ImagePair& pair : plan.pairs)
        ++sourcesTo[pair.targetIndex];
    std::vector<std::vector<std::size_t>> copiesTo(plan.targets.size());
    for (std::size_t i = 0; i < plan.copies.size(); ++i) {
        const std::size_t target = plan.pairs[plan.copies[i].pair].targetIndex;
        if (sourcesTo[target] > 1)
            copiesTo[target].push_back(i);
    }
    std::vector<std::optional<QString>> canonical(plan.pairs.size());
    const auto fileOf = [&](std::size_t pair) -> const QString& {
        if (!canonical[pair]) {
            const QString path = QFileInfo(plan.pairs[pair].source).canonicalFilePath();
            canonical[pair] = path.isEmpty() ? plan.pairs[pair].source : path;
        }
        return *canonical[pair];
    };
    const auto placeOf = [&](const ImageCopy& copy) {
        return ImagePlace(copy.object, objectCount, copy.slide, copy.image);
    };
    for (const std::vector<std::size_t>& copies : copiesTo) {
        if (copies.size() < 2)
            continue;
        const ImageCopy& kept = plan.copies[copies.back()];
        const QString& keptFile = fileOf(kept.pair);
        // The other files, each with the places that show the kept one instead.
        std::map<QString, std::vector<std::string>> others;
        for (std::size_t i : copies) {
            const ImageCopy& copy = plan.copies[i];
            if (copy.pair != kept.pair && fileOf(copy.pair) != keptFile)
                others[plan.pairs[copy.pair].source].push_back(placeOf(copy));
        }
        for (const auto& [source, places] : others) {
            std::string shown;
            for (const std::string& place : places)
                shown += (shown.empty() ? "" : "; ") + place;
            Warn(source.toStdString() + " (" + shown + ") and " + plan.pairs[kept.pair].source.toStdString() + " (" +
                 placeOf(kept) + ") are both published as " + plan.pairs[kept.pair].target.toStdString() +
                 " (same file name): only the second stays, so " + shown + " shows the wrong picture");
        }
    }
}

// Pictures that did not arrive because their source could not be read;
// each distinct file is named once, at its last image.
void WarnAboutImages(const ImagePlan& plan, const Failures& failures, const std::set<QString>& staged,
                     const std::vector<QString>& leftOut)
{
    std::vector<std::size_t> lastOf(plan.pairs.size(), kNotCopied);
    for (std::size_t i = 0; i < plan.copies.size(); ++i)
        lastOf[plan.copies[i].pair] = i;
    for (std::size_t p = 0; p < plan.pairs.size(); ++p) {
        const ImagePair& pair = plan.pairs[p];
        if (lastOf[p] == kNotCopied || staged.count(pair.target) ||
            std::find(leftOut.begin(), leftOut.end(), pair.source) != leftOut.end() ||
            SameFile(pair.source, pair.target))
            continue;
        const ImageCopy& copy = plan.copies[lastOf[p]];
        const QFileInfo source(pair.source);
        const auto failure = failures.reading.find(pair.target);
        const std::string reason =
            !source.exists()   ? "no such file"
            : !source.isFile() ? "not a file"
                               : CopyFailureReason(pair.source, pair.target,
                                                   failure != failures.reading.end() ? failure->second : std::string());
        Warn(pair.source.toStdString() + ": image " + std::to_string(copy.asset) + " of object " +
             std::to_string(copy.object) + " did not arrive at " + pair.target.toStdString() + " (" + reason + ")");
    }
}

// The scripts the head texts load from the page's folder.
std::vector<QString> PageScripts(const std::vector<std::string>& heads, const QString& outDir)
{
    static const QRegularExpression source(QStringLiteral("src=\"([^\"]+)\""));
    std::vector<QString> scripts;
    for (const std::string& head : heads) {
        auto matches = source.globalMatch(QString::fromStdString(head));
        while (matches.hasNext()) {
            const QString address = matches.next().captured(1);
            if (address.contains(u"://") || address.startsWith(u'/'))
                continue;
            scripts.push_back(QDir::cleanPath(QDir(outDir).filePath(address)));
        }
    }
    return scripts;
}

// Scripts the page loads that this publish did not write (the plug-in had
// no text for them).
void WarnAboutScripts(const std::vector<QString>& scripts, const std::set<QString>& staged)
{
    for (const QString& script : scripts)
        if (!staged.count(script))
            Warn(script.toStdString() + ": the page loads this script, but it was not written");
}

// Removes what a killed publish left aside in the folders this one writes
// to (paths) and, with --clean, in those of the previous publish (listed).
void RemoveAsides(const std::set<QString>& paths, const std::vector<ListedFile>& listed, const QString& outDir,
                  const QString& root)
{
    std::set<QString> folders;
    for (const QString& path : paths)
        folders.insert(QFileInfo(path).path());
    for (const ListedFile& file : listed) {
        const QString path = QDir::cleanPath(QDir(outDir).absoluteFilePath(file.path));
        if (IsBelow(path, outDir) || IsBelow(path, root))
            folders.insert(QFileInfo(path).path());
    }
    for (const QString& folder : folders)
        if (!HasLinkOnTheWay(folder, IsBelow(folder + u'/', outDir) ? outDir : root))
            RemoveLeftoverTemporariesIn(QFile::encodeName(folder).toStdString());
}

// Every file in the stage with its content as written: those written from
// memory (own) as hashed then, the others read back from their asides
// (those in copied already were). The page comes last: it is written while
// the objects copy their files, and the list keeps the order it had when
// the page was written after them.
std::vector<ListedFile> WrittenFiles(const std::vector<ListedFile>& own, const StagedDescriptions& copied,
                                     const QString& pagePath)
{
    std::vector<ListedFile> written;
    for (const StagedFile& file : StagedFiles()) {
        const QString target = QDir::cleanPath(QFile::decodeName(file.target.c_str()));
        const auto known = std::find_if(own.begin(), own.end(),
                                        [&target](const ListedFile& listed) { return listed.path == target; });
        const auto read = copied.find(file.temporary);
        std::optional<ListedFile> described = known != own.end() ? *known
                                              : read != copied.end()
                                                  ? read->second
                                                  : DescribeFile(QFile::decodeName(file.temporary.c_str()));
        if (!described)
            throw DriverError(DisplayPath(target) + ": cannot read back what was written; nothing was published");
        described->path = target;
        written.push_back(std::move(*described));
    }
    std::stable_partition(written.begin(), written.end(),
                          [&pagePath](const ListedFile& file) { return file.path != pagePath; });
    return written;
}

// A file of the page's own that publishing writes, and what it is.
struct OwnFile {
    QString path;
    std::string what;
};

// Two different files never land on one path: a picture published under
// the name of the page, its list, jQuery or a script would replace it (a
// script's would even run in the page). Refused before anything is written.
void CheckOwnFiles(const std::vector<OwnFile>& own, const ImagePlan& plan, const QString& pageName,
                   std::size_t objectCount)
{
    std::map<QString, const OwnFile*> byPath;
    for (const OwnFile& file : own) {
        const auto [at, added] = byPath.emplace(file.path, &file);
        // Only the page's name is the user's to choose; the others are fixed.
        if (!added && at->second->what != file.what)
            throw UsageError("--page " + pageName.toStdString() + ": the page would be written over " + file.what +
                             " (" + file.path.toStdString() + "); choose another page name");
    }
    std::vector<bool> seen(plan.pairs.size());
    for (const ImageCopy& copy : plan.copies) {
        if (seen[copy.pair])
            continue;
        seen[copy.pair] = true;
        const ImagePair& pair = plan.pairs[copy.pair];
        const auto clash = byPath.find(pair.target);
        if (clash != byPath.end())
            throw DriverError(ImagePlace(copy.object, objectCount, copy.slide, copy.image) + ": " +
                              pair.source.toStdString() + " would be published as " + pair.target.toStdString() +
                              ", which is " + clash->second->what + "; rename the picture" +
                              (clash->second->what == "the page" ? " or choose another --page" : "") +
                              "; nothing was published");
    }
}

std::string BoxStyle(const RECT& rect)
{
    return "position: absolute; left: " + std::to_string(rect.left) + "px; top: " + std::to_string(rect.top) +
           "px; width: " + std::to_string(rect.right - rect.left) + "px; height: " +
           std::to_string(rect.bottom - rect.top) + "px;";
}

// What the objects give the page, each text with $ID$ replaced by its
// object's element id.
struct PageTexts {
    std::vector<std::string> heads;  // each distinct text once
    std::string styles;
    std::vector<std::string> bodies;  // each object's markup in its box, in pieces
    std::vector<std::size_t> markups;  // where each object's markup is among the pieces
    std::string ready;
    CStringArray resources;
};

// The plug-in gives an empty text only when its guard caught a failure
// (running out of memory): a page without that object's part is no page.
// The text comes back in UTF-8 with $ID$ replaced by the object's id.
std::string Checked(CString&& text, const PageObject& page, std::size_t object, const char* what)
{
    // Taken over so that the 16-bit text is freed here, as soon as its
    // UTF-8 form is made: the caller's temporary would live on longer.
    const CString generated = std::move(text);
    if (generated.IsEmpty())
        throw DriverError("object " + std::to_string(object) + ": the plug-in returned no " + what +
                          " (it gives none when it runs out of memory); nothing was published");
    return Utf8WithElementId(generated, page.id);
}

PageTexts CollectPageTexts(std::vector<PageObject>& objects)
{
    PageTexts texts;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        PageObject& page = objects[i];
        CCorvaneExtension& object = *page.object;
        const std::string head = Checked(object.GetHeaderHtml(), page, i, "head includes");
        if (std::find(texts.heads.begin(), texts.heads.end(), head) == texts.heads.end())
            texts.heads.push_back(head);
        Append(texts.styles, Checked(object.GetCSS(), page, i, "stylesheet"));
        texts.bodies.push_back("<div style=\"" + BoxStyle(page.rect) + "\">\r\n");
        texts.markups.push_back(texts.bodies.size());
        texts.bodies.emplace_back();
        Append(texts.bodies.back(), Checked(object.GetHtml(u""), page, i, "markup"));
        texts.bodies.push_back("</div>\r\n");
        Append(texts.ready, Checked(object.GetDocumentReadyScript(), page, i, "start-up statements"));
        object.IncludeResource(texts.resources);
    }
    return texts;
}

// Whether the objects asked for jQuery, the one resource this host has;
// the others are named in a warning.
bool WantsJQuery(const CStringArray& resources)
{
    bool wanted = false;
    for (const CString& name : resources) {
        if (name == kJQueryName)
            wanted = true;
        else
            Warn(name.ToUtf8() + ": the plug-in asks for a resource this host does not have");
    }
    return wanted;
}

// Writes a file of the page's own into the stage; a failure fails the
// publish. Returns what the list records of it (hashed from memory: the
// page may be large, and need not be read back).
ListedFile WriteOwnFile(const QString& path, std::string_view bytes)
{
    const std::string failure = ReplaceFileWith(QFile::encodeName(path).toStdString(), bytes, FileKind::PublishedCopy);
    if (!failure.empty())
        throw DriverError(WriteFailure(path, failure) + "; nothing was published");
    return DescribeBytes(path, bytes);
}

// The page, written from its pieces into the stage as WriteOwnFile does.
ListedFile WritePageFile(const QString& path, const std::vector<std::string_view>& pieces)
{
    const std::string failure =
        ReplaceFileWithPieces(QFile::encodeName(path).toStdString(), pieces, FileKind::PublishedCopy);
    if (!failure.empty())
        throw DriverError(WriteFailure(path, failure) + "; nothing was published");
    return DescribePieces(path, pieces);
}

// The whole HTML5 page; its line ends are those of the generated texts.
// Given as pieces, in order, written one after the other: joining a page of
// a hundred megabytes would hold it twice. The objects are the page's main
// content.
struct PageDocument {
    PageDocument(const PageTexts& texts, const std::string& includes, const PublishOptions& options,
                 const PageArea& area);
    PageDocument(const PageDocument&) = delete;
    PageDocument& operator=(const PageDocument&) = delete;
    std::string head, areaStyle, areaStart, areaEnd, heading;  // the parts the pieces below point into
    std::vector<std::string_view> pieces;
};

PageDocument::PageDocument(const PageTexts& texts, const std::string& includes, const PublishOptions& options,
                           const PageArea& area)
{
    head = "<!DOCTYPE html>\r\n<html lang=\"" + options.lang.toStdString() +
                       "\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n" +
                       std::string(kViewportMeta) + "<title>" + options.title.toHtmlEscaped().toStdString() +
                       "</title>\r\n";
    if (!options.description.isEmpty())
        head += "<meta name=\"description\" content=\"" + options.description.toHtmlEscaped().toStdString() + "\">\r\n";
    if (!options.icon.isEmpty())
        head += "<link rel=\"icon\" href=\"" + options.icon.toHtmlEscaped().toStdString() + "\">\r\n";
    head += includes;
    for (const std::string& text : texts.heads)
        Append(head, std::string(text));
    areaStyle = PageAreaStyle(options.fit, area);
    areaStart = PageAreaStart(options.fit);
    areaEnd = PageAreaEnd(options.fit, area);
    heading =
        options.heading.isEmpty() ? std::string() : "<h1>" + options.heading.toHtmlEscaped().toStdString() + "</h1>\r\n";
    // The page area's style takes the body's margin away: the heading keeps
    // its own distance from the window's edge.
    const std::string_view headingStyle =
        options.heading.isEmpty() ? std::string_view() : "main > h1\r\n{\r\n   margin: 0.67em 20px;\r\n}\r\n";
    pieces = {head, "<style type=\"text/css\">\r\n", areaStyle, headingStyle, texts.styles,
                                            "</style>\r\n</head>\r\n<body>\r\n<main>\r\n", heading, areaStart};
    pieces.insert(pieces.end(), texts.bodies.begin(), texts.bodies.end());
    pieces.push_back(areaEnd);
    pieces.push_back("</main>\r\n");
    // The start-up statements stay as the objects wrote them, in an inert
    // script element, and run on document ready in the page's global scope,
    // so that each `var slideshow<id>` is a page-wide variable.
    pieces.insert(pieces.end(),
                  {"<script type=\"text/x-quiltane-startup\" id=\"quiltane-startup\">\r\n", texts.ready,
                   "</script>\r\n<script type=\"text/javascript\">\r\n$(document).ready(function()\r\n{\r\n"
                   "   $.globalEval(document.getElementById('quiltane-startup').text);\r\n});\r\n</script>\r\n"
                   "</body>\r\n</html>\r\n"});
}
}

std::string ElementId(std::size_t index)
{
    return "quiltane" + std::to_string(index);
}

QString PublishProject(const Plugin& plugin, const Project& project, const QString& projectPath,
                       const PublishOptions& options)
{
    const QString pageName = CheckedPageName(options.pageName);
    CheckFolderEntries(options.context.publishFolders);
    CStringArray folders = PublishFolderList(options.context);

    std::vector<PageObject> objects;
    for (std::size_t i = 0; i < project.objects.size(); ++i) {
        const ProjectObject& entry = project.objects[i];
        RequirePlaceableRect(entry.rect, ObjectWhere(projectPath, i));
        PageObject page{LoadRecordIntoNewObject(plugin, entry.record, ObjectWhere(projectPath, i)), entry.rect,
                        ElementId(i)};
        page.object->Move(entry.rect);
        ApplyFolders(*page.object, options.context);
        page.object->SetID(entry.id);
        objects.push_back(std::move(page));
    }

    const QString outDir = QDir::cleanPath(QDir(options.outDir).absolutePath());
    const QString root = QDir::cleanPath(PublishRoot(options));
    const QString manifestPath = ManifestPath(outDir, pageName);
    const QString pagePath = QDir(outDir).filePath(pageName);
    // The plan reads only the records: it is made while the objects write
    // their page texts.
    std::future<ImagePlan> planned = std::async(std::launch::async, [&] { return PlannedCopies(project, options); });
    const PageTexts texts = CollectPageTexts(objects);
    const bool jQuery = WantsJQuery(texts.resources);
    const QString jQueryPath = QDir(outDir).filePath(CString(kJQueryName).ToQString());

    ImagePlan plan = planned.get();
    for (const std::string& skipped : plan.skipped)
        Warn(skipped);
    const std::vector<QString> scripts = PageScripts(texts.heads, outDir);

    // Everything this publish may write, checked before anything is.
    std::vector<OwnFile> own = {{pagePath, "the page"}, {manifestPath, "the list of written files"}};
    if (jQuery)
        own.push_back({jQueryPath, "jQuery"});
    for (const QString& script : scripts)
        own.push_back({script, "a runtime script"});
    CheckOwnFiles(own, plan, pageName, objects.size());
    std::set<QString> paths(plan.targets.begin(), plan.targets.end());
    for (const OwnFile& file : own)
        paths.insert(file.path);
    CheckNoFolderLinks(paths, outDir, root);
    WarnAboutSharedNames(plan, objects.size());

    ImagePlaceCheck places(outDir, root + u'/', folders, objects.size(), options.copyAny);
    for (std::size_t i = 0; i < objects.size(); ++i)
        places.CheckObject(i, texts.bodies[texts.markups[i]], plan.images[i]);
    std::vector<FileIdentity> refused;
    for (const QString& source : places.LeftOut())
        if (const std::optional<FileIdentity> identity = IdentityOf(source))
            refused.push_back(*identity);

    const std::vector<ListedFile> previousFiles = options.clean ? ReadManifest(manifestPath) : std::vector<ListedFile>();
    std::set<QString> made = paths;
    made.insert(plan.folderProbes.begin(), plan.folderProbes.end());
    const std::vector<QString> newFolders = MissingFolders(made);
    CreateOutputFolder(outDir);
    RemoveAsides(paths, previousFiles, outDir, root);

    StagedPublish stage(std::move(refused), newFolders);
    std::vector<ListedFile> ownWritten;  // what the list records of the files written from memory
    if (jQuery) {
        ownWritten.push_back(
            WriteOwnFile(jQueryPath, std::string_view(reinterpret_cast<const char*>(embedded_driver::jquery_js),
                                                      embedded_driver::jquery_js_size)));
    }
    const std::string includes =
        jQuery ? "<script type=\"text/javascript\" src=\"" + CString(kJQueryName).ToUtf8() + "\"></script>\r\n"
               : std::string();
    std::vector<RECT> rects;
    for (const PageObject& page : objects)
        rects.push_back(page.rect);
    const PageDocument page(texts, includes, options, AreaOf(rects));
    TakeFileFailures();  // only the plug-in's failures, and the page's, from here on
    // The page is written while the objects copy their files; a failure to
    // write it is told after theirs, as when it was written after them.
    std::exception_ptr pageFailure;
    std::set<std::string> ownTargets = {QFile::encodeName(pagePath).toStdString()};
    if (jQuery)
        ownTargets.insert(QFile::encodeName(jQueryPath).toStdString());
    const StagedDescriptions copied = CopyFilesWithProgress(objects, HostFolder(outDir), plan, ownTargets, [&] {
        try {
            ownWritten.push_back(WritePageFile(pagePath, page.pieces));
        } catch (...) {
            pageFailure = std::current_exception();
        }
    });
    Failures failures = TakeFailures();
    failures.writing.erase(QDir::cleanPath(pagePath));
    if (!failures.writing.empty()) {
        const auto& [target, reason] = *failures.writing.begin();
        const std::string more = failures.writing.size() > 1
                                     ? " (and " + std::to_string(failures.writing.size() - 1) + " more files)"
                                     : std::string();
        throw DriverError(WriteFailure(target, reason) + more + "; nothing was published");
    }
    std::set<QString> staged;
    for (const StagedFile& file : StagedFiles())
        staged.insert(QDir::cleanPath(QFile::decodeName(file.target.c_str())));
    WarnAboutImages(plan, failures, staged, places.LeftOut());
    WarnAboutScripts(scripts, staged);
    if (pageFailure)
        std::rethrow_exception(pageFailure);

    const std::vector<ListedFile> written = WrittenFiles(ownWritten, copied, QDir::cleanPath(pagePath));
    std::set<QString> current = {manifestPath};
    for (const ListedFile& file : written)
        current.insert(file.path);
    const QByteArray list = ManifestText(outDir, written);
    WriteOwnFile(manifestPath, std::string_view(list.constData(), std::size_t(list.size())));
    stage.Commit();

    if (options.clean) {
        CleanGuard guard{outDir, root, std::move(current), {}};
        for (const ImagePair& pair : plan.pairs)
            if (const std::optional<FileIdentity> identity = IdentityOf(pair.source))
                guard.inputs.push_back(*identity);
        if (const std::optional<FileIdentity> identity = IdentityOf(projectPath))
            guard.inputs.push_back(*identity);
        RemoveStaleFiles(previousFiles, guard);
    }
    return pagePath;
}

QString PageLanguage(const Invocation& invocation)
{
    const std::optional<std::string> lang = invocation.Value("--lang");
    if (!lang)
        return QStringLiteral("en");
    static const QRegularExpression tag(QStringLiteral("^[A-Za-z]{1,8}(-[A-Za-z0-9]{1,8})*$"));
    if (!tag.match(QString::fromStdString(*lang)).hasMatch())
        throw UsageError("--lang: expected a language tag such as en or de-CH, got \"" + *lang + "\"");
    return QString::fromStdString(*lang);
}

int RunPublish(const Invocation& invocation)
{
    const QString projectPath = QString::fromStdString(invocation.arguments.at(0));
    const Project project = ReadProjectFile(projectPath);
    const Plugin plugin = OpenPlugin(invocation);
    PublishOptions options;
    options.outDir = QString::fromStdString(invocation.arguments.at(1));
    if (const std::optional<std::string> page = invocation.Value("--page"))
        options.pageName = QString::fromStdString(*page);
    options.title = QString::fromStdString(
        invocation.Value("--title").value_or(QFileInfo(projectPath).completeBaseName().toStdString()));
    options.fit = invocation.Has("--fixed") ? PageFit::Fixed : PageFit::Window;
    options.clean = invocation.Has("--clean");
    options.copyAny = invocation.Has("--copy-any");
    options.lang = PageLanguage(invocation);
    options.context = ReadHostContext(invocation);
    RefuseOutputOverInput(QDir(options.outDir).filePath(options.pageName), projectPath);
    const QString page = PublishProject(plugin, project, projectPath, options);
    WriteStandardOutput(page.toStdString() + "\n");
    return 0;
}
