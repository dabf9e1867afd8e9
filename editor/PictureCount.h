// The note beside the slide editor's "Images:" count: how many pictures the
// list holds against how many the layout shows.
#pragma once

#include <QString>

struct PictureCountNote {
    QString text;        // "4 of 9 pictures"
    bool differs = false;  // the list holds fewer or more than the layout shows
};

PictureCountNote PictureCountNoteFor(int listed, int shown);
