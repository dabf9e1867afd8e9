// What the host application tells its plug-ins about itself, as the class
// library's application object does: the names under which its per-user
// settings are kept, and its per-user profile of named sections and values.
//
// The host sets the names once at start-up, before it calls any plug-in;
// plug-ins read them on the user-interface thread. Texts are returned by
// value.
#pragma once

#include "CString.h"
#include "PlatformApi.h"

// The host's registry key name (its company or product name) and profile
// name (its application name). Both are empty until the host sets them; with
// an empty registry key name there is no per-user store.
PLATFORM_API void SetHostApplicationNames(const CString& registryKey, const CString& profileName);
PLATFORM_API CString GetHostRegistryKey();
PLATFORM_API CString GetHostProfileName();

// The host's per-user profile: value entry of section, or defaultValue when
// it is not stored (or there is no store). Kept below the user's settings
// root as {registry key}/{profile name}/{section}/{entry}: on Windows the
// registry key Software\{registry key}\{profile name}\{section}; elsewhere
// the settings file {registry key}/{profile name}.conf under the user's
// configuration folder (XDG_CONFIG_HOME), read only within the bounds of
// platform/ProfileFile.h.
PLATFORM_API CString GetProfileString(const CString& section, const CString& entry, const CString& defaultValue);
// Stores value; false when there is no store or it cannot be written.
PLATFORM_API bool WriteProfileString(const CString& section, const CString& entry, const CString& value);

// A host that stores its project itself as the sheet is confirmed (the
// command-line host) sets this property of the application to a QObject
// with the invokable method bool StoreEdits(). OK then writes the object
// and calls it; when it returns false the host has told the user why (a
// full disk, say) and the sheet stays open with the edits, to be confirmed
// again or cancelled (the object then keeps what the refused OK wrote; the
// host decides what becomes of it). Without the property the sheet behaves
// as the desktop host expects.
inline constexpr char kStoreEditsHostProperty[] = "quiltaneStoreEditsHost";

// A host that can show the object's page in a browser while the sheet is
// open (the command-line host) sets this property of the application to a
// QObject with the invokable method bool PreviewEdits(). The sheet's
// "Preview" writes its working values into the object, calls it, and puts
// the object back as it was; false means the host has said why there is no
// preview. Without the property the sheet has no "Preview" button.
inline constexpr char kPreviewHostProperty[] = "quiltanePreviewHost";

// The folder of the project being edited (a QString), when the host knows
// it: the picture file dialog opens there for a slide without pictures.
inline constexpr char kProjectFolderHostProperty[] = "quiltaneProjectFolder";
