// The OK and Cancel of a dialog, in a button box: OK then Cancel on every
// desktop (the order the editor's dialogs have always shown), OK the
// dialog's default, Cancel never taking the default from it. The dialog
// connects the box's accepted() and rejected().
#pragma once

class QDialogButtonBox;
class QPushButton;
class QString;
class QWidget;

struct OkCancelButtons {
    QDialogButtonBox* box;
    QPushButton* ok;
    QPushButton* cancel;
};

// The box is made a child of dialog; the captions are the dialog's own.
OkCancelButtons MakeOkCancelButtons(QWidget* dialog, const QString& okCaption, const QString& cancelCaption);
