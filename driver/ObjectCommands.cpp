/*
 * Carries out the commands that act on the plug-in itself or on one object of a project. Each
 * opens the plug-in, takes an object that is either new or loaded from a project file, and turns
 * it into text, a picture, a record or a changed project. The commands that write the project here
 * take its lock first and hold it until the file is written; import and load-record pass their
 * object to SaveObjectInto instead. Failures leave as exceptions, so a return from any of these
 * functions means status 0.
 */
#include "driver/ObjectCommands.h"

#include "driver/DriverError.h"
#include "driver/FileIo.h"
#include "driver/ImagePaths.h"
#include "driver/ObjectJson.h"
#include "driver/Placement.h"
#include "driver/ProjectLock.h"
#include "driver/SameFile.h"
#include "driver/Session.h"
#include "driver/SlideFields.h"
#include "driver/ValueCheck.h"
#include "driver/Warning.h"
#include "platform/Resources.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {
// A missing argument makes at() throw std::out_of_range instead of reading past the end.
QString Argument(const Invocation& invocation, std::size_t index)
{
    return QString::fromStdString(invocation.arguments.at(index));
}

std::vector<std::uint8_t> FromBytes(const QByteArray& bytes)
{
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// Encodes in memory first, so a picture that is null or cannot be encoded throws before the target
// path is touched.
void WritePng(const QString& path, const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG"))
        throw DriverError(DisplayPath(path) + ": cannot encode the picture as PNG");
    WriteFileAtomically(path, png);
}

}

int RunInfo(const Invocation& invocation)
{
    // Locals are destroyed in reverse order, so the object goes before the plug-in that made it;
    // keep the two declarations in this order, here and in the other commands.
    const Plugin plugin = OpenPlugin(invocation);
    ExtensionObject object = plugin.CreateObject();
    int width = 0;
    int height = 0;
    object->GetMinimumSize(width, height);
    WriteStandardOutput("caption: " + plugin.ToolbarText() + "\ndescription: " + plugin.Description() +
                        "\nversion: " + std::to_string(object->GetVersion()) +
                        "\ndisplay mode: " + std::to_string(object->GetDisplayMode()) +
                        "\nminimum size: " + std::to_string(width) + "x" + std::to_string(height) + "\n");
    return 0;
}

int RunToolbarBitmap(const Invocation& invocation)
{
    const Plugin plugin = OpenPlugin(invocation);
    const HBITMAP bitmap = plugin.ToolbarBitmap();
    if (!bitmap)
        throw DriverError(DisplayPath(plugin.Path()) + ": the plug-in has no toolbar bitmap");
    const QImage image = BitmapImage(bitmap);
    // The handle is this function's to delete. The picture is written only afterwards, so image
    // must not depend on the handle's pixels.
    DeleteObject(bitmap);
    WritePng(Argument(invocation, 0), image);
    return 0;
}

int RunNew(const Invocation& invocation)
{
    const QString path = Argument(invocation, 0);
    // Taken before the existence test, so that the test and the write below fall under one lock.
    const ProjectLock lock(path);
    if (QFileInfo::exists(path) && !invocation.Has("--force"))
        throw DriverError(DisplayPath(path) + ": already exists (--force replaces it)");
    const Plugin plugin = OpenPlugin(invocation);
    ExtensionObject object = plugin.CreateObject();
    Project project;
    const RECT rect = PlacedRect(invocation, kNewObjectRect, *object);
    // The object and its project entry get the same rectangle, so the two agree from the start.
    object->Move(rect);
    project.objects.push_back(MakeProjectObject(*object, rect));
    WriteProjectFile(path, project);
    return 0;
}

