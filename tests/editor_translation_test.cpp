#include "editor/EditorTranslation.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef QUILTANE_LRELEASE
// A German translation of one caption, compiled by lrelease as a translator
// would, is taken from its folder for a German locale and shown by tr().
TEST(EditorTranslation, InstallsTheLocalesTranslationFromTheFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString ts = folder.filePath(QStringLiteral("quiltane_de.ts"));
    QFile file(ts);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"de\">\n"
               "<context><name>CQuiltaneSheet</name><message><source>Preview</source>"
               "<translation>Vorschau</translation></message></context>\n</TS>\n");
    file.close();
    ASSERT_EQ(QProcess::execute(QStringLiteral(QUILTANE_LRELEASE),
                                {QStringLiteral("-silent"), ts, QStringLiteral("-qm"),
                                 folder.filePath(QStringLiteral("quiltane_de.qm"))}),
              0);

    // No translation for French there: nothing installed, the text stays.
    EXPECT_FALSE(InstallEditorTranslation(folder.path(), QLocale(QLocale::French)));
    EXPECT_EQ(QCoreApplication::translate("CQuiltaneSheet", "Preview"), QStringLiteral("Preview"));

    ASSERT_TRUE(InstallEditorTranslation(folder.path(), QLocale(QLocale::German, QLocale::Austria)));
    EXPECT_EQ(QCoreApplication::translate("CQuiltaneSheet", "Preview"), QStringLiteral("Vorschau"));
    // Installed once only.
    EXPECT_FALSE(InstallEditorTranslation(folder.path(), QLocale(QLocale::German)));
}
#endif
