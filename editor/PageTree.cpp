/*
 * Flattens the site's item tree into a vector of nodes linked by parent index, then answers the
 * picker's questions from that vector. The constructor fills it once; the other methods only read
 * it and pass nodes around as indexes, with -1 for none. Item pointers are borrowed from the site
 * structure.
 */
#include "editor/PageTree.h"

#include <algorithm>
#include <utility>

namespace {
const CString kFolderType = u"folder";
const CString kPageType = u"page";
const CString kNameKey = u"name";

bool IsShown(const CSiteItem& item)
{
    const CString type(item.Type());
    return type.CompareNoCase(kFolderType) == 0 || type.CompareNoCase(kPageType) == 0;
}

bool HasPrompt(const CString& pageName)
{
    return pageName.IsEmpty() || pageName == kChoosePagePrompt;
}
}

CPageTree::CPageTree(CSiteStructure* site)
{
    m_Nodes.push_back({u"Web Site", TreeIcon::House, nullptr, -1});
    if (!site)
        return;
    // Walked with a stack rather than by recursion, so that deeply nested
    // site text cannot exhaust the call stack. Children are pushed in
    // reverse so that they come off in document order.
    std::vector<std::pair<CSiteItem*, int>> pending;
    const auto pushChildren = [&pending](CSiteItem& item, int parent) {
        // Only the children just pushed are reversed; siblings waiting below stay put. With C
        // waiting and children x, y pushed, the stack becomes C, y, x, so x comes off first.
        const std::size_t first = pending.size();
        for (CSiteItem* child = item.FirstChild(); child; child = child->NextSibling())
            pending.emplace_back(child, parent);
        std::reverse(pending.begin() + std::ptrdiff_t(first), pending.end());
    };
    pushChildren(site->GetRoot(), kRoot);
    while (!pending.empty()) {
        // Copied, not referenced: the pop and later pushes would invalidate a reference.
        const auto [item, parent] = pending.back();
        pending.pop_back();
        // Skipping before the push drops the whole subtree.
        if (!IsShown(*item))
            continue;
        const bool folder = CString(item->Type()).CompareNoCase(kFolderType) == 0;
        m_Nodes.push_back({item->GetValue(kNameKey), folder ? TreeIcon::Folder : TreeIcon::Page, item, parent});
        pushChildren(*item, int(m_Nodes.size()) - 1);
    }
}

int CPageTree::FindByText(const CString& text) const
{
    for (std::size_t i = 0; i < m_Nodes.size(); ++i) {
        if (m_Nodes[i].m_Text.CompareNoCase(text) == 0)
            return int(i);
    }
    return -1;
}

int CPageTree::InitialSelection(const CString& currentPageName) const
{
    return HasPrompt(currentPageName) ? -1 : FindByText(currentPageName);
}

int CPageTree::InitialExpansion(const CString& currentPageName, const CString& lastExpanded) const
{
    // A page name that matches no node yields -1 here as well as in InitialSelection.
    if (!HasPrompt(currentPageName) || lastExpanded.IsEmpty())
        return -1;
    for (std::size_t i = 0; i < m_Nodes.size(); ++i) {
        if (CanBeLastExpanded(int(i)) && m_Nodes[i].m_Text.CompareNoCase(lastExpanded) == 0)
            return int(i);
    }
    return -1;
}

bool CPageTree::CanBeLastExpanded(int node) const
{
    // The range is checked before IsFolder, which indexes unchecked.
    return node == kRoot || (node > kRoot && std::size_t(node) < m_Nodes.size() && IsFolder(node));
}

OkButtonChange CPageTree::OnSelectionChanged(int node) const
{
    // The root keeps the button's previous state, so OK may still be enabled there; AcceptedItem
    // then returns null.
    if (node < 0 || !m_Nodes[std::size_t(node)].m_Item)
        return OkButtonChange::Keep;
    return IsFolder(node) ? OkButtonChange::Disable : OkButtonChange::Enable;
}

CSiteItem* CPageTree::AcceptedItem(int node) const
{
    // The root has the House icon, so it passes this test and returns its own null item.
    if (node < 0 || IsFolder(node))
        return nullptr;
    return m_Nodes[std::size_t(node)].m_Item;
}

bool CPageTree::IsFolder(int node) const
{
    return m_Nodes[std::size_t(node)].m_Icon == TreeIcon::Folder;
}
