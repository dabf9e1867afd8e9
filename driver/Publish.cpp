#include "driver/Publish.h"

#include "driver/CommandLine.h"
#include "driver/DriverError.h"
#include "driver/FileIo.h"
#include "driver/MessageLine.h"
#include "driver/Session.h"
#include "generate/ImageLocation.h"
#include "generate/PublishFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <future>
#include <map>
#include <thread>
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
    QString source;
    QString target;
};

// What a target was before publishing, to tell a fresh copy from an old file.
struct FileStamp {
    bool exists = false;
    std::filesystem::file_time_type written;
};

std::filesystem::path FsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

FileStamp Stamp(const QString& path)
{
    std::error_code error;
    FileStamp stamp;
    stamp.written = std::filesystem::last_write_time(FsPath(path), error);
    stamp.exists = !error;
    return stamp;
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
bool Arrived(const ImageCopy& copy, const FileStamp& before, bool thorough)
{
    const QFileInfo target(copy.target);
    const QFileInfo source(copy.source);
    if (!target.isFile() || !source.isFile() || target.size() != source.size())
        return false;
    std::error_code error;
    if (std::filesystem::equivalent(FsPath(copy.source), FsPath(copy.target), error))
        return true;
    const FileStamp after = Stamp(copy.target);
    if (!before.exists || after.written != before.written)
        return true;
    return thorough && SameContent(copy.source, copy.target);
}

void Warn(const std::string& line)
{
    std::fprintf(stderr, "quiltane: warning: %s\n", OneLine(line).c_str());
}

void Append(std::string& page, const std::string& text)
{
    page += text;
    if (!text.empty() && !text.ends_with('\n'))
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
void CopyFilesWithProgress(std::vector<PageObject>& objects, const CString& publishFolder,
                           const std::vector<ImageCopy>& copies, const std::vector<FileStamp>& before)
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
        if (copies.empty() || now - (shown ? lastShown : start) < wait)
            continue;
        std::size_t arrived = 0;
        for (std::size_t i = 0; i < copies.size(); ++i)
            arrived += Arrived(copies[i], before[i], false) ? 1 : 0;
        std::fprintf(stderr, terminal ? "\rquiltane: copying images: %zu of %zu"
                                      : "quiltane: copying images: %zu of %zu\n",
                     arrived, copies.size());
        std::fflush(stderr);
        shown = true;
        lastShown = now;
    }
    worker.join();
    if (shown && terminal)
        std::fprintf(stderr, "\n");
    done.get();  // passes on anything the worker threw
}

// Every image CopyFiles should copy: the assets that are files, in asset order.
std::vector<ImageCopy> PlannedCopies(std::vector<PageObject>& objects, const PublishOptions& options)
{
    const QString root = (options.context.rootFolder.isEmpty() ? HostFolder(options.outDir)
                                                               : HostFolder(options.context.rootFolder))
                             .ToQString();
    CStringArray folders = PublishFolderList(options.context);
    std::vector<ImageCopy> copies;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        CCorvaneExtension& object = *objects[i].object;
        const int count = object.GetAssetCount();
        for (int asset = 0; asset < count; ++asset) {
            // The same location and folder rules the plug-in publishes by.
            const CString entry = object.GetAssetFileName(asset);
            const std::u16string_view location = ImageLocation(entry.Str());
            if (IsWebAddress(location))
                continue;
            const CString sub = PublishSubFolder(folders, location);
            const QString folder = sub.IsEmpty() ? root : root + sub.ToQString() + u'/';
            const QString source = CString(location).ToQString();
            copies.push_back(
                ImageCopy{i, asset, source, QDir::cleanPath(folder + CString(BareFileName(location)).ToQString())});
        }
    }
    return copies;
}

