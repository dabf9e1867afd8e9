/*
 * Holds two process-wide names and reads or writes single settings under them. Each read or write
 * opens the profile anew with the current names, so the names must be set first.
 */
#include "platform/HostApplication.h"

#include "platform/ProfileFile.h"

#include <QSettings>
#include <QString>

namespace {
CString& RegistryKey()
{
    static CString name;
    return name;
}

CString& ProfileName()
{
    static CString name;
    return name;
}

QString ProfileKey(const CString& section, const CString& entry)
{
    // QSettings splits keys at "/": section "View" and entry "Zoom" give "View/Zoom", entry Zoom
    // in group View.
    return section.ToQString() + QLatin1Char('/') + entry.ToQString();
}
}

void SetHostApplicationNames(const CString& registryKey, const CString& profileName)
{
    RegistryKey() = registryKey;
    ProfileName() = profileName;
}

CString GetHostRegistryKey()
{
    return RegistryKey();
}

CString GetHostProfileName()
{
    return ProfileName();
}

CString GetProfileString(const CString& section, const CString& entry, const CString& defaultValue)
{
    const std::unique_ptr<QSettings> settings = OpenProfile(RegistryKey(), ProfileName());
    if (!settings)
        return defaultValue;
    const QVariant value = settings->value(ProfileKey(section, entry));
    // A stored empty text is still valid and is returned as it is, not replaced by the default.
    return value.isValid() ? CString::FromQString(value.toString()) : defaultValue;
}

bool WriteProfileString(const CString& section, const CString& entry, const CString& value)
{
    const std::unique_ptr<QSettings> settings = OpenProfile(RegistryKey(), ProfileName());
    // A settings file that cannot be read would be written back without the
    // lines it could not parse: leave it as it is.
    if (!settings || settings->status() != QSettings::NoError)
        return false;
    settings->setValue(ProfileKey(section, entry), value.ToQString());
    // Writes the change out now, so that the status checked next covers the write itself.
    settings->sync();
    return settings->status() == QSettings::NoError;
}
