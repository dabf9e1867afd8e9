// The message box of the editor's dialogs: for a field that holds no
// integer, too many files chosen and the like.
#pragma once

class QString;
class QWidget;

// A warning with an OK button over the window of over (may be null),
// captioned with the plug-in's name; returns when the user closed it.
void ShowEditorMessage(QWidget* over, const QString& text);
