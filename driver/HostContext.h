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
#include <string_view>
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

// The publish folder list as the host hands it to an object.
CStringArray PublishFolderList(const HostContext& context);

// Gives the object the folder settings of context (the root made absolute
// and ending in "/").
void ApplyFolders(CCorvaneExtension& object, const HostContext& context);

// text with every "$ID$" replaced by id.
std::string ReplaceElementId(std::string text, const std::string& id);

// The UTF-8 form of text (as CString::ToUtf8 gives it) with every "$ID$"
// replaced by id, made in one pass into one buffer: a page text of a
// hundred megabytes is not converted and then copied again. The buffer has
// room for two more bytes, the line end a page adds after a text without one.
std::string Utf8WithElementId(const CString& text, std::string_view id);
