// The host's per-user profile, opened within bounds.
//
// Outside Windows the profile of registry key R and profile name P is the
// file {configuration folder}/R/P.conf, in the form QSettings writes (the
// one its native format uses there); the configuration folder is the user's
// ($XDG_CONFIG_HOME, or ~/.config when that is unset or empty). Only that
// one file is read: no organisation-wide or system-wide fallbacks. On
// Windows the profile is the registry key HKCU\Software\R\P.
//
// A profile file larger than kMaxProfileFileBytes, or one that is no regular
// file (a pipe, a device), is not read at all: opening it warns once on
// standard error and gives nothing, so that its values read as absent and
// the file is never rewritten.
#pragma once

#include "CString.h"
#include "PlatformApi.h"

#include <QString>

#include <memory>

class QSettings;

inline constexpr long long kMaxProfileFileBytes = 1024 * 1024;

// The profile's file; empty on Windows, where the profile is no file.
PLATFORM_API QString ProfileFilePath(const CString& registryKey, const CString& profileName);

// Puts the profiles below folder instead of the user's configuration folder
// (for tests); an empty folder gives the user's again.
PLATFORM_API void SetProfileFolder(const QString& folder);

// The profile for reading and writing; null when registryKey is empty or the
// file is refused (above). Whether the file could be parsed or can be written
// is for the caller to ask of the settings (status(), isWritable()).
PLATFORM_API std::unique_ptr<QSettings> OpenProfile(const CString& registryKey, const CString& profileName);
