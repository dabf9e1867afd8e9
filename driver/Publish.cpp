#include "driver/Publish.h"

#include "driver/CommandLine.h"
#include "driver/DriverError.h"
#include "driver/FileIo.h"
#include "driver/MessageLine.h"
#include "driver/PublishCheck.h"
#include "driver/PublishManifest.h"
#include "driver/RecordCodec.h"
#include "driver/Session.h"
#include "generate/ImageLocation.h"
#include "generate/PublishFolders.h"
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
    std::size_t pair;  // its distinct source and target in the plan
};

// What a target was before publishing, to tell a fresh copy from an old
// file: every file written is renamed into place, so a new one has another
// inode than the one it replaced.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    timespec written{};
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
    std::vector<FileStamp> before;  // per target, taken right before copying
    std::vector<std::string> skipped;  // warnings for entries that name no file
};

constexpr std::size_t kNotCopied = std::size_t(-1);  // a web address

std::filesystem::path FsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

FileStamp Stamp(const QString& path)
{
    struct stat status {};
    FileStamp stamp;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
    stamp.written = status.st_mtim;
    return stamp;
}

bool Changed(const FileStamp& before, const FileStamp& after)
{
    return !before.exists || before.device != after.device || before.inode != after.inode ||
           before.written.tv_sec != after.written.tv_sec || before.written.tv_nsec != after.written.tv_nsec;
}

// Why the plug-in could not write the files it failed on, by target.
std::map<QString, std::string> FailureReasons()
{
    std::map<QString, std::string> reasons;
    for (const FileFailure& failure : TakeFileFailures())
        reasons[QDir::cleanPath(QFile::decodeName(failure.target.c_str()))] = failure.reason;
    return reasons;
}

bool SameContent(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size())
        return false;
    while (!first.atEnd()) {
        if (first.read(1 << 20) != second.read(1 << 20))
            return false;
    }
    return true;
}

// The image is at its place: the source itself, or a copy written during
// this publish, or (written too fast to tell by time) the same bytes.
bool Arrived(const ImagePair& pair, const FileStamp& before, bool thorough)
{
    const QFileInfo target(pair.target);
    const QFileInfo source(pair.source);
    if (target.isSymLink() || !target.isFile() || !source.isFile() || target.size() != source.size())
        return false;
    std::error_code error;
    if (std::filesystem::equivalent(FsPath(pair.source), FsPath(pair.target), error))
        return true;
    if (Changed(before, Stamp(pair.target)))
        return true;
    return thorough && SameContent(pair.source, pair.target);
}

// Arrivals after copying, each pair looked at once (and read through only
// when its time stamp cannot tell).
class Arrivals {
public:
    explicit Arrivals(const ImagePlan& plan)
        : m_plan(plan), m_quick(plan.pairs.size(), Unknown), m_thorough(plan.pairs.size(), Unknown)
    {
    }

    bool Arrived(std::size_t pair, bool thorough)
    {
        signed char& known = (thorough ? m_thorough : m_quick)[pair];
        if (known == Unknown) {
            const ImagePair& images = m_plan.pairs[pair];
            known = ::Arrived(images, m_plan.before[images.targetIndex], thorough) ? Yes : No;
        }
        return known == Yes;
    }

private:
    enum : signed char { Unknown = -1, No = 0, Yes = 1 };
    const ImagePlan& m_plan;
    std::vector<signed char> m_quick;
    std::vector<signed char> m_thorough;
};

