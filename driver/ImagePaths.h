// Image entries as the editor stores them: a local location is a full path.
#pragma once

#include "platform/CString.h"

#include <QString>

// entry with a relative local location made into a full path against
// baseFolder; the text after the first "|" stays. Web addresses, full paths
// and empty locations are returned as they are.
CString ResolvedImageEntry(const CString& entry, const QString& baseFolder);
