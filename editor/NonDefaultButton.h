// A push button that never becomes its dialog's default button, not even
// while it has the focus, so that the dialog's default (its OK) stays the
// one drawn as such. Enter and Return still press it when it has the focus,
// as they press any focused button of the editor's dialogs.
#pragma once

class QPushButton;

void MakeNonDefault(QPushButton& button);
