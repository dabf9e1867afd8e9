#include "core/SiteStructure.h"

#include <QStringView>

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
constexpr std::size_t kNotFound = std::u16string_view::npos;
constexpr std::size_t kFirstBlockBytes = 64 * 1024;
constexpr std::size_t kLargestBlockBytes = 8 * 1024 * 1024;

// Position of the first a or b in text at or after from, or kNotFound. The
// text between tags and inside them is scanned eight characters at a time
// where the processor allows.
std::size_t FindEither(std::u16string_view text, std::size_t from, char16_t a, char16_t b)
{
    const char16_t* data = text.data();
    const std::size_t size = text.size();
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi16(short(a));
    const __m128i wantB = _mm_set1_epi16(short(b));
    for (; i + 8 <= size; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chunk, wantA), _mm_cmpeq_epi16(chunk, wantB)));
        if (found)
            return i + std::size_t(std::countr_zero(unsigned(found))) / 2;
    }
#endif
    for (; i < size; ++i)
        if (data[i] == a || data[i] == b)
            return i;
    return kNotFound;
}

std::size_t Find(std::u16string_view text, std::size_t from, char16_t ch)
{
    return FindEither(text, from, ch, ch);
}

enum class TagKind { Ignored, Start, EmptyElement, End };

struct Tag {
    TagKind kind;
    std::u16string_view content;  // the element's name and key/value text
};

// Classifies a tag ("<" ... ">") without a "<" after its first character:
// its content is a slice of it.
Tag ClassifyPlainTag(std::u16string_view tag)
{
    const char16_t first = tag[1];
    if (first == u'!' || first == u'?')
        return {TagKind::Ignored, {}};
    if (first == u'/')
        return {TagKind::End, {}};
    if (tag.size() >= 3 && tag[tag.size() - 2] == u'/')
        return {TagKind::EmptyElement, tag.substr(1, tag.size() - 3)};
    return {TagKind::Start, tag.substr(1, tag.size() - 2)};
}

// Classifies a tag holding further "<" characters, walking it with the
// previous character in mind; scratch receives the content.
Tag ClassifyNestedTag(std::u16string_view tag, std::u16string& scratch)
{
    scratch.clear();
    bool end = false;
    bool emptyElement = false;
    char16_t previous = 0;
    for (const char16_t ch : tag) {
        if (previous == u'<') {
            if (ch == u'!' || ch == u'?')
                return {TagKind::Ignored, {}};
            if (ch == u'/')
                end = true;
            else if (ch != u'<' && ch != u'>')
                scratch += ch;
        } else if (previous == u'/' && ch == u'>') {
            // The "/" is in the content unless it was the end tag's own mark
            // ("</>"), which must not cost the content a character.
            if (!scratch.empty() && scratch.back() == u'/')
                scratch.pop_back();
            emptyElement = true;
        } else if (ch != u'<' && ch != u'>') {
            scratch += ch;
        }
        previous = ch;
    }
    if (end)
        return {TagKind::End, {}};
    return {emptyElement ? TagKind::EmptyElement : TagKind::Start, scratch};
}

// White space as CString::Trim removes it.
bool IsSpace(char16_t ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n' || ch == u'\v' || ch == u'\f';
}

std::u16string_view Trimmed(std::u16string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool KeyLess(const CSiteValue& a, const CSiteValue& b)
{
    return a.key < b.key;
}

// Orders an element's pairs by key, keeping the order of equal keys (a few
// pairs are the rule; insertion sort needs no memory), then keeps the last
// of each key.
std::size_t SortAndKeepLast(std::vector<CSiteValue>& pairs)
{
    constexpr std::size_t kInsertionSortLimit = 16;
    if (pairs.size() <= kInsertionSortLimit) {
        for (std::size_t i = 1; i < pairs.size(); ++i)
            for (std::size_t j = i; j > 0 && KeyLess(pairs[j], pairs[j - 1]); --j)
                std::swap(pairs[j], pairs[j - 1]);
    } else {
        std::stable_sort(pairs.begin(), pairs.end(), KeyLess);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (i + 1 < pairs.size() && pairs[i + 1].key == pairs[i].key)
            continue;
        pairs[kept++] = pairs[i];
    }
    return kept;
}

bool EqualNoCase(std::u16string_view a, const CString& b)
{
    const QStringView left(a.data(), qsizetype(a.size()));
    const QStringView right(b.Str().data(), qsizetype(b.Str().size()));
    return left.compare(right, Qt::CaseInsensitive) == 0;
}

// The item after item in depth-first document order, within root's subtree.
CSiteItem* NextInDocument(CSiteItem* item, const CSiteItem* root)
{
    if (item->FirstChild())
        return item->FirstChild();
    for (; item && item != root; item = item->m_Parent)
        if (item->NextSibling())
            return item->NextSibling();
    return nullptr;
}
}

