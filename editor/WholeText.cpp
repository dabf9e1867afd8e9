/*
 * Raises the limit to the largest int; text already cut under a lower limit stays cut.
 */
#include "editor/WholeText.h"

#include <QComboBox>
#include <QLineEdit>

#include <limits>

void KeepWholeText(QLineEdit& edit)
{
    edit.setMaxLength(std::numeric_limits<int>::max());
}

void KeepWholeText(QComboBox& box)
{
    if (QLineEdit* edit = box.lineEdit())
        KeepWholeText(*edit);
}
