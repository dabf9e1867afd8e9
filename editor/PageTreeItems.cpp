#include "editor/PageTreeItems.h"

#include <QItemSelectionModel>
#include <QTreeWidget>
#include <QTreeWidgetItem>

std::vector<QTreeWidgetItem*> MakePageTreeItems(const CPageTree& tree,
                                                const std::array<QIcon, kTreeIconCount>* icons)
{
    const std::vector<CPageTreeNode>& nodes = tree.Nodes();
    std::vector<QTreeWidgetItem*> items;
    items.reserve(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const CPageTreeNode& node = nodes[i];
        auto* item = node.m_Parent < 0 ? new QTreeWidgetItem()
                                       : new QTreeWidgetItem(items[std::size_t(node.m_Parent)]);
        item->setText(0, node.m_Text.ToQString());
        if (icons)
            item->setIcon(0, (*icons)[std::size_t(node.m_Icon)]);
        item->setData(0, kPageTreeNodeRole, int(i));
        items.push_back(item);
    }
    return items;
}

void DeletePageTreeItems(QList<QTreeWidgetItem*> items)
{
    // Every item in document order; backwards, each item's children have
    // already lost their own children when it comes to take them.
    std::vector<QTreeWidgetItem*> all;
    std::vector<QTreeWidgetItem*> pending(items.rbegin(), items.rend());
    while (!pending.empty()) {
        QTreeWidgetItem* item = pending.back();
        pending.pop_back();
        all.push_back(item);
        for (int i = item->childCount(); i-- > 0;)
            pending.push_back(item->child(i));
    }
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        qDeleteAll((*it)->takeChildren());
    qDeleteAll(items);
}

void ClearPageTree(QTreeWidget& tree)
{
    // The view remembers expanded and selected items by index, and would
    // check every one against the items that leave, each by walking up
    // through its folders: forgotten first, all at once.
    tree.collapseAll();
    tree.selectionModel()->clear();
    // Taken out of the view first, in one step: a view that saw each item
    // leave would rearrange itself every time.
    DeletePageTreeItems(tree.invisibleRootItem()->takeChildren());
}
