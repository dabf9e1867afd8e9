// A layout that keeps a dialog's controls where the dialog placed them and,
// when the dialog's size changes, moves the edges each control's flags name
// by the same amount: a control stretches or follows the bottom-right
// corner. Qt drives it like any layout, on every resize of the dialog.
#pragma once

#include <QLayout>
#include <QRect>
#include <QSize>

#include <vector>

// Where a control goes when the client size has changed by sizeChange since
// it was at initial: the flagged edges count from initial, the others stay
// where current has them.
QRect PlaceByFlags(unsigned flags, const QRect& initial, const QRect& current, QSize sizeChange);

class ResizableLayout : public QLayout {
    Q_OBJECT
public:
    enum Flag : unsigned {
        MoveRight = 1,          // right edge follows the width: the control stretches
        MoveBottom = 2,         // bottom edge follows the height
        MoveLeft = 4,           // left (and right) edge follow the width: the control moves
        MoveTop = 8,            // top (and bottom) edge follow the height
        RepaintAfterMove = 16,  // the control is repainted after each move
    };

    struct Entry {
        QLayoutItem* item;
        unsigned flags;
        QRect initial;  // in client coordinates when the dialog was set up
    };

    explicit ResizableLayout(QWidget* parent = nullptr);
    ~ResizableLayout() override;

    // Forgets every entry (the controls stay) and records the client size
    // the entries start from.
    void Reset(QSize initialClientSize);
    // control must be a child of the layout's widget; its current geometry
    // is its initial rectangle.
    void Add(QWidget* control, unsigned flags);

    const std::vector<Entry>& Entries() const { return m_entries; }
    QSize InitialClientSize() const { return m_initialClientSize; }

    // QLayout
    void addItem(QLayoutItem* item) override;  // an entry without flags: it stays put
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;     // the client size at set-up
    QSize minimumSize() const override;  // none: the dialog sets its own
    void setGeometry(const QRect& rect) override;

private:
    void DeleteEntries();  // the items, not their controls

    std::vector<Entry> m_entries;
    QSize m_initialClientSize;
};