CString CSiteItem::GetValue(const CString& key) const
{
    const std::span<const CSiteValue> values = Values();
    const std::u16string_view wanted = key.Str();
    const auto it = std::lower_bound(values.begin(), values.end(), wanted,
                                     [](const CSiteValue& pair, std::u16string_view k) { return pair.key < k; });
    return it != values.end() && it->key == wanted ? CString(it->value) : CString();
}

CSiteItem* CSiteItem::GetFirstChild()
{
    m_Cursor = m_FirstChild;
    return GetNextChild();
}

CSiteItem* CSiteItem::GetNextChild()
{
    CSiteItem* child = m_Cursor;
    if (child)
        m_Cursor = child->m_NextSibling;
    return child;
}

std::size_t CSiteItem::ChildCount() const
{
    std::size_t count = 0;
    for (const CSiteItem* child = m_FirstChild; child; child = child->m_NextSibling)
        ++count;
    return count;
}

void* CSiteStructure::Storage::Allocate(std::size_t bytes, std::size_t alignment)
{
    for (;;) {
        if (m_Block < m_Blocks.size()) {
            const std::size_t start = (m_Used + alignment - 1) & ~(alignment - 1);
            if (start + bytes <= m_Blocks[m_Block].size) {
                m_Used = start + bytes;
                return m_Blocks[m_Block].data.get() + start;
            }
            if (m_Block + 1 < m_Blocks.size() && bytes <= m_Blocks[m_Block + 1].size) {
                ++m_Block;
                m_Used = 0;
                continue;
            }
        }
        // A new block, twice the last one up to a limit, or as large as the
        // request; it goes right after the block being filled.
        const std::size_t grown = m_Blocks.empty() ? kFirstBlockBytes
                                                   : std::min(m_Blocks.back().size * 2, kLargestBlockBytes);
        const std::size_t size = std::max(grown, bytes);
        const std::size_t at = m_Blocks.empty() ? 0 : std::min(m_Block + 1, m_Blocks.size());
        m_Blocks.insert(m_Blocks.begin() + std::ptrdiff_t(at),
                        Block{std::make_unique_for_overwrite<std::byte[]>(size), size});
        m_Block = at;
        m_Used = 0;
    }
}

void CSiteStructure::Storage::Reset()
{
    m_Block = 0;
    m_Used = 0;
}

CSiteStructure::CSiteStructure() : m_Current(&m_Root) {}

void CSiteStructure::Parse(const CString& text)
{
    Clear();
    m_Text = text;
    const std::u16string_view source = m_Text.Str();
    // Text outside tags, a stray ">" included, is dropped; a "<" inside a tag
    // is part of it, so a tag runs from its "<" to the next ">". A tag still
    // open at the end of the text is dropped.
    std::size_t pos = 0;
    for (;;) {
        const std::size_t open = Find(source, pos, u'<');
        if (open == kNotFound)
            break;
        const std::size_t stop = FindEither(source, open + 1, u'<', u'>');
        if (stop == kNotFound)
            break;
        Tag tag;
        std::size_t close = stop;
        if (source[stop] == u'>') {
            tag = ClassifyPlainTag(source.substr(open, close + 1 - open));
        } else {
            close = Find(source, stop, u'>');
            if (close == kNotFound)
                break;
            tag = ClassifyNestedTag(source.substr(open, close + 1 - open), m_Scratch);
            if (tag.kind == TagKind::Start || tag.kind == TagKind::EmptyElement)
                tag.content = Keep(tag.content);
        }
        switch (tag.kind) {
        case TagKind::Ignored:
            break;
        case TagKind::Start:
        case TagKind::EmptyElement:
            StoreElement(tag.content, tag.kind == TagKind::EmptyElement);
            break;
        case TagKind::End:
            if (m_Current->m_Parent)
                m_Current = m_Current->m_Parent;
            break;
        }
        pos = close + 1;
    }
}

