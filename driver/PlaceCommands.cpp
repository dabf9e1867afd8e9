/*
 * Lists a project's objects and changes the size or place of one. Listing loads each stored record
 * into a new object to count its slides; placing works out a new rectangle, moves the opened
 * object there and writes its entry back. Only placing rewrites the project, so only it takes the
 * project lock.
 */
#include "driver/PlaceCommands.h"

#include "driver/CommandLine.h"
#include "driver/DriverError.h"
#include "driver/FileIo.h"
#include "driver/Placement.h"
#include "driver/ProjectLock.h"
#include "driver/Session.h"
#include "driver/SlideFields.h"

int RunObjects(const Invocation& invocation)
{
    const QString path = QString::fromStdString(invocation.arguments.at(0));
    const Project project = ReadProjectFile(path);
    const Plugin plugin = OpenPlugin(invocation);
    std::string out;
    for (std::size_t i = 0; i < project.objects.size(); ++i) {
        const ProjectObject& entry = project.objects[i];
        const std::string where = ObjectWhere(path, i);
        ExtensionObject object = LoadRecordIntoNewObject(plugin, entry.record, where);
        const std::size_t slides = ValuesOf(*object, where).slides.size();
        out += std::to_string(i) + "\tid " + std::to_string(entry.id) + "\t" + RectText(entry.rect) + "\t" +
               std::to_string(slides) + (slides == 1 ? " slide\n" : " slides\n");
    }
    // Written after the loop, so a record that throws while loading ends the command without a
    // partial list.
    WriteStandardOutput(out);
    return 0;
}

int RunPlace(const Invocation& invocation)
{
    if (!invocation.Has("--size") && !invocation.Has("--at"))
        throw UsageError("place: give --size WxH, --at X,Y or both");
    const QString path = QString::fromStdString(invocation.arguments.at(0));
    const Plugin plugin = OpenPlugin(invocation);
    // Taken before the project is read and held until return: two commands starting from the same
    // state would otherwise each write it back, and the later would drop the earlier change.
    const ProjectLock lock(path);
    OpenedObject opened = OpenProjectObject(plugin, invocation, path);
    // A reference into opened.project, so assigning to it changes what WriteProjectFile stores.
    ProjectObject& entry = opened.project.objects[opened.index];
    const RECT rect = PlacedRect(invocation, entry.rect, *opened.object);
    // The host moves the object and then stores it, as after a drag in its design view.
    opened.object->Move(rect);
    entry = MakeProjectObject(*opened.object, rect);
    WriteProjectFile(path, opened.project);
    return 0;
}
