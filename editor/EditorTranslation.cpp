/*
 * Loads the translation lying beside the plug-in's library and installs it at most once. The
 * translator is held in a static owner, which also serves as the mark that one is installed.
 */
#include "editor/EditorTranslation.h"

#include "editor/HelpDocument.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTranslator>

#include <memory>

namespace {
// Kept for the plug-in's life; its destructor takes it out of the application
// when the plug-in is unloaded.
std::unique_ptr<QTranslator>& InstalledTranslator()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}
}  // namespace

bool InstallEditorTranslation(const QString& folder, const QLocale& locale)
{
    std::unique_ptr<QTranslator>& installed = InstalledTranslator();
    if (installed || !QCoreApplication::instance())
        return false;
    auto translator = std::make_unique<QTranslator>();
    // On failure nothing is kept, so a later call may try again.
    if (!translator->load(locale, QStringLiteral("quiltane"), QStringLiteral("_"), folder))
        return false;
    // Qt does not take ownership; moving the pointer afterwards leaves the translator at the same
    // address.
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

void InstallEditorTranslationBesidePlugin()
{
    const CString library = OwnLibraryPath();
    if (!library.IsEmpty())
        InstallEditorTranslation(QFileInfo(library.ToQString()).absolutePath(), QLocale());
}