std::u16string_view CSiteStructure::Keep(std::u16string_view text)
{
    if (text.empty())
        return {};
    auto* copy = static_cast<char16_t*>(m_Storage.Allocate(text.size() * sizeof(char16_t), alignof(char16_t)));
    std::memcpy(copy, text.data(), text.size() * sizeof(char16_t));
    return {copy, text.size()};
}

void CSiteStructure::StoreElement(std::u16string_view content, bool emptyElement)
{
    // Only a space splits the name from the pairs; tabs stay in the name.
    const std::size_t space = Find(content, 0, u' ');
    const std::u16string_view type = content.substr(0, space);
    const std::u16string_view pairs = space == kNotFound ? std::u16string_view() : Trimmed(content.substr(space + 1));

    if (m_Root.m_Type.empty()) {
        // The first named element is the root; the current item stays the root.
        m_Root.m_Type = type;
        ReadValues(pairs, m_Root);
        return;
    }
    auto* item = new (m_Storage.Allocate(sizeof(CSiteItem), alignof(CSiteItem))) CSiteItem;
    item->m_Type = type;
    ReadValues(pairs, *item);
    item->m_Parent = m_Current;
    if (m_Current->m_LastChild)
        m_Current->m_LastChild->m_NextSibling = item;
    else
        m_Current->m_FirstChild = item;
    m_Current->m_LastChild = item;
    if (!emptyElement)
        m_Current = item;
}

// Reads key="value" pairs. A value starts after the first double quote that
// follows the "="; when there is none, or no closing quote, the pair is the
// element's last one (empty value, or the rest of the text).
void CSiteStructure::ReadValues(std::u16string_view text, CSiteItem& item)
{
    m_Pairs.clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t equals = Find(text, pos, u'=');
        if (equals == kNotFound)
            break;
        const std::u16string_view key = Trimmed(text.substr(pos, equals - pos));
        const std::size_t open = Find(text, equals + 1, u'"');
        if (open == kNotFound) {
            m_Pairs.push_back({key, {}});
            break;
        }
        const std::size_t close = Find(text, open + 1, u'"');
        if (close == kNotFound) {
            m_Pairs.push_back({key, text.substr(open + 1)});
            break;
        }
        m_Pairs.push_back({key, text.substr(open + 1, close - open - 1)});
        pos = close + 1;
    }
    if (m_Pairs.empty())
        return;
    const std::size_t kept = SortAndKeepLast(m_Pairs);
    auto* values = static_cast<CSiteValue*>(m_Storage.Allocate(kept * sizeof(CSiteValue), alignof(CSiteValue)));
    std::uninitialized_copy_n(m_Pairs.begin(), kept, values);
    item.m_Values = values;
    item.m_ValueCount = kept;
}

void CSiteStructure::Clear()
{
    // Items, pairs and pieced-together texts are trivially destructible: the
    // storage is simply reused.
    m_Storage.Reset();
    m_Root.m_Type = {};
    // The root's pairs go too: a text without a root must not inherit them.
    m_Root.m_Values = nullptr;
    m_Root.m_ValueCount = 0;
    m_Root.m_FirstChild = nullptr;
    m_Root.m_LastChild = nullptr;
    m_Root.m_Cursor = nullptr;
    m_Current = &m_Root;
}

CSiteItem* CSiteStructure::FindItemByName(const CString& name)
{
    // Depth-first along the links, without a stack, so that deep nesting
    // costs nothing extra. The child cursors are left alone: a caller may
    // be iterating.
    static const CString kName(u"name");
    for (CSiteItem* item = m_Root.FirstChild(); item; item = NextInDocument(item, &m_Root)) {
        const std::span<const CSiteValue> values = item->Values();
        const auto value = std::find_if(values.begin(), values.end(),
                                        [](const CSiteValue& pair) { return pair.key == kName.Str(); });
        if (value != values.end() ? EqualNoCase(value->value, name) : name.IsEmpty())
            return item;
    }
    return nullptr;
}
