// One-line edits that hold a text of any length. A line edit keeps at most
// 32,767 characters unless told otherwise and silently cuts what it is
// given; a stored title, address or caption must come back whole.
#pragma once

class QComboBox;
class QLineEdit;

void KeepWholeText(QLineEdit& edit);
// An editable drop-down box's edit field; a list without one is left alone.
void KeepWholeText(QComboBox& box);
