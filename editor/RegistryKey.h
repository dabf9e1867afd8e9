// One key of the user's per-user store, kept open between calls.
//
// The key Software\{registry key}\{profile name}\{section} (the path
// "Software\%s\%s\%s") is a QSettings group in the user scope: organisation =
// the registry key name, application = the profile name, group = the
// section. On Windows that is exactly the registry key
// HKCU\Software\{registry key}\{profile name}\{section}; elsewhere the group
// [{section}] of the file {registry key}/{profile name}.conf in the user's
// configuration folder ($XDG_CONFIG_HOME, or ~/.config when it is unset).
// A file too large to be read is not opened (platform/ProfileFile.h).
// Values are strings named by the caller.
#pragma once

#include "platform/CString.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

class QSettings;

class CRegistryKey {
public:
    enum class ReadResult {
        Read,      // value holds the stored text
        Missing,   // no such value, or the key is not open
        TooLong,   // the text and its terminator do not fit the byte budget; value untouched
    };

    CRegistryKey();
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;
    ~CRegistryKey();  // closes

    // Opens the key, creating it when needed, for reading and writing. On
    // success an open key is closed and replaced; on failure (no registry key
    // name or section, a store that cannot be written or read, one too large
    // to be read) the key that was open stays open and unchanged.
    bool Create(const CString& registryKey, const CString& profileName, const CString& section);
    bool IsOpen() const;

    // Reads the string value name when its UTF-16 text and a terminator fit
    // in byteBudget bytes (260 holds 129 characters).
    ReadResult QueryValue(const CString& name, CString& value, std::size_t byteBudget) const;
    // Stores value under name; false when the key is not open.
    bool SetValue(const CString& name, const CString& value);
    // Removes the value name; nothing when the key is not open.
    void RemoveValue(const CString& name);
    // The names of the key's values, in no particular order.
    std::vector<CString> ValueNames() const;
    // Where the store is kept, for messages: its file, or its registry path.
    QString StoreName() const;
    // Writes what was set to the store; false when that failed.
    bool Flush();
    void Close();

private:
    std::unique_ptr<QSettings> m_Settings;
};
