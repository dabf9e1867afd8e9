// What the host hands an object besides its record (publish folder list,
// publish root, shared folder, id, rectangle), and the host's own part of
// placing page texts: replacing $ID$ by the element id.
#pragma once

#include "platform/CString.h"
#include "platform/CStringArray.h"
#include "platform/PlatformApi.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

class CCorvaneExtension;

struct HostContext {
    std::vector<std::string> publishFolders;  // "EXT|SUB" entries, in order
    std::string sharedFolder;                 // address prefix from the page to the publish root
    QString rootFolder;                       // publish root for images; empty: the page's folder
    std::optional<std::string> elementId;     // replaces $ID$ when set
};

// A folder path as this platform's host passes it: absolute, ending in "/".
CString HostFolder(const QString& folder);

// Gives the object the folder settings of context (the root made absolute
// and ending in "/").
void ApplyFolders(CCorvaneExtension& object, const HostContext& context);

// text with every "$ID$" replaced by id.
std::string ReplaceElementId(std::string text, const std::string& id);

// The sub-folder that the publish folder list gives for the extension of
// path's file name ("" when none), by the rule the plug-in follows too:
// extension compared without case, the last matching entry wins.
std::string PublishSubFolder(const std::vector<std::string>& folders, const QString& path);

// The location of an image entry: its text before the first "|".
QString EntryLocation(const QString& entry);
// True for a location that is a web address ("http://" or "https://" in
// any letter case), which publishing leaves where it is.
bool IsWebLocation(const QString& location);
// The file name part of a path: after the last "/" or "\".
QString FileNamePart(const QString& path);
