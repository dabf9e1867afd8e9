// The host's part of publishing a page: every object of the project gets
// its context and an element id, the page is written with the objects'
// texts at their places, and each object copies its files. Afterwards the
// driver checks that every image and every script the page loads is there.
#pragma once

#include "driver/HostContext.h"
#include "driver/PageFit.h"
#include "driver/Plugin.h"
#include "driver/ProjectFile.h"

#include <QString>

struct Invocation;

struct PublishOptions {
    QString outDir;
    QString pageName = QStringLiteral("index.html");
    QString title = QStringLiteral("Quiltane");
    QString lang = QStringLiteral("en");  // the page's language, on <html lang>
    QString heading;                      // when set, a heading above the objects
    QString description;                  // when set, the page's meta description
    QString icon;                         // when set, the address of the page's icon
    HostContext context;  // folders, shared folder and root; the element ids are the driver's
    PageFit fit = PageFit::Window;
    bool clean = false;  // remove the files of the previous publish that this one does not write
    bool copyAny = false;  // copy image entries that are no pictures by their content, too
};

// Element id of the object at position index on the page: a valid
// JavaScript identifier, since the start-up code declares slideshow + id.
std::string ElementId(std::size_t index);

// Publishes project (read from projectPath, for messages); returns the path
// of the page written. Warnings go to standard error.
QString PublishProject(const Plugin& plugin, const Project& project, const QString& projectPath,
                       const PublishOptions& options);

// The value of --lang, checked to be a language tag ("en", "de-CH"); "en"
// when not given.
QString PageLanguage(const Invocation& invocation);

int RunPublish(const Invocation& invocation);
