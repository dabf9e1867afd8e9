/*
 * Makes a project in memory from the record of a new object, with its slides replaced by generated
 * ones, then saves it and publishes it. The order matters: pictures are on disk before the record
 * names them, and the record is loaded into a second object before the project is written and
 * published. RunDemo notes the state of the output folder before any of this. If a step throws, it
 * removes what was added and passes the exception on.
 */
#include "driver/Demo.h"

#include "core/LayoutKinds.h"
#include "driver/DriverError.h"
#include "driver/FileIo.h"
#include "driver/RecordCodec.h"
#include "driver/Publish.h"
#include "driver/Session.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <set>

namespace {
// Below the page's heading.
constexpr RECT kDemoRect{20, 80, 920, 640};
constexpr int kPictureWidth = 800;
constexpr int kPictureHeight = 520;
// Small grids keep the grid, columns and rows slides readable.
constexpr int kDemoColumns = 3;
constexpr int kDemoRows = 2;

// kind must lie from 0 to kLayoutKindCount - 1, as it indexes the table directly.
QString DisplayName(int kind)
{
    return QString::fromStdU16String(std::u16string(kLayoutKinds[std::size_t(kind)].displayName));
}

// A colourful gradient with the picture's number and its layout's name.
QByteArray Picture(int number, const QString& caption)
{
    // The pixels start out undefined; the gradient below covers them all.
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    // Steps of 47 degrees keep neighbours apart: picture 7 gets 329, picture 8 gets 376 - 360 =
    // 16. As 47 and 360 share no factor, a hue returns only after 360 pictures.
    const int hue = (number * 47) % 360;
    QLinearGradient gradient(0, 0, kPictureWidth, kPictureHeight);
    gradient.setColorAt(0, QColor::fromHsv(hue, 200, 240));
    gradient.setColorAt(1, QColor::fromHsv((hue + 120) % 360, 230, 120));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(kPictureHeight / 3);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(number));
    font.setPixelSize(kPictureHeight / 12);
    font.setBold(false);
    // The painter holds its own copy of the font, so the changed size counts only once it is set
    // again.
    painter.setFont(font);
    // Raises the lower edge by 520 / 12 = 43 pixels, which keeps the caption off the border.
    painter.drawText(image.rect().adjusted(0, 0, 0, -kPictureHeight / 12), Qt::AlignHCenter | Qt::AlignBottom,
                     caption);
    painter.end();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

// A slide's fields stand in the order of kSlideRecordItems, so the name is turned into a position.
// The caller picks the value's type: std::int64_t for numbers, CString for texts, a vector of
// CString for the images.
void SetField(SlideValues& slide, std::string_view name, RecordField value)
{
    slide.fields[std::size_t(RecordItemIndex(kSlideRecordItems, name))] = std::move(value);
}

// One slide per kind, in kind order, its pictures written into folder.
std::vector<SlideValues> DemoSlides(const QDir& folder)
{
    std::vector<SlideValues> slides;
    // Counts across all slides, while i starts again in each, so no two pictures show the same
    // number.
    int number = 0;
    for (int kind = 0; kind < kLayoutKindCount; ++kind) {
        const QString name = DisplayName(kind);
        // The same columns and rows are stored in the slide below; if they differed, the pictures
        // might not fit the layout.
        const auto capacity = LayoutImageCapacity(kind, kDemoColumns, kDemoRows);
        std::vector<CString> images;
        for (int i = 1; i <= capacity; ++i) {
            // The two-digit kind makes the files sort in kind order: kind 4 named "magazine 3"
            // would give "04-magazine-3-2.jpg" for its second picture.
            const QString file = folder.filePath(QStringLiteral("%1-%2-%3.jpg")
                                                     .arg(kind, 2, 10, QLatin1Char('0'))
                                                     .arg(QString(name).replace(u' ', u'-'))
                                                     .arg(i));
            WriteFileAtomically(file, Picture(++number, name));
            images.push_back(CString::FromQString(file));
        }
        // Fields not set below keep their default values.
        SlideValues slide = DefaultSlideValues();
        SetField(slide, "m_Layout", std::int64_t(kind));
        SetField(slide, "m_Columns", std::int64_t(kDemoColumns));
        SetField(slide, "m_Rows", std::int64_t(kDemoRows));
        SetField(slide, "m_Title", CString::FromQString(name.left(1).toUpper() + name.mid(1)));
        SetField(slide, "m_Description",
                 CString::FromQString(QStringLiteral("Layout %1 of %2: %3, with %4 pictures.")
                                          .arg(kind + 1)
                                          .arg(kLayoutKindCount)
                                          .arg(name)
                                          .arg(capacity)));
        SetField(slide, "m_Url", CString(u"#"));
        SetField(slide, "m_Images", std::move(images));
        slides.push_back(std::move(slide));
    }
    return slides;
}

// What a demo run adds, so that a run that fails can take it away again:
// the folders it had to create, or else the new entries of the output
// folder and of the folders the demo writes into. Files it replaced stay
// replaced; nothing that was there before is removed.
class DemoLeftovers {
public:
    explicit DemoLeftovers(const QString& outDir) : m_outDir(QDir(outDir).absolutePath())
    {
        // The outermost folder that does not exist yet: mkpath creates it
        // and everything below.
        for (QString path = m_outDir; !QFileInfo::exists(path) && !QFileInfo(path).isSymLink();) {
            // Moves outward with each pass. For /a/b/c with only /a present it becomes /a/b/c,
            // then /a/b. A link without a target stops the walk, since it was there before.
            m_createdRoot = path;
            const QString parent = QFileInfo(path).path();
            // The root of the file system is its own parent; without this the loop might not end.
            if (parent == path)
                break;
            path = parent;
        }
        if (!m_createdRoot.isEmpty())
            return;
        for (const QString& folder : Folders())
            for (const QString& name : Entries(folder))
                m_before.insert(folder + u'/' + name);
    }

