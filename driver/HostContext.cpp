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

CStringArray PublishFolderList(const HostContext& context)
{
    CStringArray folders;
    for (const std::string& entry : context.publishFolders)
        folders.Add(CString::FromUtf8(entry));
    return folders;
}

void ApplyFolders(CCorvaneExtension& object, const HostContext& context)
{
    CStringArray folders = PublishFolderList(context);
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
