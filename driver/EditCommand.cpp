#include "driver/EditCommand.h"

#include "driver/FileIo.h"
#include "driver/Session.h"
#include "platform/CString.h"
#include "platform/HostApplication.h"

bool DisplayAvailable()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The sheet tells its caller nothing: OK writes the object, everything else
// leaves it alone. So the record is compared before and after, and the file
// is replaced only when it differs; OK without a change leaves the file as
// untouched as Cancel does.
int RunEdit(const Invocation& invocation)
{
    // The host's names come first: the editor keeps its per-user values under them.
    SetHostApplicationNames(u"Quiltane", u"Driver");
    const QString path = QString::fromStdString(invocation.arguments.at(0));
    const std::optional<std::string> site = invocation.Value("--site");
    const QString siteText = site ? ReadUtf8File(QString::fromStdString(*site)) : QString();

    const Plugin plugin = OpenPlugin(invocation);
    OpenedObject opened = OpenProjectObject(plugin, invocation, path);
    opened.object->SetID(opened.project.objects[opened.index].id);
    if (site)
        opened.object->SetSiteStructure(CString::FromQString(siteText));

    const std::vector<std::uint8_t> before = StoreRecord(*opened.object);
    opened.object->Properties(nullptr);
    if (StoreRecord(*opened.object) != before)
        SaveObjectInto(path, opened.index, *opened.object);
    return 0;
}
