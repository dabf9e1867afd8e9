// The page picker's tree from any site text (UTF-8, as the driver reads
// it): the root first, every other node a folder or page below an earlier
// node, only the root and folders remembered as expanded; and the tree
// items made from it hang as the nodes do and are taken down without a
// fault, however deep.
#include "FuzzSupport.h"

#include "core/SiteStructure.h"
#include "editor/PageTree.h"
#include "editor/PageTreeItems.h"

#include <QTreeWidgetItem>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SetUpPluginOnce();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CSiteStructure site;
    site.Parse(CString::FromUtf8(text));
    const CPageTree tree(&site);
    const std::vector<CPageTreeNode>& nodes = tree.Nodes();
    FUZZ_REQUIRE(!nodes.empty() && nodes[0].m_Parent == -1 && nodes[0].m_Item == nullptr);
    FUZZ_REQUIRE(tree.CanBeLastExpanded(CPageTree::kRoot));
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        const CPageTreeNode& node = nodes[i];
        FUZZ_REQUIRE(node.m_Parent >= 0 && std::size_t(node.m_Parent) < i);
        FUZZ_REQUIRE(node.m_Item != nullptr);
        const CString type(node.m_Item->Type());
        const bool folder = type.CompareNoCase(CString(u"folder")) == 0;
        FUZZ_REQUIRE(folder || type.CompareNoCase(CString(u"page")) == 0);
        FUZZ_REQUIRE(tree.CanBeLastExpanded(int(i)) == folder);
        FUZZ_REQUIRE((tree.AcceptedItem(int(i)) != nullptr) == !folder);
    }
    // Whatever text was stored, only the root or a folder opens.
    for (const CPageTreeNode& node : nodes) {
        const int expanded = tree.InitialExpansion(CString(), node.m_Text);
        FUZZ_REQUIRE(expanded == -1 || tree.CanBeLastExpanded(expanded));
    }

    const std::vector<QTreeWidgetItem*> items = MakePageTreeItems(tree, nullptr);
    FUZZ_REQUIRE(items.size() == nodes.size());
    for (std::size_t i = 1; i < items.size(); ++i) {
        FUZZ_REQUIRE(items[i]->parent() == items[std::size_t(nodes[i].m_Parent)]);
        FUZZ_REQUIRE(items[i]->data(0, kPageTreeNodeRole).toInt() == int(i));
    }
    DeletePageTreeItems({items[0]});
    return 0;
}
