/*
 * Publishes one live object as a page of its own and opens it in a browser. Publish stores the
 * object's present state into a copy of its project entry and hands a project holding just that
 * entry to the publisher. PreviewEdits wraps this for callers that want a report and a result
 * instead of an exception, while RunPreview lets errors pass to its caller. The plug-in and the
 * object are held by reference and must outlive the host.
 */
#include "driver/PreviewHost.h"

#include "core/CorvaneExtension.h"
#include "driver/DriverError.h"
#include "driver/FileIo.h"
#include "driver/Publish.h"
#include "driver/Session.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

#include <cstdio>
#include <iostream>
#include <string>

PreviewHost::PreviewHost(const Plugin& plugin, CCorvaneExtension& object, Project project, std::size_t index,
                         QString projectPath, QObject* parent)
    : QObject(parent),
      m_plugin(plugin),
      m_object(object),
      m_project(std::move(project)),
      m_index(index),
      m_projectPath(std::move(projectPath)),
      m_open([](const QUrl& page) { return QDesktopServices::openUrl(page); }),
      m_report([](const std::string& why) {
          std::cerr << "quiltane: " << why << std::endl;
          // A message box needs a QApplication; under a plain QCoreApplication the line on
          // standard error is the whole report.
          if (qobject_cast<QApplication*>(QCoreApplication::instance()))
              QMessageBox::warning(QApplication::activeWindow(), QStringLiteral("Quiltane"),
                                   QString::fromStdString(why));
      })
{
}

QString PreviewHost::Folder() const
{
    return m_folder ? m_folder->path() : QString();
}

QString PreviewHost::Publish()
{
    if (!m_folder) {
        // QTemporaryDir makes a new folder only the user may enter.
        auto folder = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("quiltane-preview-XXXXXX")));
        if (!folder->isValid())
            throw DriverError("preview: cannot make a temporary folder: " + folder->errorString().toStdString());
        // Kept only once valid, so after a failure the next call tries to make a folder again.
        m_folder = std::move(folder);
    }
    // A copy, so m_project keeps the record it was opened with. The id and rectangle come from the
    // project, the record from the object as it is now.
    ProjectObject entry = m_project.objects.at(m_index);
    entry.record = StoreRecord(m_object);
    Project alone;
    alone.objects.push_back(std::move(entry));

    PublishOptions options;
    options.outDir = m_folder->path();
    options.title = QStringLiteral("Preview of %1").arg(QFileInfo(m_projectPath).completeBaseName());
    // Pictures taken out since the last preview go, too.
    options.clean = true;
    return PublishProject(m_plugin, alone, m_projectPath, options);
}

bool PreviewHost::PreviewEdits()
{
    std::string why;
    try {
        const QString page = Publish();
        // An opener that returns false and an exception from Publish both end in the single report
        // below.
        if (m_open(QUrl::fromLocalFile(page)))
            return true;
        why = "preview: no browser could open " + page.toStdString();
    } catch (const std::exception& error) {
        why = error.what();
    }
    m_report(why);
    return false;
}

// The page stays until the user says the preview is over (a line or the end
// of standard input), so that the browser can still load it.
int RunPreview(const Invocation& invocation)
{
    const QString path = QString::fromStdString(invocation.arguments.at(0));
    const Plugin plugin = OpenPlugin(invocation);
    OpenedObject opened = OpenProjectObject(plugin, invocation, path);
    // Object and project entry must carry the same id, since Publish puts the object's record into
    // that entry.
    opened.object->SetID(opened.project.objects[opened.index].id);
    PreviewHost host(plugin, *opened.object, opened.project, opened.index, path);
    const QString page = host.Publish();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
        throw DriverError("preview: no browser could open " + page.toStdString());
    // Only the page's path goes to standard output; the prompt goes to standard error, so a script
    // can read the path alone.
    WriteStandardOutput(page.toStdString() + "\n");
    std::cerr << "quiltane: previewing " << ObjectWhere(path, opened.index)
              << "; press Enter to end the preview and remove its folder" << std::endl;
    std::string line;
    // End of input returns at once as well. Leaving the function then destroys the host, and its
    // folder with it, before the object and plug-in it refers to.
    std::getline(std::cin, line);
    return 0;
}
