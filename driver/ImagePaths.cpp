#include "driver/ImagePaths.h"

#include "core/ImageLocation.h"

#include <QDir>

namespace {
bool IsFullPath(std::u16string_view location)
{
    if (location.starts_with(u'/') || location.starts_with(u'\\'))
        return true;
    // A host's Windows path, such as C:\Pictures\a.jpg.
    return location.size() >= 3 && location[1] == u':' && (location[2] == u'\\' || location[2] == u'/');
}
}

CString ResolvedImageEntry(const CString& entry, const QString& baseFolder)
{
    const std::u16string_view whole = entry.Str();
    const std::u16string_view location = ImageLocation(whole);
    if (location.empty() || IsFullPath(location) || location.find(u"://") != std::u16string_view::npos)
        return entry;
    const QString full = QDir::cleanPath(QDir(baseFolder).absoluteFilePath(CString(location).ToQString()));
    return CString(CString::FromQString(full).Str() + std::u16string(whole.substr(location.size())));
}
