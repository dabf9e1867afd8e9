// Undo steps for the property sheet: each step holds the state before and
// after a change (the slide rows, the style fields) and puts one of them
// back. The change itself has already been made when the step is pushed.
#pragma once

#include <QString>
#include <QUndoCommand>

#include <functional>
#include <utility>

class QUndoStack;
class QWidget;

template <class State>
class CSnapshotCommand : public QUndoCommand {
public:
    using Apply = std::function<void(const State&)>;
    CSnapshotCommand(const QString& text, State before, State after, Apply apply)
        : QUndoCommand(text), m_before(std::move(before)), m_after(std::move(after)), m_apply(std::move(apply))
    {
    }
    void undo() override { m_apply(m_before); }
    // The push's own redo finds the change made already.
    void redo() override
    {
        if (std::exchange(m_pushed, false))
            return;
        m_apply(m_after);
    }

private:
    State m_before;
    State m_after;
    Apply m_apply;
    bool m_pushed = true;
};

// Pushes the change from before to after onto stack (when there is one).
template <class State>
void PushSnapshot(QUndoStack* stack, const QString& text, State before, State after,
                  typename CSnapshotCommand<State>::Apply apply);

// Ctrl+Z and Ctrl+Shift+Z (and the desktop's own keys for them) anywhere in
// window undo and redo on stack; a text field with steps of its own takes
// them first.
void AddUndoKeys(QWidget& window, QUndoStack& stack);

#include <QUndoStack>

template <class State>
void PushSnapshot(QUndoStack* stack, const QString& text, State before, State after,
                  typename CSnapshotCommand<State>::Apply apply)
{
    if (stack)
        stack->push(new CSnapshotCommand<State>(text, std::move(before), std::move(after), std::move(apply)));
}