void Warn(const std::string& line)
{
    std::fprintf(stderr, "quiltane: warning: %s\n", OneLine(line).c_str());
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

// Runs every object's CopyFiles on a worker thread and shows on standard
// error how many images have arrived, when copying takes a while.
void CopyFilesWithProgress(std::vector<PageObject>& objects, const CString& publishFolder, const ImagePlan& plan)
{
    std::packaged_task<void()> task([&objects, &publishFolder] {
        for (PageObject& page : objects)
            page.object->CopyFiles(publishFolder, u"");
    });
    std::future<void> done = task.get_future();
    std::thread worker(std::move(task));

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
        if (plan.copies.empty() || now - (shown ? lastShown : start) < wait)
            continue;
        std::size_t arrived = 0;
        for (const ImagePair& pair : plan.pairs)
            arrived += Arrived(pair, plan.before[pair.targetIndex], false) ? pair.images : 0;
        std::fprintf(stderr, terminal ? "\rquiltane: copying images: %zu of %zu"
                                      : "quiltane: copying images: %zu of %zu\n",
                     arrived, plan.copies.size());
        std::fflush(stderr);
        shown = true;
        lastShown = now;
    }
    worker.join();
    if (shown && terminal)
        std::fprintf(stderr, "\n");
    done.get();  // passes on anything the worker threw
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
// every image).
ImagePlan PlannedCopies(const Project& project, const PublishOptions& options)
{
    const QString root = PublishRoot(options);
    CStringArray folders = PublishFolderList(options.context);
    PublishSubFolderTable subFolders(folders);

    ImagePlan plan;
    // By location: an entry's target follows from its location alone.
    std::unordered_map<std::u16string, std::size_t, LocationHash, std::equal_to<>> pairOf;
    QHash<QString, std::size_t> targetOf;
    for (std::size_t i = 0; i < project.objects.size(); ++i) {
        int asset = 0;
        ForEachImageEntry(project.objects[i].record, [&](const CString& entry) {
            const int number = asset++;
            // The same location and folder rules the plug-in publishes by.
            const std::u16string_view location = ImageLocation(entry.Str());
            if (location.find(u'\0') != std::u16string_view::npos) {
                plan.skipped.push_back(CString(location).ToUtf8() + ": image " + std::to_string(number) +
                                       " of object " + std::to_string(i) +
                                       " holds a NUL character, which no file name can; it was not copied");
                return;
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
                }
                known = pairOf.emplace(location, pair).first;
            }
            if (known->second == kNotCopied)
                return;
            ++plan.pairs[known->second].images;
            plan.copies.push_back(ImageCopy{i, number, known->second});
        });
    }
    return plan;
}

void WarnAboutImages(const ImagePlan& plan, const std::map<QString, std::string>& failures)
{
    // Of several images with one file name, the one copied last stays.
    std::vector<std::size_t> lastTo(plan.targets.size());
    for (std::size_t i = 0; i < plan.copies.size(); ++i)
        lastTo[plan.pairs[plan.copies[i].pair].targetIndex] = i;
    std::vector<std::optional<QString>> canonical(plan.pairs.size());
    const auto canonicalOf = [&](std::size_t pair) -> const QString& {
        if (!canonical[pair])
            canonical[pair] = QFileInfo(plan.pairs[pair].source).canonicalFilePath();
        return *canonical[pair];
    };
    Arrivals arrivals(plan);
    for (std::size_t i = 0; i < plan.copies.size(); ++i) {
        const ImageCopy& copy = plan.copies[i];
        const ImagePair& pair = plan.pairs[copy.pair];
        const std::size_t last = lastTo[pair.targetIndex];
        const std::size_t lastPair = plan.copies[last].pair;
        // The same file listed twice: its last listing decides.
        if (last != i && (lastPair == copy.pair || canonicalOf(lastPair) == canonicalOf(copy.pair)))
            continue;
        const auto what = [&] {
            return pair.source.toStdString() + ": image " + std::to_string(copy.asset) + " of object " +
                   std::to_string(copy.object);
        };
        if (last != i && arrivals.Arrived(lastPair, false)) {
            Warn(what() + " was replaced at " + pair.target.toStdString() + " by " +
                 plan.pairs[lastPair].source.toStdString() + " (same file name)");
            continue;
        }
        if (arrivals.Arrived(copy.pair, true))
            continue;
        const QFileInfo source(pair.source);
        const auto failure = failures.find(pair.target);
        const std::string reason =
            !source.exists()   ? "no such file"
            : !source.isFile() ? "not a file"
                               : CopyFailureReason(pair.source, pair.target,
                                                   failure != failures.end() ? failure->second : std::string());
        Warn(what() + " did not arrive at " + pair.target.toStdString() + " (" + reason + ")");
    }
}

