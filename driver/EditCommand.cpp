#include "driver/EditCommand.h"

#include "driver/EditStoreHost.h"
#include "driver/FileIo.h"
#include "driver/PreviewHost.h"
#include "driver/Session.h"
#include "platform/CString.h"
#include "platform/HostApplication.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QVariant>

bool DisplayAvailable()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The sheet's OK stores the object through an EditStoreHost while the sheet
// is still open (the project is not locked before that); the file is
// replaced only when the record differs from the one loaded.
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

    EditSave save(path, opened.index, opened.project);
    EditStoreHost host(save, *opened.object, StoreRecord(*opened.object));
    // Previews show the object as the sheet holds it, in a folder of their own.
    PreviewHost preview(plugin, *opened.object, opened.project, opened.index, path);
    QCoreApplication* application = QCoreApplication::instance();
    application->setProperty(kStoreEditsHostProperty, QVariant::fromValue<QObject*>(&host));
    application->setProperty(kPreviewHostProperty, QVariant::fromValue<QObject*>(&preview));
    application->setProperty(kProjectFolderHostProperty, QFileInfo(path).absolutePath());
    opened.object->Properties(nullptr);
    application->setProperty(kStoreEditsHostProperty, QVariant());
    application->setProperty(kPreviewHostProperty, QVariant());
    application->setProperty(kProjectFolderHostProperty, QVariant());
    host.Finish();
    return 0;
}
