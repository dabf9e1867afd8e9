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
// of each key. Returns how many are kept, at the front.
std::size_t SortAndKeepLast(CSiteValue* pairs, std::size_t count)
{
    if (count < 2)
        return count;
    if (count == 2) {
        const int order = pairs[0].key.compare(pairs[1].key);
        if (order > 0)
            std::swap(pairs[0], pairs[1]);
        else if (order == 0)
            pairs[0] = pairs[1];
        return order == 0 ? 1 : 2;
    }
    constexpr std::size_t kInsertionSortLimit = 16;
    if (count <= kInsertionSortLimit) {
        for (std::size_t i = 1; i < count; ++i)
            for (std::size_t j = i; j > 0 && KeyLess(pairs[j], pairs[j - 1]); --j)
                std::swap(pairs[j], pairs[j - 1]);
    } else {
        std::stable_sort(pairs, pairs + count, KeyLess);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 1 < count && pairs[i + 1].key == pairs[i].key)
            continue;
        pairs[kept++] = pairs[i];
    }
    return kept;
}

// A tag that fits in kWindow characters is read from bit masks of its
// marks, one bit per character, made in one pass over the window: finding
// the next mark is then a bit scan instead of a search.
constexpr std::size_t kWindow = 64;

struct Window {
    std::uint64_t less = 0;     // "<"
    std::uint64_t greater = 0;  // ">"
    std::uint64_t quote = 0;    // double quote
    std::uint64_t equals = 0;   // "="
    std::uint64_t space = 0;    // U+0020
};

#if defined(__SSE2__)
Window ClassifyWindow(const char16_t* chars)
{
    const __m128i less = _mm_set1_epi8('<');
    const __m128i greater = _mm_set1_epi8('>');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i equals = _mm_set1_epi8('=');
    const __m128i space = _mm_set1_epi8(' ');
    const auto bits = [](__m128i bytes, __m128i mark, int shift) {
        return std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, mark)))) << shift;
    };
    Window window;
    for (int part = 0; part < 4; ++part) {
        const auto* at = reinterpret_cast<const __m128i*>(chars + 16 * part);
        // Sixteen characters in sixteen bytes: a character above 0xFF turns
        // into 0x00 or 0xFF, neither of which is a mark.
        const __m128i bytes = _mm_packus_epi16(_mm_loadu_si128(at), _mm_loadu_si128(at + 1));
        const int shift = 16 * part;
        window.less |= bits(bytes, less, shift);
        window.greater |= bits(bytes, greater, shift);
        window.quote |= bits(bytes, quote, shift);
        window.equals |= bits(bytes, equals, shift);
        window.space |= bits(bytes, space, shift);
    }
    return window;
}
#else
Window ClassifyWindow(const char16_t* chars)
{
    Window window;
    for (std::size_t i = 0; i < kWindow; ++i) {
        const std::uint64_t bit = std::uint64_t(1) << i;
        switch (chars[i]) {
        case u'<': window.less |= bit; break;
        case u'>': window.greater |= bit; break;
        case u'"': window.quote |= bit; break;
        case u'=': window.equals |= bit; break;
        case u' ': window.space |= bit; break;
        default: break;
        }
    }
    return window;
}
#endif

// The bits of positions at and after from (from <= 64).
std::uint64_t From(unsigned from)
{
    return from >= 64 ? 0 : ~std::uint64_t(0) << from;
}

// The bits of positions before to (to <= 64).
std::uint64_t Before(unsigned to)
{
    return to >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << to) - 1;
}

unsigned Lowest(std::uint64_t bits)
{
    return unsigned(std::countr_zero(bits));
}

// ParseTagInWindow's answer when the tag is not one it reads.
constexpr std::size_t kNotRead = kNotFound - 1;
// The copy into the structure's own text follows the reading in pieces of
// this many characters, so that it copies what is still in the cache.
constexpr std::size_t kCopyPiece = 8 * 1024;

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

void* CSiteStructure::Storage::AllocateInNextBlock(std::size_t bytes)
{
    // The next kept block when it is large enough; otherwise a new one,
    // twice the last up to a limit or as large as the request, right after
    // the block being filled.
    const std::size_t next = m_Blocks.empty() ? 0 : m_Block + 1;
    if (next >= m_Blocks.size() || bytes > m_Blocks[next].size) {
        const std::size_t grown = m_Blocks.empty() ? kFirstBlockBytes
                                                   : std::min(m_Blocks.back().size * 2, kLargestBlockBytes);
        const std::size_t size = std::max(grown, bytes);
        m_Blocks.insert(m_Blocks.begin() + std::ptrdiff_t(next),
                        Block{std::make_unique_for_overwrite<std::byte[]>(size), size});
    }
    Enter(next);
    m_Used = bytes;
    return m_Data;
}

void CSiteStructure::Storage::Enter(std::size_t block)
{
    m_Block = block;
    m_Data = m_Blocks[block].data.get();
    m_Size = m_Blocks[block].size;
    m_Used = 0;
}

void CSiteStructure::Storage::Reset()
{
    if (m_Blocks.empty())
        return;
    Enter(0);
}