// The scripts the head texts load from the page's folder, each with what
// was at its place before publishing.
struct ScriptFile {
    QString path;
    FileStamp before;
};

std::vector<ScriptFile> PageScripts(const std::vector<std::string>& heads, const QString& outDir)
{
    static const QRegularExpression source(QStringLiteral("src=\"([^\"]+)\""));
    std::vector<ScriptFile> scripts;
    for (const std::string& head : heads) {
        auto matches = source.globalMatch(QString::fromStdString(head));
        while (matches.hasNext()) {
            const QString address = matches.next().captured(1);
            if (address.contains(u"://") || address.startsWith(u'/'))
                continue;
            const QString path = QDir::cleanPath(QDir(outDir).filePath(address));
            scripts.push_back(ScriptFile{path, Stamp(path)});
        }
    }
    return scripts;
}

// Scripts the page loads that this publish did not write: missing, or an
// old file (or a link) left in place because writing the new one failed.
void WarnAboutScripts(const std::vector<ScriptFile>& scripts, const std::map<QString, std::string>& failures)
{
    for (const ScriptFile& script : scripts) {
        const QFileInfo info(script.path);
        if (!info.isSymLink() && info.isFile() && Changed(script.before, Stamp(script.path)))
            continue;
        const auto failure = failures.find(script.path);
        const std::string reason = failure != failures.end() ? " (" + failure->second + ")" : "";
        Warn(script.path.toStdString() + ": the page loads this script, but it was not written" + reason);
    }
}

