/*
 * Checks PushSnapshot on a real QUndoStack, with a vector as the state and a callback that
 * restores a state and logs it. The caller changes the state first, then hands over the copies
 * from before and after. The callback may run only on undo and redo, and without a stack it does
 * not run.
 */
#include "editor/SnapshotUndo.h"

#include <QUndoStack>
#include <gtest/gtest.h>

#include <vector>

namespace {
// The change is made before the step is pushed: pushing applies nothing;
// undo and redo put back the states in turn.
TEST(EditorSnapshotUndo, StepsPutBackTheStatesBeforeAndAfter)
{
    std::vector<int> state{1, 2, 3};
    std::vector<std::vector<int>> applied;
    const auto apply = [&](const std::vector<int>& s) {
        state = s;
        applied.push_back(s);
    };
    QUndoStack stack;
    const std::vector<int> first = state;
    state.pop_back();
    PushSnapshot<std::vector<int>>(&stack, "Remove", first, state, apply);
    const std::vector<int> second = state;
    state.push_back(9);
    PushSnapshot<std::vector<int>>(&stack, "Add", second, state, apply);
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(stack.undoText(), "Add");

    stack.undo();
    EXPECT_EQ(state, (std::vector<int>{1, 2}));
    stack.undo();
    EXPECT_EQ(state, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(stack.canUndo());
    stack.redo();
    stack.redo();
    EXPECT_EQ(state, (std::vector<int>{1, 2, 9}));
    // Two undos and two redos make four calls; the pushes added none.
    EXPECT_EQ(applied.size(), 4u);
}

TEST(EditorSnapshotUndo, WithoutAStackNothingIsKept)
{
    bool applied = false;
    PushSnapshot<int>(nullptr, "x", 1, 2, [&](const int&) { applied = true; });
    EXPECT_FALSE(applied);
}
}  // namespace
