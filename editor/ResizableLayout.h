// The arithmetic of a dialog whose controls follow its size: each control
// remembers its rectangle when the dialog was set up, and its flags say which
// of its edges follow the dialog's right and bottom edges.
#pragma once

#include <QRect>
#include <QSize>

#include <vector>

class ResizableLayout {
public:
    enum Flag : unsigned {
        MoveRight = 1,          // right edge follows the width: the control stretches
        MoveBottom = 2,         // bottom edge follows the height
        MoveLeft = 4,           // left (and right) edge follow the width: the control moves
        MoveTop = 8,            // top (and bottom) edge follow the height
        RepaintAfterMove = 16,  // the control is repainted after each move
    };

    struct Entry {
        unsigned flags;
        QRect initial;  // in client coordinates when the dialog was set up
    };

    // Forgets every entry and records the client size the entries start from.
    void Reset(QSize initialClientSize);
    // Returns the index of the new entry.
    int Add(unsigned flags, const QRect& initial);

    const std::vector<Entry>& Entries() const { return m_entries; }
    QSize InitialClientSize() const { return m_initialClientSize; }

    // Where entry index goes for a client of clientSize; the edges its flags
    // leave alone stay where current has them.
    QRect Place(int index, const QRect& current, QSize clientSize) const;
    bool RepaintsAfterMove(int index) const;

private:
    std::vector<Entry> m_entries;
    QSize m_initialClientSize;
};