// What this publish wrote: jQuery, the scripts the page loads, the images
// that are at their place.
std::set<QString> WrittenFiles(const std::vector<std::string>& heads, const ImagePlan& plan,
                               const QString& outDir)
{
    static const QRegularExpression source(QStringLiteral("src=\"([^\"]+)\""));
    std::set<QString> files;
    files.insert(QDir::cleanPath(QDir(outDir).filePath(CString(kJQueryName).ToQString())));
    for (const std::string& head : heads) {
        auto matches = source.globalMatch(QString::fromStdString(head));
        while (matches.hasNext()) {
            const QString address = matches.next().captured(1);
            const QString path = QDir::cleanPath(QDir(outDir).filePath(address));
            if (!address.contains(u"://") && !address.startsWith(u'/') && QFileInfo(path).isFile())
                files.insert(path);
        }
    }
    for (const QString& target : plan.targets)
        if (QFileInfo(target).isFile())
            files.insert(target);
    return files;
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

PageTexts CollectPageTexts(std::vector<PageObject>& objects)
{
    PageTexts texts;
    for (PageObject& page : objects) {
        CCorvaneExtension& object = *page.object;
        const std::string head = ReplaceElementId(object.GetHeaderHtml().ToUtf8(), page.id);
        if (std::find(texts.heads.begin(), texts.heads.end(), head) == texts.heads.end())
            texts.heads.push_back(head);
        Append(texts.styles, ReplaceElementId(object.GetCSS().ToUtf8(), page.id));
        texts.bodies.push_back("<div style=\"" + BoxStyle(page.rect) + "\">\r\n");
        texts.markups.push_back(texts.bodies.size());
        texts.bodies.emplace_back();
        Append(texts.bodies.back(), ReplaceElementId(object.GetHtml(u"").ToUtf8(), page.id));
        texts.bodies.push_back("</div>\r\n");
        Append(texts.ready, ReplaceElementId(object.GetDocumentReadyScript().ToUtf8(), page.id));
        object.IncludeResource(texts.resources);
    }
    return texts;
}

// Puts the resources the objects asked for beside the page; returns their
// script elements. Only jQuery is a resource this host has.
std::string SupplyResources(const CStringArray& resources, const QString& outDir)
{
    std::string includes;
    for (const CString& name : resources) {
        if (name != kJQueryName) {
            Warn(name.ToUtf8() + ": the plug-in asks for a resource this host does not have");
            continue;
        }
        WriteFileAtomically(QDir(outDir).filePath(name.ToQString()),
                            QByteArray(reinterpret_cast<const char*>(embedded_driver::jquery_js),
                                       qsizetype(embedded_driver::jquery_js_size)));
        includes += "<script type=\"text/javascript\" src=\"" + name.ToUtf8() + "\"></script>\r\n";
    }
    return includes;
}

// The whole HTML5 page; its line ends are those of the generated texts.
// Built in place, each piece appended once. The objects are the page's
// main content.
QByteArray PageDocument(const PageTexts& texts, const std::string& includes, const PublishOptions& options,
                        const PageArea& area)
{
    std::string head = "<!DOCTYPE html>\r\n<html lang=\"" + options.lang.toStdString() +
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
    const std::string areaStyle = PageAreaStyle(options.fit, area);
    const std::string areaStart = PageAreaStart(options.fit);
    const std::string areaEnd = PageAreaEnd(options.fit, area);
    const std::string heading =
        options.heading.isEmpty() ? std::string() : "<h1>" + options.heading.toHtmlEscaped().toStdString() + "</h1>\r\n";
    // The page area's style takes the body's margin away: the heading keeps
    // its own distance from the window's edge.
    const std::string_view headingStyle =
        options.heading.isEmpty() ? std::string_view() : "main > h1\r\n{\r\n   margin: 0.67em 20px;\r\n}\r\n";
    std::vector<std::string_view> pieces = {head, "<style type=\"text/css\">\r\n", areaStyle, headingStyle, texts.styles,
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
    qsizetype size = 0;
    for (const std::string_view piece : pieces)
        size += qsizetype(piece.size());
    QByteArray page;
    page.reserve(size);
    for (const std::string_view piece : pieces)
        page.append(piece.data(), qsizetype(piece.size()));
    return page;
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
        PageObject page{LoadRecordIntoNewObject(plugin, entry.record, ObjectWhere(projectPath, i)), entry.rect,
                        ElementId(i)};
        page.object->Move(entry.rect);
        ApplyFolders(*page.object, options.context);
        page.object->SetID(entry.id);
        objects.push_back(std::move(page));
    }

    CreateOutputFolder(options.outDir);
    const QString outDir = QDir(options.outDir).absolutePath();
    const QString manifestPath = ManifestPath(outDir, pageName);
    const std::set<QString> previousFiles = options.clean ? ReadManifest(manifestPath) : std::set<QString>();
    // The plan reads only the records: it is made while the objects write
    // their page texts.
    std::future<ImagePlan> planned = std::async(std::launch::async, [&] { return PlannedCopies(project, options); });
    const PageTexts texts = CollectPageTexts(objects);
    const std::string includes = SupplyResources(texts.resources, outDir);

    ImagePlan plan = planned.get();
    for (const std::string& skipped : plan.skipped)
        Warn(skipped);
    ImagePlaceCheck places(outDir, PublishRoot(options), folders, objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i)
        places.CheckObject(i, texts.bodies[texts.markups[i]], project.objects[i].record);
    for (const QString& target : plan.targets)
        plan.before.push_back(Stamp(target));
    const std::vector<ScriptFile> scripts = PageScripts(texts.heads, outDir);
    TakeFileFailures();  // only the plug-in's failures from here on
    CopyFilesWithProgress(objects, HostFolder(outDir), plan);
    const std::map<QString, std::string> failures = FailureReasons();
    WarnAboutImages(plan, failures);
    WarnAboutScripts(scripts, failures);

    std::vector<RECT> rects;
    for (const PageObject& page : objects)
        rects.push_back(page.rect);
    const QByteArray page = PageDocument(texts, includes, options, AreaOf(rects));
    const QString pagePath = QDir(outDir).filePath(pageName);
    WriteFileAtomically(pagePath, page);

    std::set<QString> written = WrittenFiles(texts.heads, plan, outDir);
    written.insert(pagePath);
    if (options.clean)
        RemoveStaleFiles(outDir, PublishRoot(options), previousFiles, written);
    WriteManifest(manifestPath, outDir, written);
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
    options.lang = PageLanguage(invocation);
    options.context = ReadHostContext(invocation);
    const QString page = PublishProject(plugin, project, projectPath, options);
    WriteStandardOutput(page.toStdString() + "\n");
    return 0;
}