CSiteStructure::CSiteStructure() : m_Current(&m_Root) {}

void CSiteStructure::Parse(const CString& text)
{
    Clear();
    const std::u16string& chars = text.Str();
    std::size_t copied = chars.size();
    if (&text != &m_Text) {
        // Views point into m_Text, so it must not move while it is filled.
        m_Text.Str().clear();
        m_Text.Str().reserve(chars.size());
        copied = 0;
    }
    const Source source{chars.data(), m_Text.Str().data(), chars.size()};
    try {
        ParseTags(source, copied);
    } catch (...) {
        // The text is kept whole even when the tree could not be (the
        // reservation holds it, so this allocates nothing).
        m_Text.Str().append(source.chars + copied, source.size - copied);
        throw;
    }
    m_Text.Str().append(source.chars + copied, source.size - copied);
}

// Text outside tags, a stray ">" included, is dropped; a "<" inside a tag
// is part of it, so a tag runs from its "<" to the next ">". A tag still
// open at the end of the text is dropped.
void CSiteStructure::ParseTags(const Source& source, std::size_t& copied)
{
    std::size_t open = Find({source.chars, source.size}, 0, u'<');
    while (open != kNotFound) {
        std::size_t next = open + kWindow <= source.size ? ParseTagInWindow(source, open) : kNotRead;
        if (next == kNotRead)
            next = ParseTagAnyLength(source, open);
        if (next != kNotFound && next - copied >= kCopyPiece) {
            m_Text.Str().append(source.chars + copied, next - copied);
            copied = next;
        }
        open = next;
    }
}

// Reads the tag at open when it has no further "<" and ends within the
// window; returns where the next tag starts (or kNotFound), or kNotRead
// when the tag is not one for this way of reading.
std::size_t CSiteStructure::ParseTagInWindow(const Source& source, std::size_t open)
{
    const char16_t* tag = source.chars + open;
    const Window window = ClassifyWindow(tag);
    const std::uint64_t ends = (window.less | window.greater) & ~std::uint64_t(1);
    if (!ends)
        return kNotRead;
    const unsigned close = Lowest(ends);
    if (window.less >> close & 1)
        return kNotRead;

    const char16_t first = tag[1];
    if (first == u'/') {
        CloseCurrent();
    } else if (first != u'!' && first != u'?') {
        // The content is [1, end): the name, then the pairs after a space.
        const bool emptyElement = close >= 2 && tag[close - 1] == u'/';
        const unsigned end = emptyElement ? close - 1 : close;
        const std::uint64_t spaces = window.space & Before(end) & ~std::uint64_t(1);
        m_Pairs.clear();
        if (!spaces) {
            AddItem(&source, {tag + 1, end - 1u}, nullptr, 0, emptyElement);
        } else {
            const unsigned space = Lowest(spaces);
            unsigned from = space + 1;
            unsigned to = end;
            while (from < to && IsSpace(tag[from]))
                ++from;
            while (to > from && IsSpace(tag[to - 1]))
                --to;
            const std::uint64_t inPairs = From(from) & Before(to);
            const std::uint64_t equalsSigns = window.equals & inPairs;
            const std::uint64_t quotes = window.quote & inPairs;
            for (unsigned pos = from; pos < to;) {
                const std::uint64_t equals = equalsSigns & From(pos);
                if (!equals)
                    break;
                const unsigned at = Lowest(equals);
                unsigned keyFrom = pos;
                unsigned keyTo = at;
                while (keyFrom < keyTo && IsSpace(tag[keyFrom]))
                    ++keyFrom;
                while (keyTo > keyFrom && IsSpace(tag[keyTo - 1]))
                    --keyTo;
                const std::u16string_view key(tag + keyFrom, keyTo - keyFrom);
                std::uint64_t valueQuotes = quotes & From(at + 1);
                if (!valueQuotes) {
                    m_Pairs.push_back({key, {}});
                    break;
                }
                const unsigned valueFrom = Lowest(valueQuotes) + 1;
                valueQuotes &= valueQuotes - 1;
                if (!valueQuotes) {
                    m_Pairs.push_back({key, {tag + valueFrom, to - valueFrom}});
                    break;
                }
                const unsigned valueTo = Lowest(valueQuotes);
                m_Pairs.push_back({key, {tag + valueFrom, valueTo - valueFrom}});
                pos = valueTo + 1;
            }
            AddItem(&source, {tag + 1, space - 1u}, m_Pairs.data(), m_Pairs.size(), emptyElement);
        }
    }
    const std::uint64_t later = window.less & From(close + 1);
    if (later)
        return open + Lowest(later);
    return Find({source.chars, source.size}, open + close + 1, u'<');
}

