// Where the slide editor's picture file dialog opens: in the folder of the
// slide's last picture, so that the next pictures are found beside it.
#pragma once

#include <QString>
#include <QStringList>

// The folder of the last entry that is a file in an existing folder (a
// relative entry is taken from projectFolder; web addresses are passed
// over); else projectFolder when it exists; else empty (the dialog's own).
QString PictureStartFolder(const QStringList& entries, const QString& projectFolder);
