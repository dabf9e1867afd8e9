#pragma once

#include <QLocale>
#include <QString>

// Installs the editor's translation for locale from folder (quiltane_de.qm,
// quiltane_de_AT.qm, ... as QTranslator looks them up) once; later calls do
// nothing. False when no translation was found, and the texts stay English.
bool InstallEditorTranslation(const QString& folder, const QLocale& locale);

// The translation for the user's locale beside the plug-in.
void InstallEditorTranslationBesidePlugin();
