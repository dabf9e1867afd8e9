#include "driver/HostContext.h"

#include "core/CorvaneExtension.h"
#include "platform/HugePages.h"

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
    // One pass into a new text: replacing in place would move the rest of
    // the text once per marker, which makes a large stylesheet quadratic.
    static constexpr std::string_view placeholder = "$ID$";
    std::size_t at = text.find(placeholder);
    if (at == std::string::npos)
        return text;
    std::string out;
    std::size_t markers = 0;
    for (std::size_t probe = at; probe != std::string::npos; probe = text.find(placeholder, probe + placeholder.size()))
        ++markers;
    // Two more for the line end a page adds after a text without one.
    out.reserve(text.size() - markers * placeholder.size() + markers * id.size() + 2);
    PreferHugePages(out.data(), out.capacity());
    std::size_t from = 0;
    for (; at != std::string::npos; at = text.find(placeholder, from)) {
        out.append(text, from, at - from);
        out += id;
        from = at + placeholder.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

std::string Utf8WithElementId(const CString& text, std::string_view id)
{
    return text.ToUtf8Replacing(u"$ID$", id, 2);
}
