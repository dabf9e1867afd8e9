#include "editor/PageTreeItems.h"

#include <QItemSelectionModel>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {
// An item that answers its text, icon and node index from its node instead
// of holding them: storing three values in every item made opening a site
// of 100,000 pages take most of the picker's time. tree and icons outlive
// the items.
class PageTreeItem : public QTreeWidgetItem {
public:
    PageTreeItem(const CPageTree& tree, const std::array<QIcon, kTreeIconCount>* icons, int node)
        : m_Tree(tree), m_Icons(icons), m_Node(node)
    {
    }

    QVariant data(int column, int role) const override
    {
        if (column == 0) {
            switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole:
                return Node().m_Text.ToQString();
            case Qt::DecorationRole:
                if (m_Icons)
                    return (*m_Icons)[std::size_t(Node().m_Icon)];
                return {};
            case kPageTreeNodeRole:
                return m_Node;
            default:
                break;
            }
        }
        return QTreeWidgetItem::data(column, role);
    }

private:
    const CPageTreeNode& Node() const { return m_Tree.Nodes()[std::size_t(m_Node)]; }

    const CPageTree& m_Tree;
    const std::array<QIcon, kTreeIconCount>* m_Icons;
    int m_Node;
};
}  // namespace

std::vector<QTreeWidgetItem*> MakePageTreeItems(const CPageTree& tree,
                                                const std::array<QIcon, kTreeIconCount>* icons)
{
    const std::vector<CPageTreeNode>& nodes = tree.Nodes();
    std::vector<QTreeWidgetItem*> items;
    items.reserve(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        auto* item = new PageTreeItem(tree, icons, int(i));
        if (nodes[i].m_Parent >= 0)
            items[std::size_t(nodes[i].m_Parent)]->addChild(item);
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
