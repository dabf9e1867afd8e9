// The help document: a PDF file beside the plug-in's own library, of the
// same name with the library's extension replaced by ".pdf".
#pragma once

#include "platform/CString.h"

// The help document's path for a library path: every ".cvx64" becomes
// ".pdf", then every ".cvx", then every ".ucvx" (".cvx64" first, since it
// holds ".cvx").
CString HelpDocumentPath(const CString& libraryPath);

// The full path of the library file that holds this code (the plug-in, not
// the program that loaded it), or an empty text when the loader cannot say.
CString OwnLibraryPath();

// Asks the desktop to open the help document with its usual viewer. A
// missing document or viewer is not reported.
void OpenHelpDocument();
