// What the page picker shows and allows: the folders and pages of the site
// structure below a root "Web Site", and which choices close the picker.
#pragma once

#include "core/SiteStructure.h"
#include "editor/TreeIcons.h"
#include "platform/CString.h"

#include <vector>

// The page field's text while no page is chosen; not a page name.
inline constexpr const char16_t* kChoosePagePrompt = u"Click 'Select' to choose a page";

struct CPageTreeNode {
    CString m_Text;               // the item's "name" value; "Web Site" for the root
    TreeIcon m_Icon;
    CSiteItem* m_Item = nullptr;  // null for the root
    int m_Parent = -1;            // index of the parent node; -1 for the root
};

// What a change of selection does to the OK button.
enum class OkButtonChange { Enable, Disable, Keep };

class CPageTree {
public:
    static constexpr int kRoot = 0;

    // The root, then the site's folder and page items (types compared
    // without regard to case) in document order, each before its children;
    // items of other types are left out with everything below them. site
    // may be null: only the root.
    explicit CPageTree(CSiteStructure* site);

    // Depth-first, each node after its parent and earlier siblings' subtrees.
    const std::vector<CPageTreeNode>& Nodes() const { return m_Nodes; }

    // First node, root included, whose text equals text without regard to
    // case; -1 when none.
    int FindByText(const CString& text) const;

    // The node selected when the picker opens for currentPageName: the
    // page name's node, or -1 for none (also with an empty name or the prompt).
    int InitialSelection(const CString& currentPageName) const;
    // The node expanded and shown when nothing is selected at opening: the
    // first folder, or the root, whose text equals lastExpanded without
    // regard to case.
    int InitialExpansion(const CString& currentPageName, const CString& lastExpanded) const;
    // Whether the user's expanding node is remembered: the root and folders
    // are; pages (which may hold items too) are not.
    bool CanBeLastExpanded(int node) const;

    OkButtonChange OnSelectionChanged(int node) const;
    // The item OK closes the picker with for the selected node (-1: none);
    // null when OK is refused (no selection, the root, a folder).
    CSiteItem* AcceptedItem(int node) const;

private:
    bool IsFolder(int node) const;

    std::vector<CPageTreeNode> m_Nodes;
};
