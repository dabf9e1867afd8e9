/*
 * Gives a window undo and redo shortcuts for one stack, merging fixed key combinations with the
 * platform's standard ones.
 */
#include "editor/SnapshotUndo.h"

#include <QAction>
#include <QKeySequence>
#include <QUndoStack>
#include <QWidget>

namespace {
// The same key twice on one action would make it ambiguous, and dead.
QList<QKeySequence> Distinct(const QList<QKeySequence>& keys)
{
    QList<QKeySequence> distinct;
    for (const QKeySequence& key : keys)
        if (!key.isEmpty() && !distinct.contains(key))
            distinct.append(key);
    return distinct;
}
}  // namespace

void AddUndoKeys(QWidget& window, QUndoStack& stack)
{
    QAction* undo = stack.createUndoAction(&window);
    undo->setObjectName(QStringLiteral("undoAction"));
    undo->setShortcuts(Distinct({QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(QKeySequence::Undo)}));
    QAction* redo = stack.createRedoAction(&window);
    redo->setObjectName(QStringLiteral("redoAction"));
    // Where the platform's redo key is Ctrl+Y both combinations work; where it is Ctrl+Shift+Z
    // too, Distinct leaves one.
    redo->setShortcuts(
        Distinct({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(QKeySequence::Redo)}));
    for (QAction* action : {undo, redo}) {
        action->setShortcutContext(Qt::WindowShortcut);
        // The actions sit in no menu here, and Qt fires a shortcut only for an action that belongs
        // to a widget.
        window.addAction(action);
    }
}