    void Remove() const
    {
        // Everything below this folder is new, so it can go as a whole.
        if (!m_createdRoot.isEmpty()) {
            QDir(m_createdRoot).removeRecursively();
            return;
        }
        for (const QString& folder : Folders())
            for (const QString& name : Entries(folder)) {
                const QString path = folder + u'/' + name;
                // Both passes build the path in the same way, so equal entries compare equal.
                if (m_before.contains(path))
                    continue;
                const QFileInfo info(path);
                // A link to a folder is removed as a link, leaving the folder it points to alone.
                if (info.isDir() && !info.isSymLink())
                    QDir(path).removeRecursively();
                else
                    QFile::remove(path);
            }
    }

private:
    // The output folder, then the folders inside it that the demo fills.
    std::vector<QString> Folders() const
    {
        // Only direct entries of these folders are compared. "images" and "js" must match the
        // publishFolders set in BuildDemo, or new files there could stay behind.
        return {m_outDir, m_outDir + QStringLiteral("/demo-pictures"), m_outDir + QStringLiteral("/images"),
                m_outDir + QStringLiteral("/js")};
    }

    static QStringList Entries(const QString& folder)
    {
        const QFileInfo info(folder);
        // A linked folder counts as empty, both when noting and when removing, so nothing behind
        // the link is touched.
        if (!info.isDir() || info.isSymLink())
            return {};
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QString m_outDir;
    // Empty when the output folder already existed; only then is m_before filled.
    QString m_createdRoot;
    std::set<QString> m_before;
};

void BuildDemo(const Invocation& invocation, const QString& outDir, const QString& lang)
{
    const QDir pictures(QDir(outDir).absoluteFilePath(QStringLiteral("demo-pictures")));
    // Creates the output folder along the way.
    if (!QDir().mkpath(pictures.path()))
        throw DriverError(DisplayPath(pictures.path()) + ": cannot create the folder");

    // Declared before the objects made from it, and so destroyed after them.
    const Plugin plugin = OpenPlugin(invocation);
    ExtensionObject base = plugin.CreateObject();
    ObjectValues values;
    try {
        // A new object's own record supplies every value except the slides.
        values = DecodeRecord(StoreRecord(*base));
    } catch (const RecordError& error) {
        throw DriverError(DisplayPath(plugin.Path()) + ": the plug-in stored a record the driver cannot read: " +
                          error.what());
    }
    values.slides = DemoSlides(pictures);
    const QString projectPath = QDir(outDir).filePath(QStringLiteral("demo.qtn"));
    ExtensionObject object = LoadRecordIntoNewObject(plugin, EncodeRecord(values), DisplayPath(projectPath));

    Project project;
    project.objects.push_back(MakeProjectObject(*object, kDemoRect));
    WriteProjectFile(projectPath, project);

    PublishOptions options;
    options.outDir = outDir;
    options.title = QStringLiteral("Quiltane demo");
    options.heading = options.title;
    options.description =
        QStringLiteral("A Quiltane slideshow with one slide for each of its %1 layouts.").arg(kLayoutKindCount);
    // Drawn in the page itself, so that the browser asks the server for no icon.
    options.icon = QStringLiteral(
        "data:image/svg+xml,%3Csvg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'%3E"
        "%3Crect width='7' height='7' fill='%23d02020'/%3E%3Crect x='9' width='7' height='7' fill='%2320a040'/%3E"
        "%3Crect y='9' width='7' height='7' fill='%232040d0'/%3E%3Crect x='9' y='9' width='7' height='7' fill='%23f08010'/%3E"
        "%3C/svg%3E");
    options.lang = lang;
    // Pictures go to "images" and scripts to "js", in the form that --folder takes.
    options.context.publishFolders = {"jpg|images", "js|js"};
    const QString page = PublishProject(plugin, project, projectPath, options);
    // Printed last, so a failed run prints no path.
    WriteStandardOutput(page.toStdString() + "\n");
}
}

int RunDemo(const Invocation& invocation)
{
    const QString outDir = QString::fromStdString(invocation.arguments.at(0));
    const QString lang = PageLanguage(invocation);
    // Must be made before BuildDemo runs, or the demo's own files would count as already there.
    const DemoLeftovers leftovers(outDir);
    try {
        BuildDemo(invocation, outDir, lang);
    } catch (...) {
        // Rethrowing keeps the exception's type, from which RunDriver chooses the exit status.
        leftovers.Remove();
        throw;
    }
    return 0;
}
