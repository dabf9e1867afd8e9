// The host project's folders and pages, parsed from the small tag language
// that the host hands in through SetSiteStructure.
//
// The structure keeps the text, and every type, key and value is a view
// into it (or, for the rare tag that has to be pieced together, into the
// structure's own storage). Items and their pairs live in blocks that the
// structure owns and reuses for the next text, so parsing allocates little
// and destroying a tree is a matter of a few blocks.
#pragma once

#include "LayoutItem.h"  // QUILTANE_EXPORT
#include "platform/CString.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

// One key/value pair of an item.
struct CSiteValue {
    std::u16string_view key;
    std::u16string_view value;
};

class QUILTANE_EXPORT CSiteItem {
public:
    CSiteItem() = default;
    CSiteItem(const CSiteItem&) = delete;
    CSiteItem& operator=(const CSiteItem&) = delete;

    // The value stored for key (compared with case), or an empty text.
    CString GetValue(const CString& key) const;

    // Child iteration: GetFirstChild resets the cursor; both return null at
    // the end. One iteration per item at a time; iterations over different
    // items may nest. The items stay valid until the next Parse or Clear.
    CSiteItem* GetFirstChild();
    CSiteItem* GetNextChild();

    // The children in document order without touching the cursor.
    CSiteItem* FirstChild() { return m_FirstChild; }
    CSiteItem* NextSibling() { return m_NextSibling; }
    const CSiteItem* FirstChild() const { return m_FirstChild; }
    const CSiteItem* NextSibling() const { return m_NextSibling; }
    std::size_t ChildCount() const;

    // The pairs in ascending order of their keys' 16-bit code units, one
    // per key (the later value of a key given twice).
    std::span<const CSiteValue> Values() const { return {m_Values, m_ValueCount}; }

    std::u16string_view m_Type;      // the element's name as written
    CSiteItem* m_Parent = nullptr;   // not owned; null for the root

private:
    friend class CSiteStructure;

    // 64 bytes in all: the last child is known only while parsing (see
    // CSiteStructure::m_LastOfCurrent), so the item does not keep it.
    const CSiteValue* m_Values = nullptr;
    std::size_t m_ValueCount = 0;
    CSiteItem* m_FirstChild = nullptr;
    CSiteItem* m_NextSibling = nullptr;
    CSiteItem* m_Cursor = nullptr;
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

    // The last text given to Parse.
    const CString& GetText() const { return m_Text; }

private:
    // Bump storage in blocks of 8-byte units, kept from one text to the next.
    class Storage {
    public:
        static constexpr std::size_t kUnit = 8;
        // bytes is a multiple of kUnit.
        void* Allocate(std::size_t bytes)
        {
            if (bytes <= m_Size - m_Used) {
                void* at = m_Data + m_Used;
                m_Used += bytes;
                return at;
            }
            return AllocateInNextBlock(bytes);
        }
        void Reset();

    private:
        struct Block {
            std::unique_ptr<std::byte[]> data;
            std::size_t size;
        };
        void* AllocateInNextBlock(std::size_t bytes);
        void Enter(std::size_t block);

        std::vector<Block> m_Blocks;
        std::size_t m_Block = 0;       // the block being filled
        std::byte* m_Data = nullptr;   // its bytes
        std::size_t m_Size = 0;        // its size
        std::size_t m_Used = 0;        // bytes used in it
    };

    // Where the text being parsed lies and where its copy in m_Text goes.
    struct Source {
        const char16_t* chars;  // read from here
        const char16_t* kept;   // the same characters in m_Text, which views point into
        std::size_t size;
    };

    void ParseTags(const Source& source, std::size_t& copied);
    std::size_t ParseTagInWindow(const Source& source, std::size_t open);
    std::size_t ParseTagAnyLength(const Source& source, std::size_t open);
    void StoreElement(const Source& source, std::u16string_view content, bool inSource, bool emptyElement);
    void AddItem(const Source* source, std::u16string_view type, CSiteValue* pairs, std::size_t count,
                 bool emptyElement);
    void CloseCurrent();
    std::u16string_view Keep(std::u16string_view text);

    CString m_Text;
    CSiteItem m_Root;
    CSiteItem* m_Current = nullptr;
    CSiteItem* m_LastOfCurrent = nullptr;  // the current item's last child while parsing
    Storage m_Storage;
    std::vector<CSiteValue> m_Pairs;  // one element's pairs while they are read
    std::u16string m_Scratch;         // a tag's content when it has to be pieced together
};
