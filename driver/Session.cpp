/*
 * Carries objects between project files and the plug-in. Loading reads the project, picks an entry
 * and lets a new object load its record through Serialize; saving runs Serialize the other way and
 * puts the bytes into an entry of the project. Failures that concern one object are reported as
 * DriverError with the path and the object's index.
 */
#include "driver/Session.h"

#include "driver/DriverError.h"
#include "driver/FileIo.h"
#include "driver/ProjectLock.h"
#include "driver/RecordCodec.h"
#include "platform/CArchive.h"

#include <QFileInfo>

Plugin OpenPlugin(const Invocation& invocation)
{
    const std::optional<std::string> path = invocation.Value(kPluginOption.name);
    return Plugin(path ? QString::fromStdString(*path) : Plugin::DefaultPath());
}

std::size_t ChosenObjectIndex(const Invocation& invocation)
{
    const std::optional<std::string> text = invocation.Value("--object");
    return text ? std::size_t(ParseNumber(*text, "--object", 0, 1 << 30)) : 0;
}

std::string ObjectWhere(const QString& path, std::size_t index)
{
    return DisplayPath(path) + ": object " + std::to_string(index);
}

// The record is taken by value because the archive reads from a mutable buffer; the caller's copy
// stays as it was.
ExtensionObject LoadRecordIntoNewObject(const Plugin& plugin, std::vector<std::uint8_t> record,
                                        const std::string& where)
{
    ExtensionObject object = plugin.CreateObject();
    CArchive ar(record, CArchive::load);
    try {
        object->Serialize(ar);
    } catch (const CArchiveException& error) {
        // Kept apart from the next handler so that the message tells a damaged record from any
        // other failure inside Serialize.
        throw DriverError(where + ": damaged record: " + error.what());
    } catch (const std::exception& error) {
        throw DriverError(where + ": cannot load the record: " + error.what());
    }
    if (ar.BytesLeft())
        throw DriverError(where + ": damaged record: " + std::to_string(ar.BytesLeft()) +
                          " unexpected bytes after its end");
    return object;
}

std::vector<std::uint8_t> StoreRecord(CCorvaneExtension& object)
{
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    object.Serialize(ar);
    return bytes;
}

ProjectObject MakeProjectObject(CCorvaneExtension& object, const RECT& rect)
{
    ProjectObject entry;
    entry.rect = rect;
    entry.record = StoreRecord(object);
    // Only the id is read here: decoding the whole record would take many
    // times its size in memory.
    try {
        // The id comes from the bytes just stored, so the entry's id and its record cannot differ.
        entry.id = DecodeRecordId(entry.record);
    } catch (const RecordError& error) {
        throw DriverError(std::string("the plug-in stored a record the driver cannot read: ") + error.what());
    }
    return entry;
}

OpenedObject OpenProjectObject(const Plugin& plugin, const Invocation& invocation, const QString& path)
{
    Project project = ReadProjectFile(path);
    const std::size_t index = ChosenObjectIndex(invocation);
    // Indexes start at 0, so --object 2 needs a page with at least three objects.
    if (index >= project.objects.size())
        throw DriverError(DisplayPath(path) + ": no object " + std::to_string(index) + " (the page holds " +
                          std::to_string(project.objects.size()) + ")");
    ExtensionObject object = LoadRecordIntoNewObject(plugin, project.objects[index].record, ObjectWhere(path, index));
    // The rectangle is kept in the project entry, outside the record, so it has to be given to the
    // object separately once it has loaded.
    object->Move(project.objects[index].rect);
    return OpenedObject{std::move(project), index, std::move(object)};
}

void SaveObjectInto(const QString& path, std::size_t index, CCorvaneExtension& object)
{
    // Declared first so that it lives until after the write: the file is read, changed and
    // replaced within the lock's lifetime.
    const ProjectLock lock(path);
    Project project;
    if (QFileInfo::exists(path)) {
        project = ReadProjectFile(path);
        if (index >= project.objects.size())
            throw DriverError(DisplayPath(path) + ": no object " + std::to_string(index) + " (the page holds " +
                              std::to_string(project.objects.size()) + ")");
        // The project has just been read again, so the other entries are written back as the file
        // holds them now, and only this one is replaced.
        project.objects[index] = MakeProjectObject(object, project.objects[index].rect);
    } else {
        if (index != 0)
            throw DriverError(DisplayPath(path) + ": no such project, so there is no object " +
                              std::to_string(index) + " to replace");
        project.objects.push_back(MakeProjectObject(object, kNewObjectRect));
    }
    WriteProjectFile(path, project);
}

HostContext ReadHostContext(const Invocation& invocation)
{
    HostContext context;
    context.publishFolders = invocation.Values("--folder");
    // A missing --shared or --root becomes an empty text, the same as an empty value. The id below
    // is passed on as an optional, so there a missing option can still be told from an empty one.
    context.sharedFolder = invocation.Value("--shared").value_or(std::string());
    context.rootFolder = QString::fromStdString(invocation.Value("--root").value_or(std::string()));
    context.elementId = invocation.Value("--id");
    return context;
}
