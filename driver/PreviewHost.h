// The driver's preview: the object, with whatever it holds at that moment,
// published alone with the plug-in's own page code into a private
// temporary folder and opened in the default browser. Every preview goes
// into the same folder, so a reload in the browser shows the change; the
// folder is removed with the host. The project and the user's publish
// folders are never written.
#pragma once

#include "driver/HostContext.h"
#include "driver/Plugin.h"
#include "driver/ProjectFile.h"

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <memory>

class CCorvaneExtension;

class PreviewHost : public QObject {
    Q_OBJECT
public:
    // Opens the page; the desktop's default browser unless set otherwise.
    using Opener = std::function<bool(const QUrl& page)>;

    // project and index: the project the object was opened from, for its
    // place on the page; projectPath for messages and the page's title.
    PreviewHost(const Plugin& plugin, CCorvaneExtension& object, Project project, std::size_t index,
                QString projectPath, QObject* parent = nullptr);

    void SetOpener(Opener opener) { m_open = std::move(opener); }
    // How a failed preview is told; a message box and standard error unless set.
    void SetReporter(std::function<void(const std::string& why)> report) { m_report = std::move(report); }

    // Publishes the object into the preview folder and returns the page's
    // path; throws DriverError when that fails.
    QString Publish();
    // Publish, then open the page. On failure the user is told why (a
    // message box over the sheet, and a line on standard error) and false
    // is returned.
    Q_INVOKABLE bool PreviewEdits();

    // The preview folder; empty before the first preview.
    QString Folder() const;

private:
    const Plugin& m_plugin;
    CCorvaneExtension& m_object;
    Project m_project;
    std::size_t m_index;
    QString m_projectPath;
    std::unique_ptr<QTemporaryDir> m_folder;
    Opener m_open;
    std::function<void(const std::string&)> m_report;
};

// `quiltane preview PROJECT [--object N]`.
struct Invocation;
int RunPreview(const Invocation& invocation);