void WarnAboutImages(const std::vector<ImageCopy>& copies, const std::vector<FileStamp>& before)
{
    // Of several images with one file name, the one copied last stays.
    std::map<QString, std::size_t> lastTo;
    for (std::size_t i = 0; i < copies.size(); ++i)
        lastTo[copies[i].target] = i;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const ImageCopy& copy = copies[i];
        const std::size_t last = lastTo[copy.target];
        const bool sameSource =
            QFileInfo(copies[last].source).canonicalFilePath() == QFileInfo(copy.source).canonicalFilePath();
        if (last != i && sameSource)
            continue;  // the same file listed twice: its last listing decides
        const std::string what = copy.source.toStdString() + ": image " + std::to_string(copy.asset) +
                                 " of object " + std::to_string(copy.object);
        if (last != i && Arrived(copies[last], before[last], false)) {
            Warn(what + " was replaced at " + copy.target.toStdString() + " by " +
                 copies[last].source.toStdString() + " (same file name)");
            continue;
        }
        if (Arrived(copy, before[i], true))
            continue;
        const QFileInfo source(copy.source);
        const char* reason = !source.exists() ? "no such file" : !source.isFile() ? "not a file" : "copying failed";
        Warn(what + " did not arrive at " + copy.target.toStdString() + " (" + reason + ")");
    }
}

// Scripts the head texts load from the page's folder that are not there.
void WarnAboutScripts(const std::vector<std::string>& heads, const QString& outDir)
{
    static const QRegularExpression source(QStringLiteral("src=\"([^\"]+)\""));
    for (const std::string& head : heads) {
        auto matches = source.globalMatch(QString::fromStdString(head));
        while (matches.hasNext()) {
            const QString address = matches.next().captured(1);
            if (address.contains(u"://") || address.startsWith(u'/'))
                continue;
            const QString path = QDir(outDir).filePath(address);
            if (!QFileInfo(path).isFile())
                Warn(path.toStdString() + ": the page loads this script, but it was not written");
        }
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
    std::string bodies;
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
        texts.bodies += "<div style=\"" + BoxStyle(page.rect) + "\">\r\n";
        Append(texts.bodies, ReplaceElementId(object.GetHtml(u"").ToUtf8(), page.id));
        texts.bodies += "</div>\r\n";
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
std::string PageDocument(const PageTexts& texts, const std::string& includes, const QString& title)
{
    std::string page = "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>" +
                       title.toHtmlEscaped().toStdString() + "</title>\r\n" + includes;
    for (const std::string& head : texts.heads)
        Append(page, head);
    page += "<style type=\"text/css\">\r\n" + texts.styles + "</style>\r\n</head>\r\n<body>\r\n" + texts.bodies;
    // The start-up statements stay as the objects wrote them, in an inert
    // script element, and run on document ready in the page's global scope,
    // so that each `var slideshow<id>` is a page-wide variable.
    page += "<script type=\"text/x-quiltane-startup\" id=\"quiltane-startup\">\r\n" + texts.ready +
            "</script>\r\n<script type=\"text/javascript\">\r\n$(document).ready(function()\r\n{\r\n"
            "   $.globalEval(document.getElementById('quiltane-startup').text);\r\n});\r\n</script>\r\n"
            "</body>\r\n</html>\r\n";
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

    if (!QDir().mkpath(options.outDir))
        throw DriverError(DisplayPath(options.outDir) + ": cannot create the folder");
    const QString outDir = QDir(options.outDir).absolutePath();
    const PageTexts texts = CollectPageTexts(objects);
    const std::string includes = SupplyResources(texts.resources, outDir);

    const std::vector<ImageCopy> copies = PlannedCopies(objects, options);
    std::vector<FileStamp> before;
    for (const ImageCopy& copy : copies)
        before.push_back(Stamp(copy.target));
    CopyFilesWithProgress(objects, HostFolder(outDir), copies, before);
    WarnAboutImages(copies, before);
    WarnAboutScripts(texts.heads, outDir);

    const std::string page = PageDocument(texts, includes, options.title);
    const QString pagePath = QDir(outDir).filePath(pageName);
    WriteFileAtomically(pagePath, QByteArray::fromStdString(page));
    return pagePath;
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
    options.title = QFileInfo(projectPath).completeBaseName();
    options.context = ReadHostContext(invocation);
    const QString page = PublishProject(plugin, project, projectPath, options);
    WriteStandardOutput(page.toStdString() + "\n");
    return 0;
}
