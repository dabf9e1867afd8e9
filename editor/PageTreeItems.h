// The page picker's tree items: made from a CPageTree, and taken down again
// without recursion. QTreeWidgetItem deletes its children from its own
// destructor, so a site nested 100,000 levels deep would exhaust the call
// stack when the picker closes.
#pragma once

#include "editor/PageTree.h"
#include "editor/TreeIcons.h"

#include <QIcon>
#include <QList>

#include <array>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

// The data role of an item that holds its node's index in the CPageTree.
inline constexpr int kPageTreeNodeRole = Qt::UserRole;

// One item per node, by node index, each below its parent's item; item 0
// (the root) has no parent and belongs to the caller. icons may be null: no icons.
// The items show their node's text and icon; tree and icons must outlive them.
std::vector<QTreeWidgetItem*> MakePageTreeItems(const CPageTree& tree,
                                                const std::array<QIcon, kTreeIconCount>* icons);

// Deletes items, which have no parent, with everything below them:
// children before their parents, so that no destructor has children left.
void DeletePageTreeItems(QList<QTreeWidgetItem*> items);

// Takes every item out of tree and deletes it as above.
void ClearPageTree(QTreeWidget& tree);