// Reads the tag at open however long it is, and whatever "<" it holds;
// returns where the next tag starts, or kNotFound.
std::size_t CSiteStructure::ParseTagAnyLength(const Source& source, std::size_t open)
{
    const std::u16string_view text(source.chars, source.size);
    const std::size_t stop = FindEither(text, open + 1, u'<', u'>');
    if (stop == kNotFound)
        return kNotFound;
    Tag tag;
    std::size_t close = stop;
    bool inSource = true;
    if (text[stop] == u'>') {
        tag = ClassifyPlainTag(text.substr(open, close + 1 - open));
    } else {
        close = Find(text, stop, u'>');
        if (close == kNotFound)
            return kNotFound;
        tag = ClassifyNestedTag(text.substr(open, close + 1 - open), m_Scratch);
        if (tag.kind == TagKind::Start || tag.kind == TagKind::EmptyElement)
            tag.content = Keep(tag.content);
        inSource = false;
    }
    switch (tag.kind) {
    case TagKind::Ignored:
        break;
    case TagKind::Start:
    case TagKind::EmptyElement:
        StoreElement(source, tag.content, inSource, tag.kind == TagKind::EmptyElement);
        break;
    case TagKind::End:
        CloseCurrent();
        break;
    }
    return Find(text, close + 1, u'<');
}

std::u16string_view CSiteStructure::Keep(std::u16string_view text)
{
    if (text.empty())
        return {};
    const std::size_t bytes = text.size() * sizeof(char16_t);
    auto* copy = static_cast<char16_t*>(m_Storage.Allocate((bytes + Storage::kUnit - 1) & ~(Storage::kUnit - 1)));
    std::memcpy(copy, text.data(), bytes);
    return {copy, text.size()};
}

// Splits a tag's content, a slice of the text being read when inSource, into
// its name and pairs.
void CSiteStructure::StoreElement(const Source& source, std::u16string_view content, bool inSource,
                                  bool emptyElement)
{
    // Only a space splits the name from the pairs; tabs stay in the name.
    const std::size_t space = Find(content, 0, u' ');
    const std::u16string_view type = content.substr(0, space);
    const std::u16string_view text = space == kNotFound ? std::u16string_view() : Trimmed(content.substr(space + 1));

    // Reads key="value" pairs. A value starts after the first double quote
    // that follows the "="; when there is none, or no closing quote, the
    // pair is the element's last one (empty value, or the rest of the text).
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
    AddItem(inSource ? &source : nullptr, type, m_Pairs.data(), m_Pairs.size(), emptyElement);
}

// Adds an element with its pairs (reordered here) to the tree: the first
// named element is the root, every later one a child of the current item.
// Views into source's text being read (its copy is not made yet) are moved
// onto the copy as they are stored.
void CSiteStructure::AddItem(const Source* source, std::u16string_view type, CSiteValue* pairs, std::size_t count,
                             bool emptyElement)
{
    const std::size_t kept = SortAndKeepLast(pairs, count);
    if (source) {
        const auto onCopy = [source](std::u16string_view view) {
            return view.empty() ? std::u16string_view()
                                : std::u16string_view(source->kept + (view.data() - source->chars), view.size());
        };
        type = onCopy(type);
        for (std::size_t i = 0; i < kept; ++i)
            pairs[i] = {onCopy(pairs[i].key), onCopy(pairs[i].value)};
    }
    if (m_Root.m_Type.empty()) {
        // The current item stays the root; pairs replace earlier ones only
        // when there are some.
        m_Root.m_Type = type;
        if (kept) {
            auto* values = static_cast<CSiteValue*>(m_Storage.Allocate(kept * sizeof(CSiteValue)));
            std::uninitialized_copy_n(pairs, kept, values);
            m_Root.m_Values = values;
            m_Root.m_ValueCount = kept;
        }
        return;
    }
    // The item and its pairs in one piece.
    static_assert(sizeof(CSiteItem) % Storage::kUnit == 0 && sizeof(CSiteValue) % Storage::kUnit == 0);
    static_assert(alignof(CSiteItem) <= Storage::kUnit && alignof(CSiteValue) <= Storage::kUnit);
    void* piece = m_Storage.Allocate(sizeof(CSiteItem) + kept * sizeof(CSiteValue));
    auto* item = new (piece) CSiteItem;
    auto* values = reinterpret_cast<CSiteValue*>(static_cast<std::byte*>(piece) + sizeof(CSiteItem));
    std::uninitialized_copy_n(pairs, kept, values);
    item->m_Type = type;
    item->m_Values = kept ? values : nullptr;
    item->m_ValueCount = kept;
    item->m_Parent = m_Current;
    if (m_LastOfCurrent)
        m_LastOfCurrent->m_NextSibling = item;
    else
        m_Current->m_FirstChild = item;
    if (emptyElement) {
        m_LastOfCurrent = item;
    } else {
        m_Current = item;
        m_LastOfCurrent = nullptr;
    }
}

// An end tag: the current item's parent becomes current, and the item just
// closed is its last child (nothing was added to the parent meanwhile).
void CSiteStructure::CloseCurrent()
{
    if (!m_Current->m_Parent)
        return;
    m_LastOfCurrent = m_Current;
    m_Current = m_Current->m_Parent;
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
    m_Root.m_Cursor = nullptr;
    m_Current = &m_Root;
    m_LastOfCurrent = nullptr;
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
