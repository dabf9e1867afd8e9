// The steps most commands share: loading the plug-in, opening the chosen
// object of a project through Serialize, storing an object's record, and
// reading the host context options.
#pragma once

#include "driver/CommandLine.h"
#include "driver/HostContext.h"
#include "driver/Plugin.h"
#include "driver/ProjectFile.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// Where a new object goes on a page that has no other.
inline constexpr RECT kNewObjectRect{0, 0, 640, 400};

// The --plugin library, or the one next to the driver.
Plugin OpenPlugin(const Invocation& invocation);

// --object N, default 0.
std::size_t ChosenObjectIndex(const Invocation& invocation);

// A new object that has loaded record through Serialize. A damaged record,
// or bytes left over after it, throws DriverError beginning with where.
ExtensionObject LoadRecordIntoNewObject(const Plugin& plugin, std::vector<std::uint8_t> record,
                                        const std::string& where);

// What Serialize stores for object.
std::vector<std::uint8_t> StoreRecord(CCorvaneExtension& object);

// The project entry for object: its stored record, and the id it holds.
ProjectObject MakeProjectObject(CCorvaneExtension& object, const RECT& rect);

struct OpenedObject {
    Project project;
    std::size_t index;
    ExtensionObject object;
};

// Reads the project at path and loads its object --object N, placed at its
// rectangle (Move) as the host does after loading a page.
OpenedObject OpenProjectObject(const Plugin& plugin, const Invocation& invocation, const QString& path);

// Stores object's record back into the project's entry index (keeping its
// rectangle) and replaces the project file, or creates the file with that
// one object when it does not exist (index must then be 0).
void SaveObjectInto(const QString& path, std::size_t index, CCorvaneExtension& object);

// --folder, --shared, --root and --id.
HostContext ReadHostContext(const Invocation& invocation);

// "p.qtn: object 2", for messages about one object.
std::string ObjectWhere(const QString& path, std::size_t index);