int RunAdd(const Invocation& invocation)
{
    const QString path = Argument(invocation, 0);
    // Held over reading, changing and writing, since the whole project is written back and a
    // change made in between would be lost.
    const ProjectLock lock(path);
    Project project = ReadProjectFile(path);
    const Plugin plugin = OpenPlugin(invocation);
    ExtensionObject object = plugin.CreateObject();
    // Below the lowest object, so that objects on the page do not overlap;
    // worked out in 64 bits, as a stored bottom edge may be anywhere.
    RECT rect = kNewObjectRect;
    // The search starts at the default top, so an empty project, or one whose objects all end well
    // above it, uses the default place. A lowest bottom edge of 500 gives a top of 520 if the
    // default top is not lower on the page. The 64-bit gap widens each sum: a bottom of 2147483640
    // gives 2147483660 rather than overflowing. The height stays that of kNewObjectRect.
    if (!invocation.Has("--at")) {
        const std::int64_t gap = 20;
        std::int64_t top = kNewObjectRect.top;
        for (const ProjectObject& other : project.objects)
            top = std::max(top, other.rect.bottom + gap);
        rect = NarrowedRect(kNewObjectRect.left, top, kNewObjectRect.right,
                            top + (kNewObjectRect.bottom - kNewObjectRect.top),
                            DisplayPath(path) + ": no room below the lowest object (--at X,Y places the new one)");
    }
    rect = PlacedRect(invocation, rect, *object);
    object->Move(rect);
    project.objects.push_back(MakeProjectObject(*object, rect));
    WriteProjectFile(path, project);
    // Prints the new object's index, counted from 0: with two objects already there it is 2.
    WriteStandardOutput(std::to_string(project.objects.size() - 1) + "\n");
    return 0;
}

int RunExport(const Invocation& invocation)
{
    const Plugin plugin = OpenPlugin(invocation);
    const QString path = Argument(invocation, 0);
    const std::optional<std::string> out = invocation.Value("-o");
    // Checked before the project is opened, so that a refused output path costs no work and
    // changes nothing.
    if (out)
        RefuseOutputOverInput(QString::fromStdString(*out), path);
    ObjectValues values;
    {
        // The project and the object are let go before the JSON is made.
        OpenedObject opened = OpenProjectObject(plugin, invocation, path);
        try {
            values = DecodeRecord(StoreRecord(*opened.object));
        } catch (const RecordError& error) {
            throw DriverError(ObjectWhere(path, opened.index) +
                              ": the plug-in stored a record the driver cannot read: " + error.what());
        }
    }
    const std::string json = ObjectToJson(values);
    // The text now holds all that is needed, so the decoded values are dropped before the output
    // is written.
    values = {};
    if (out)
        WriteFileAtomically(QString::fromStdString(*out), json);
    else
        WriteStandardOutput(json);
    return 0;
}

int RunImport(const Invocation& invocation)
{
    const QString jsonPath = Argument(invocation, 0);
    const QString projectPath = Argument(invocation, 1);
    const QByteArray json = ReadWholeFile(jsonPath, kJsonFileLimit);
    const Plugin plugin = OpenPlugin(invocation);

    // A new object's record is the base, so that every key left out keeps
    // the value a new object has.
    ExtensionObject base = plugin.CreateObject();
    ObjectValues values;
    // One try block covers two sources of failure, and the exception type decides which file is
    // blamed: RecordError names the plug-in, JsonInputError names the JSON file.
    try {
        values = DecodeRecord(StoreRecord(*base));
        ApplyJson(json, values);
    } catch (const RecordError& error) {
        throw DriverError(DisplayPath(plugin.Path()) + ": the plug-in stored a record the driver cannot read: " +
                          error.what());
    } catch (const JsonInputError& error) {
        throw DriverError(DisplayPath(jsonPath) + ": " + error.what());
    }
    // Relative image paths are the JSON file's, wherever the command runs.
    const QString jsonFolder = QFileInfo(jsonPath).absolutePath();
    // Runs after the overlay and over all slides in values, so it also covers slides that came
    // from the base record when the JSON has no m_Slides.
    for (SlideValues& slide : values.slides)
        for (CString& image : SlideImages(slide))
            image = ResolvedImageEntry(image, jsonFolder);
    // These values only cause warnings; the import goes on and stores them.
    for (const std::string& line : UnusableValues(values))
        Warn(DisplayPath(jsonPath) + ": " + line);
    // The values pass through a new object of the plug-in, so what is saved is what the plug-in
    // made of the record, not the JSON's values directly.
    ExtensionObject object = LoadRecordIntoNewObject(plugin, EncodeRecord(values), DisplayPath(jsonPath));
    SaveObjectInto(projectPath, ChosenObjectIndex(invocation), *object);
    return 0;
}

