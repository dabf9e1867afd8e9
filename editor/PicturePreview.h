// The picture file dialog's preview: the picture under the cursor, small,
// beside the list of files.
#pragma once

class QFileDialog;

// Adds the preview to a dialog of Qt's own (DontUseNativeDialog).
void AddPicturePreview(QFileDialog& dialog);
