// The host project's folders and pages, parsed from the small tag language
// that the host hands in through SetSiteStructure.
#pragma once

#include "LayoutItem.h"  // QUILTANE_EXPORT
#include "platform/CString.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

class QUILTANE_EXPORT CSiteItem {
public:
    CSiteItem() = default;
    CSiteItem(const CSiteItem&) = delete;
    CSiteItem& operator=(const CSiteItem&) = delete;
    // Destroys the subtree without recursion, so that deeply nested text
    // cannot exhaust the stack.
    ~CSiteItem();

    // The value stored for key (compared with case), or an empty text.
    CString GetValue(const CString& key) const;

    // Child iteration: GetFirstChild resets the cursor; both return null at
    // the end. One iteration per item at a time; iterations over different
    // items may nest. The items stay valid until the next Parse or Clear.
    CSiteItem* GetFirstChild();
    CSiteItem* GetNextChild();

    CString m_Type;
    std::map<CString, CString> m_Values;  // ordered by 16-bit code units
    std::vector<std::unique_ptr<CSiteItem>> m_Children;
    CSiteItem* m_Parent = nullptr;  // not owned; null for the root

private:
    std::size_t m_ChildCursor = 0;
};

class QUILTANE_EXPORT CSiteStructure {
public:
    CSiteStructure();
    CSiteStructure(const CSiteStructure&) = delete;
    CSiteStructure& operator=(const CSiteStructure&) = delete;

    // Discards the tree and builds a new one from text. Never fails; reads
    // nothing beyond the text.
    void Parse(const CString& text);
    // Destroys every item below the root and empties the root's type and
    // pairs; the root becomes the current item.
    void Clear();

    CSiteItem& GetRoot() { return m_Root; }
    const CSiteItem& GetRoot() const { return m_Root; }

    // First item below the root, depth-first in document order, whose "name"
    // value equals name without regard to case; null when none.
    CSiteItem* FindItemByName(const CString& name);

    CString m_Text;

private:
    void StoreElement(std::u16string_view content, bool emptyElement);

    CSiteItem m_Root;
    CSiteItem* m_Current = nullptr;
};