int RunRecord(const Invocation& invocation)
{
    const Plugin plugin = OpenPlugin(invocation);
    OpenedObject opened = OpenProjectObject(plugin, invocation, Argument(invocation, 0));
    const std::vector<std::uint8_t> record = StoreRecord(*opened.object);
    // The size is passed explicitly because a record is binary: a zero byte inside it must not end
    // the output.
    WriteStandardOutput(std::string_view(reinterpret_cast<const char*>(record.data()), record.size()));
    return 0;
}

int RunLoadRecord(const Invocation& invocation)
{
    const QString recordPath = Argument(invocation, 0);
    std::vector<std::uint8_t> record = FromBytes(ReadWholeFile(recordPath, kProjectFileLimit));
    const Plugin plugin = OpenPlugin(invocation);
    // The file's bytes are not copied into the project as they are; the plug-in has to load them
    // into an object first, and that object is saved.
    ExtensionObject object = LoadRecordIntoNewObject(plugin, std::move(record), DisplayPath(recordPath));
    SaveObjectInto(Argument(invocation, 1), ChosenObjectIndex(invocation), *object);
    return 0;
}

int RunAssets(const Invocation& invocation)
{
    const Plugin plugin = OpenPlugin(invocation);
    OpenedObject opened = OpenProjectObject(plugin, invocation, Argument(invocation, 0));
    std::string out;
    const int count = opened.object->GetAssetCount();
    for (int i = 0; i < count; ++i)
        out += std::to_string(i) + "\t" + opened.object->GetAssetFileName(i).ToUtf8() + "\n";
    WriteStandardOutput(out);
    return 0;
}

int RunSetAsset(const Invocation& invocation)
{
    const QString path = Argument(invocation, 0);
    const Plugin plugin = OpenPlugin(invocation);
    const ProjectLock lock(path);
    OpenedObject opened = OpenProjectObject(plugin, invocation, path);
    const int count = opened.object->GetAssetCount();
    // The upper limit keeps the later cast to int exact. The object's own count is tested
    // separately: with 3 assets, index 2 passes and 3 is refused.
    const long long index = ParseNumber(invocation.arguments.at(1), "asset index", 0, std::numeric_limits<std::int32_t>::max());
    if (index >= count)
        throw DriverError(ObjectWhere(path, opened.index) + ": no asset " + std::to_string(index) + " (it has " +
                          std::to_string(count) + ")");
    opened.object->SetAssetFileName(int(index), CString::FromUtf8(invocation.arguments.at(2)));
    // Rebuilds the entry from the changed object but keeps the stored rectangle, as a new asset
    // name does not move the object.
    opened.project.objects[opened.index] = MakeProjectObject(*opened.object, opened.project.objects[opened.index].rect);
    WriteProjectFile(path, opened.project);
    return 0;
}

int RunDraw(const Invocation& invocation)
{
    const std::optional<std::string> size = invocation.Value("--size");
    if (!size)
        throw UsageError("draw: --size WxH is required");
    // The least value is 1 for the size but 0 for the position, so a picture cannot be empty,
    // while an object may sit in the corner.
    const auto [width, height] = ParseNumberPair(*size, "--size", 'x', 1);
    const auto [x, y] = ParseNumberPair(invocation.Value("--at").value_or("0,0"), "--at", ',', 0);
    RefuseOutputOverInput(Argument(invocation, 1), Argument(invocation, 0));

    const Plugin plugin = OpenPlugin(invocation);
    OpenedObject opened = OpenProjectObject(plugin, invocation, Argument(invocation, 0));
    // The picture reaches from the page's origin to the object's far corner: 300x200 at 10,20
    // gives the rectangle 10,20 to 310,220 and a picture of 310x220.
    const RECT rect{x, y, x + width, y + height};
    opened.object->Move(rect);

    // The design view around the object is white; the object paints its rectangle.
    QImage image(x + width, y + height, QImage::Format_RGB32);
    // QImage reports a failed allocation by being null, not by throwing.
    if (image.isNull())
        throw DriverError(DisplayPath(Argument(invocation, 1)) +
                          ": not enough memory for a picture of " + std::to_string(x + width) + "x" +
                          std::to_string(y + height));
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is encoded; a QImage should not be saved
        // while a painter is still active on it.
        QPainter painter(&image);
        opened.object->Draw(&painter, rect);
    }
    WritePng(Argument(invocation, 1), image);
    return 0;
}
