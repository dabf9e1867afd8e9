// The host project's folders and pages, parsed from the small tag language
// that the host hands in through SetSiteStructure.
//
// The structure keeps the text, and every type, key and value is a slice of
// it (or, for the rare tag that has to be pieced together, of the
// structure's own storage). Items and their pairs live in blocks that the
// structure owns and reuses for the next text, so parsing allocates little
// and destroying a tree is a matter of a few blocks.
#pragma once

#include "LayoutItem.h"  // QUILTANE_EXPORT
#include "platform/CString.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

struct SiteTextMarks;

// One key/value pair of an item.
struct CSiteValue {
    std::u16string_view key;
    std::u16string_view value;
};

// Where an item's key and value lie, counted in characters from the start
// of the item's tag content: half the size of two views, which matters
// when a text has a hundred thousand pages.
struct CSitePairPlace {
    std::uint32_t keyFrom;
    std::uint32_t keyLength;
    std::uint32_t valueFrom;
    std::uint32_t valueLength;
};

// An item's pairs, read as CSiteValue.
class CSiteValues {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = CSiteValue;
        using difference_type = std::ptrdiff_t;
        using reference = CSiteValue;
        struct Arrow {
            CSiteValue pair;
            const CSiteValue* operator->() const { return &pair; }
        };
        using pointer = Arrow;

        Iterator() = default;
        Iterator(const char16_t* base, const CSitePairPlace* place) : m_Base(base), m_Place(place) {}
        CSiteValue operator*() const
        {
            return {{m_Base + m_Place->keyFrom, m_Place->keyLength}, {m_Base + m_Place->valueFrom, m_Place->valueLength}};
        }
        Arrow operator->() const { return {**this}; }
        Iterator& operator++()
        {
            ++m_Place;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++m_Place;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_Place == b.m_Place; }

    private:
        const char16_t* m_Base = nullptr;
        const CSitePairPlace* m_Place = nullptr;
    };

    CSiteValues(const char16_t* base, const CSitePairPlace* places, std::size_t count)
        : m_Base(base), m_Places(places), m_Count(count)
    {
    }
    Iterator begin() const { return {m_Base, m_Places}; }
    Iterator end() const { return {m_Base, m_Places + m_Count}; }
    std::size_t size() const { return m_Count; }
    bool empty() const { return m_Count == 0; }
    CSiteValue operator[](std::size_t i) const { return *Iterator(m_Base, m_Places + i); }

private:
    const char16_t* m_Base;
    const CSitePairPlace* m_Places;
    std::size_t m_Count;
};

class QUILTANE_EXPORT CSiteItem {
public:
    CSiteItem() = default;
    CSiteItem(const CSiteItem&) = delete;
    CSiteItem& operator=(const CSiteItem&) = delete;

    // The element's name as written.
    std::u16string_view Type() const { return {m_Base, m_TypeLength}; }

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
    CSiteValues Values() const { return {m_Base, m_Pairs, m_PairCount}; }

    CSiteItem* m_Parent = nullptr;  // not owned; null for the root

private:
    friend class CSiteStructure;

    // 56 bytes in all: the last child is known only while parsing (see
    // CSiteStructure::m_LastOfCurrent), so the item does not keep it.
    const char16_t* m_Base = nullptr;  // the tag's content: the type, then the pairs' text
    const CSitePairPlace* m_Pairs = nullptr;
    CSiteItem* m_FirstChild = nullptr;
    CSiteItem* m_NextSibling = nullptr;
    CSiteItem* m_Cursor = nullptr;
    std::uint32_t m_TypeLength = 0;
    std::uint32_t m_PairCount = 0;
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
    std::u16string_view GetText() const { return {m_Text.get(), m_TextLength}; }

private:
    // Bump storage in blocks of 8-byte units, kept from one text to the next.
    class Storage {
    public:
        static constexpr std::size_t kUnit = 8;
        // A place with at least bytes (a multiple of kUnit) free; Commit
        // then takes what was used of them, so that a piece whose size is
        // known only once it is written needs no copy.
        std::byte* Reserve(std::size_t bytes)
        {
            if (bytes <= m_Size - m_Used)
                return m_Data + m_Used;
            return ReserveInNextBlock(bytes);
        }
        void Commit(std::size_t bytes) { m_Used += bytes; }
        void* Allocate(std::size_t bytes)
        {
            std::byte* at = Reserve(bytes);
            Commit(bytes);
            return at;
        }
        void Reset();

    private:
        struct Block {
            std::unique_ptr<std::byte[]> data;
            std::size_t size;
        };
        std::byte* ReserveInNextBlock(std::size_t bytes);
        void Enter(std::size_t block);

        std::vector<Block> m_Blocks;
        std::size_t m_Block = 0;       // the block being filled
        std::byte* m_Data = nullptr;   // its bytes
        std::size_t m_Size = 0;        // its size
        std::size_t m_Used = 0;        // bytes used in it
    };

    // The text being parsed: read from text and copied into m_Text, which
    // the items' slices point into; the copy is made up to copied.
    struct Reader {
        const char16_t* text;
        char16_t* copy;
        std::size_t size;
        std::size_t copied;
    };

    void ParseTags(Reader& reader);
    std::size_t ParseRegion(const char16_t* chars, std::size_t size, std::size_t pos, const SiteTextMarks* marks);
    void ReadWindowTag(const char16_t* tag, const SiteTextMarks& window, unsigned close);
    std::size_t ParseLongTag(Reader& reader, std::size_t open);
    void ReadTag(std::u16string_view tag);
    void StoreElement(std::u16string_view content, bool emptyElement);
    void StoreItem(std::byte* place, const char16_t* base, std::size_t typeLength, CSitePairPlace* pairs,
                   std::uint32_t count, bool emptyElement);
    void GiveRootType(std::u16string_view type);
    void CloseCurrent();
    std::u16string_view Keep(std::u16string_view text);

    std::unique_ptr<char16_t[]> m_Text;
    std::size_t m_TextLength = 0;
    std::size_t m_TextCapacity = 0;
    CSiteItem m_Root;
    CSiteItem* m_Current = nullptr;
    CSiteItem* m_LastOfCurrent = nullptr;  // the current item's last child while parsing
    Storage m_Storage;
    std::u16string m_Scratch;  // a tag's content when it has to be pieced together
};
