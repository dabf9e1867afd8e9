// Bookmarks for a PDF written by Qt: an incremental update appended to the
// file that gives its catalogue an outline of the sections and the page
// each starts on. Qt's PDF writer offers no outline of its own.
#pragma once

#include <QByteArray>
#include <QString>
#include <QList>

struct OutlineEntry {
    QString title;
    int level = 1;  // 1: a section; 2: a subsection of the section before it
    int page = 0;   // from 0
};

// pdf with the outline appended; empty when pdf is not laid out as Qt
// writes it (a catalogue, one page tree and a plain cross-reference table).
QByteArray AppendOutline(const QByteArray& pdf, const QList<OutlineEntry>& entries);
