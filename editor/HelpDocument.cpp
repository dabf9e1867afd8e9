/*
 * Asks the dynamic loader for the plug-in's own library, derives the PDF's path from it and passes
 * that to the desktop as a file URL; without a library path nothing is opened.
 */
#include "editor/HelpDocument.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <dlfcn.h>

CString HelpDocumentPath(const CString& libraryPath)
{
    // With ".cvx" replaced first, "a.cvx64" would become "a.pdf64".
    CString path = libraryPath;
    path.Replace(u".cvx64", u".pdf");
    path.Replace(u".cvx", u".pdf");
    path.Replace(u".ucvx", u".pdf");
    return path;
}

CString OwnLibraryPath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&OwnLibraryPath), &info) == 0 || !info.dli_fname)
        return {};
    return CString::FromQString(QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath());
}

void OpenHelpDocument()
{
    const CString library = OwnLibraryPath();
    if (library.IsEmpty())
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(HelpDocumentPath(library).ToQString()));
}
