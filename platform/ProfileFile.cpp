/*
 * Finds the profile of a key and name and opens it as a QSettings. Outside Windows the path starts
 * at the override folder if one is set, else at the user's, and the file must pass a type and size
 * test before QSettings gets it. A change of folder therefore affects just the profiles opened
 * after it.
 */
#include "platform/ProfileFile.h"

#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>

namespace {
QString& FolderOverride()
{
    // Created at the first call, so a caller running during static initialisation finds it ready.
    static QString folder;
    return folder;
}

QString ConfigurationFolder()
{
    if (!FolderOverride().isEmpty())
        return FolderOverride();
    // The folder QSettings keeps the user scope in on this kind of system.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// Once per file and run: every dialog opens the profile again.
void WarnOnce(const QString& path, const QString& why)
{
    static QSet<QString> warned;
    if (warned.contains(path))
        return;
    warned.insert(path);
    std::fprintf(stderr, "quiltane: warning: the settings file %s %s; it is not read, the editor starts "
                         "without its stored values and leaves the file as it is\n",
                 qUtf8Printable(path), qUtf8Printable(why));
}

// Whether the file may be read: absent (nothing to read), or a regular file
// of at most kMaxProfileFileBytes.
bool IsWithinBounds(const QString& path)
{
    const QFileInfo file(path);
    // An absent file passes, so that OpenProfile still returns settings into which first values
    // can be stored.
    if (!file.exists())
        return true;
    // Tested before the size, since a pipe or device may report 0 bytes and would pass that test.
    if (!file.isFile()) {
        WarnOnce(path, QStringLiteral("is no regular file"));
        return false;
    }
    // A file of exactly 1048576 bytes is still read; one byte more refuses it.
    if (file.size() > kMaxProfileFileBytes) {
        WarnOnce(path, QStringLiteral("holds %1 bytes, more than %2").arg(file.size()).arg(kMaxProfileFileBytes));
        return false;
    }
    return true;
}
}

QString ProfileFilePath(const CString& registryKey, const CString& profileName)
{
#ifdef Q_OS_WIN
    Q_UNUSED(registryKey);
    Q_UNUSED(profileName);
    return QString();
#else
    return ConfigurationFolder() + QLatin1Char('/') + registryKey.ToQString() + QLatin1Char('/') +
           profileName.ToQString() + QStringLiteral(".conf");
#endif
}

void SetProfileFolder(const QString& folder)
{
    FolderOverride() = folder;
}

std::unique_ptr<QSettings> OpenProfile(const CString& registryKey, const CString& profileName)
{
    if (registryKey.IsEmpty())
        return nullptr;
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, registryKey.ToQString(),
                                       profileName.ToQString());
#else
    const QString path = ProfileFilePath(registryKey, profileName);
    if (!IsWithinBounds(path))
        return nullptr;
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
#endif
}
