#include "driver/HostContext.h"

#include "core/CorvaneExtension.h"

#include <QDir>
#include <QFileInfo>

CString HostFolder(const QString& folder)
{
    QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!path.endsWith(u'/'))
        path += u'/';
    return CString::FromQString(path);
}

void ApplyFolders(CCorvaneExtension& object, const HostContext& context)
{
    CStringArray folders;
    for (const std::string& entry : context.publishFolders)
        folders.Add(CString::FromUtf8(entry));
    object.SetPublishFolders(folders);
    const CString root = context.rootFolder.isEmpty() ? CString() : HostFolder(context.rootFolder);
    object.SetRootFolder(root);
    object.SetSharedFolder(CString::FromUtf8(context.sharedFolder));
}

std::string ReplaceElementId(std::string text, const std::string& id)
{
    static constexpr std::string_view placeholder = "$ID$";
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + id.size()))
        text.replace(at, placeholder.size(), id);
    return text;
}

QString FileNamePart(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

std::string PublishSubFolder(const std::vector<std::string>& folders, const QString& path)
{
    const QString name = FileNamePart(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return {};
    const QString extension = name.mid(dot + 1).toLower();
    std::string subFolder;
    for (const std::string& entry : folders) {
        const QStringList fields = QString::fromStdString(entry).toLower().split(u'|');
        if (fields.value(0) == extension)
            subFolder = fields.value(1).toStdString();
    }
    return subFolder;
}

QString EntryLocation(const QString& entry)
{
    const qsizetype bar = entry.indexOf(u'|');
    return bar < 0 ? entry : entry.left(bar);
}

bool IsWebLocation(const QString& location)
{
    const QString lower = location.toLower();
    return lower.contains(u"http://") || lower.contains(u"https://");
}
