// What the slide editor's image file dialogs offer and accept: the filter
// list in the form of the host's file dialog and in Qt's form, and the limit
// on how many names a multiple selection may return.
#pragma once

#include <QString>
#include <QStringList>

#include <string_view>

// Display names and patterns alternate, separated by "|"; an empty name ends
// the list.
inline constexpr std::u16string_view kImageFileFilter =
    u"All Web Images (*.gif,*.jpg,*.jpeg,*.png,*.webp)|*.gif;*.jpg;*.jpeg;*.png;*.webp;|"
    u"GIF Images (*.gif)|*.gif|"
    u"JPG/JPEG Images (*.jpg,*jpeg)|*.jpg;*jpeg|"
    u"PNG Images (*.png)|*.png|"
    u"All Files (*.*)|*.*||";

// Qt's form of a "|"-separated filter list: one "name (pattern pattern ...)"
// per filter, in order. The file dialog shows only the names (with its
// HideNameFilterDetails option) and matches the patterns. "*.*", which means
// every file to the host's dialog, becomes "*", which means the same to Qt.
QStringList QtNameFilters(std::u16string_view filterList);

// Characters the names of the selected files take in the host's result
// buffer: for one file its path and a terminator; for several, their folder,
// then each file's name, each zero-terminated; a final terminator ends the
// list in both cases. A file outside the first file's folder counts with its
// whole path.
inline constexpr qsizetype kSelectedNamesBufferLength = 6500;
qsizetype SelectedNamesLength(const QStringList& paths);
bool SelectedNamesFit(const QStringList& paths);
