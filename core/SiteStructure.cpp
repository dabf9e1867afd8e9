#include "core/SiteStructure.h"

#include "core/SiteTextMarks.h"

#include <QStringView>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>

namespace {
constexpr std::size_t kNotFound = std::u16string_view::npos;
constexpr std::size_t kFirstBlockBytes = 64 * 1024;
constexpr std::size_t kLargestBlockBytes = 8 * 1024 * 1024;

// The text is marked and read in regions of this many words of 64
// characters: their marks stay in the first-level cache while the region's
// tags are read. A tag that does not fit in one is read character by
// character.
constexpr std::size_t kWord = 64;
constexpr std::size_t kRegionWords = 64;

// A tag's content is read up to this many characters, as many as a CString
// counts, so that every place in it fits the 32 bits of a CSitePairPlace.
constexpr std::size_t kLongestContent = std::size_t(std::numeric_limits<int>::max());

std::size_t Find(std::u16string_view text, std::size_t from, char16_t ch)
{
    return text.find(ch, from);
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
inline bool IsSpace(char16_t ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n' || ch == u'\v' || ch == u'\f';
}

// Narrows [from, to) of chars by the white space at both ends.
inline void Trim(const char16_t* chars, std::size_t& from, std::size_t& to)
{
    while (from < to && IsSpace(chars[from]))
        ++from;
    while (to > from && IsSpace(chars[to - 1]))
        --to;
}

std::u16string_view KeyOf(const char16_t* base, const CSitePairPlace& pair)
{
    return {base + pair.keyFrom, pair.keyLength};
}

// Orders an element's pairs by key, keeping the order of equal keys (a few
// pairs are the rule; insertion sort needs no memory), then keeps the last
// of each key. Returns how many are kept, at the front.
std::uint32_t SortAndKeepLast(const char16_t* base, CSitePairPlace* pairs, std::uint32_t count)
{
    if (count < 2)
        return count;
    const auto less = [base](const CSitePairPlace& a, const CSitePairPlace& b) { return KeyOf(base, a) < KeyOf(base, b); };
    if (count == 2) {
        const int order = KeyOf(base, pairs[0]).compare(KeyOf(base, pairs[1]));
        if (order > 0)
            std::swap(pairs[0], pairs[1]);
        else if (order == 0)
            pairs[0] = pairs[1];
        return order == 0 ? 1 : 2;
    }
    constexpr std::uint32_t kInsertionSortLimit = 16;
    if (count <= kInsertionSortLimit) {
        for (std::uint32_t i = 1; i < count; ++i)
            for (std::uint32_t j = i; j > 0 && less(pairs[j], pairs[j - 1]); --j)
                std::swap(pairs[j], pairs[j - 1]);
    } else {
        std::stable_sort(pairs, pairs + count, less);
    }
    std::uint32_t kept = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (i + 1 < count && KeyOf(base, pairs[i + 1]) == KeyOf(base, pairs[i]))
            continue;
        pairs[kept++] = pairs[i];
    }
    return kept;
}

// Position of the first mark of one kind in [from, to) of a region, or to.
template <std::uint64_t SiteTextMarks::*Kind>
std::size_t NextMark(const SiteTextMarks* marks, std::size_t from, std::size_t to)
{
    if (from >= to)
        return to;
    std::size_t word = from / kWord;
    std::uint64_t bits = marks[word].*Kind & (~std::uint64_t(0) << (from % kWord));
    const std::size_t lastWord = (to - 1) / kWord;
    while (!bits) {
        if (++word > lastWord)
            return to;
        bits = marks[word].*Kind;
    }
    return std::min(word * kWord + std::size_t(std::countr_zero(bits)), to);
}

// The marks of the 64 characters from at on, of a region whose marks are
// followed by a clear word.
SiteTextMarks WindowAt(const SiteTextMarks* marks, std::size_t at)
{
    const SiteTextMarks& low = marks[at / kWord];
    const SiteTextMarks& high = marks[at / kWord + 1];
    const unsigned shift = unsigned(at % kWord);
    // Two steps, so that a shift of 0 moves the high word out entirely.
    const auto join = [shift](std::uint64_t a, std::uint64_t b) { return a >> shift | (b << 1) << (63 - shift); };
    return {join(low.less, high.less), join(low.ends, high.ends), join(low.quote, high.quote),
            join(low.equals, high.equals), join(low.space, high.space)};
}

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
    const std::u16string_view wanted = key.Str();
    const CSitePairPlace* end = m_Pairs + m_PairCount;
    const CSitePairPlace* it = std::lower_bound(
        m_Pairs, end, wanted, [this](const CSitePairPlace& pair, std::u16string_view k) { return KeyOf(m_Base, pair) < k; });
    return it != end && KeyOf(m_Base, *it) == wanted ? CString(std::u16string_view(m_Base + it->valueFrom, it->valueLength))
                                                      : CString();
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

std::byte* CSiteStructure::Storage::ReserveInNextBlock(std::size_t bytes)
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
    m_TextLength = 0;
    if (m_TextCapacity < chars.size()) {
        m_Text.reset();
        m_TextCapacity = 0;
        m_Text = std::make_unique_for_overwrite<char16_t[]>(chars.size());
        m_TextCapacity = chars.size();
    }
    m_TextLength = chars.size();
    Reader reader{chars.data(), m_Text.get(), chars.size(), 0};
    const auto copyRest = [&reader] {
        if (reader.copied < reader.size)
            std::memcpy(reader.copy + reader.copied, reader.text + reader.copied,
                        (reader.size - reader.copied) * sizeof(char16_t));
    };
    try {
        ParseTags(reader);
    } catch (...) {
        // The text is kept whole even when the tree could not be.
        copyRest();
        throw;
    }
    copyRest();
}

// Text outside tags, a stray ">" included, is dropped; a "<" inside a tag
// is part of it, so a tag runs from its "<" to the next ">". A tag still
// open at the end of the text is dropped.
void CSiteStructure::ParseTags(Reader& reader)
{
    const SiteMarkFunction mark = CurrentSiteMarkFunction();
    SiteTextMarks marks[kRegionWords + 1];
    std::size_t pos = 0;
    while (pos < reader.size) {
        const std::size_t from = pos / kWord * kWord;
        const std::size_t to = std::min(reader.size, from + kRegionWords * kWord);
        mark(reader.text + from, reader.copy + from, to - from, marks);
        marks[(to - from + kWord - 1) / kWord] = {};
        reader.copied = std::max(reader.copied, to);
        pos = from + ParseRegion(reader.copy + from, to - from, pos - from, marks);
        if (pos == to)
            continue;
        // The tag at pos does not end in the region: the next region starts
        // with it, unless it is longer than a region or the text ends.
        if (to == reader.size)
            break;
        if (pos / kWord * kWord == from)
            pos = ParseLongTag(reader, pos);
    }
}

// Reads the tags of one region of the copy, chars[0, size), from pos on;
// returns size when all are read, or where a tag starts that does not end
// in the region. marks has a clear word after the region's.
std::size_t CSiteStructure::ParseRegion(const char16_t* chars, std::size_t size, std::size_t pos,
                                        const SiteTextMarks* marks)
{
    std::size_t open = NextMark<&SiteTextMarks::less>(marks, pos, size);
    while (open < size) {
        const SiteTextMarks window = WindowAt(marks, open);
        const std::uint64_t ends = window.ends & ~std::uint64_t(1);
        if (ends) {
            const unsigned close = Lowest(ends);
            if (!(window.less >> close & 1)) {
                ReadWindowTag(chars + open, window, close);
                const std::uint64_t later = window.less & From(close + 1);
                open = later ? open + Lowest(later) : NextMark<&SiteTextMarks::less>(marks, open + close + 1, size);
                continue;
            }
        }
        // The tag ends past the window or holds another "<".
        std::size_t close = open;
        do
            close = NextMark<&SiteTextMarks::ends>(marks, close + 1, size);
        while (close < size && chars[close] == u'<');
        if (close == size)
            return open;
        ReadTag({chars + open, close + 1 - open});
        open = NextMark<&SiteTextMarks::less>(marks, close + 1, size);
    }
    return size;
}

// Reads a tag that ends at close within its window and holds no further
// "<": its pairs go straight into the item's storage.
void CSiteStructure::ReadWindowTag(const char16_t* tag, const SiteTextMarks& window, unsigned close)
{
    const char16_t first = tag[1];
    if (first == u'/') {
        CloseCurrent();
        return;
    }
    if (first == u'!' || first == u'?')
        return;
    // The content is [1, end): the name, then the pairs after a space (only
    // a space splits them; tabs stay in the name).
    const bool emptyElement = close >= 2 && tag[close - 1] == u'/';
    const unsigned end = emptyElement ? close - 1 : close;
    const char16_t* base = tag + 1;
    const std::uint64_t spaces = window.space & Before(end);
    if (!spaces) {
        StoreItem(m_Storage.Reserve(sizeof(CSiteItem)), base, end - 1u, nullptr, 0, emptyElement);
        return;
    }
    const unsigned space = Lowest(spaces);
    std::size_t from = space + 1;
    std::size_t to = end;
    Trim(tag, from, to);

    // Reads key="value" pairs. A value starts after the first double quote
    // that follows the "="; when there is none, or no closing quote, the
    // pair is the element's last one (empty value, or the rest of the text).
    // Each pair but the last takes at least three characters.
    const std::size_t most = (to - from + 2) / 3 + 1;
    std::byte* place = m_Storage.Reserve(sizeof(CSiteItem) + most * sizeof(CSitePairPlace));
    auto* pairs = reinterpret_cast<CSitePairPlace*>(place + sizeof(CSiteItem));
    const std::uint64_t inPairs = From(unsigned(from)) & Before(unsigned(to));
    const std::uint64_t equalsSigns = window.equals & inPairs;
    const std::uint64_t quotes = window.quote & inPairs;
    std::uint32_t count = 0;
    for (unsigned at = unsigned(from); at < to;) {
        const std::uint64_t equals = equalsSigns & From(at);
        if (!equals)
            break;
        const unsigned sign = Lowest(equals);
        std::size_t keyFrom = at;
        std::size_t keyTo = sign;
        Trim(tag, keyFrom, keyTo);
        CSitePairPlace& pair = pairs[count++];
        pair.keyFrom = std::uint32_t(keyFrom - 1);
        pair.keyLength = std::uint32_t(keyTo - keyFrom);
        std::uint64_t valueQuotes = quotes & From(sign + 1);
        if (!valueQuotes) {
            pair.valueFrom = 0;
            pair.valueLength = 0;
            break;
        }
        const unsigned valueFrom = Lowest(valueQuotes) + 1;
        valueQuotes &= valueQuotes - 1;
        const unsigned valueTo = valueQuotes ? Lowest(valueQuotes) : unsigned(to);
        pair.valueFrom = valueFrom - 1;
        pair.valueLength = valueTo - valueFrom;
        at = valueTo + 1;
    }
    StoreItem(place, base, space - 1u, pairs, count, emptyElement);
}

// Reads the tag at open however long it is; returns where reading goes on,
// the end of the text when the tag never ends.
std::size_t CSiteStructure::ParseLongTag(Reader& reader, std::size_t open)
{
    const std::size_t close = Find({reader.text, reader.size}, open + 1, u'>');
    if (close == kNotFound)
        return reader.size;
    if (reader.copied < close + 1) {
        std::memcpy(reader.copy + reader.copied, reader.text + reader.copied,
                    (close + 1 - reader.copied) * sizeof(char16_t));
        reader.copied = close + 1;
    }
    ReadTag({reader.copy + open, close + 1 - open});
    return close + 1;
}

// Reads a whole tag of the copy, "<" to ">", character by character.
void CSiteStructure::ReadTag(std::u16string_view tag)
{
    Tag read;
    if (Find(tag, 1, u'<') == kNotFound) {
        read = ClassifyPlainTag(tag);
    } else {
        read = ClassifyNestedTag(tag, m_Scratch);
        if (read.kind == TagKind::Start || read.kind == TagKind::EmptyElement)
            read.content = Keep(read.content);
    }
    switch (read.kind) {
    case TagKind::Ignored:
        break;
    case TagKind::Start:
    case TagKind::EmptyElement:
        StoreElement(read.content, read.kind == TagKind::EmptyElement);
        break;
    case TagKind::End:
        CloseCurrent();
        break;
    }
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

// Splits a tag's content, which stays where it is, into its name and pairs.
void CSiteStructure::StoreElement(std::u16string_view content, bool emptyElement)
{
    content = content.substr(0, kLongestContent);
    const char16_t* base = content.data();
    const std::size_t space = Find(content, 0, u' ');
    if (space == kNotFound) {
        StoreItem(m_Storage.Reserve(sizeof(CSiteItem)), base, content.size(), nullptr, 0, emptyElement);
        return;
    }
    std::size_t from = space + 1;
    std::size_t to = content.size();
    Trim(base, from, to);
    const std::u16string_view text = content.substr(0, to);

    const std::size_t most = std::size_t(std::count(text.begin() + std::ptrdiff_t(from), text.end(), u'='));
    std::byte* place = m_Storage.Reserve(sizeof(CSiteItem) + most * sizeof(CSitePairPlace));
    auto* pairs = reinterpret_cast<CSitePairPlace*>(place + sizeof(CSiteItem));
    std::uint32_t count = 0;
    for (std::size_t at = from; at < to;) {
        const std::size_t equals = Find(text, at, u'=');
        if (equals == kNotFound)
            break;
        std::size_t keyFrom = at;
        std::size_t keyTo = equals;
        Trim(base, keyFrom, keyTo);
        CSitePairPlace& pair = pairs[count++];
        pair.keyFrom = std::uint32_t(keyFrom);
        pair.keyLength = std::uint32_t(keyTo - keyFrom);
        const std::size_t valueOpen = Find(text, equals + 1, u'"');
        if (valueOpen == kNotFound) {
            pair.valueFrom = 0;
            pair.valueLength = 0;
            break;
        }
        const std::size_t valueClose = std::min(Find(text, valueOpen + 1, u'"'), to);
        pair.valueFrom = std::uint32_t(valueOpen + 1);
        pair.valueLength = std::uint32_t(valueClose - valueOpen - 1);
        at = valueClose + 1;
    }
    StoreItem(place, base, space, pairs, count, emptyElement);
}

// Adds an element, whose pairs (reordered here) lie at place behind room
// for an item, to the tree: the first named element is the root, every
// later one a child of the current item.
void CSiteStructure::StoreItem(std::byte* place, const char16_t* base, std::size_t typeLength, CSitePairPlace* pairs,
                               std::uint32_t count, bool emptyElement)
{
    static_assert(sizeof(CSiteItem) % Storage::kUnit == 0 && sizeof(CSitePairPlace) % Storage::kUnit == 0);
    static_assert(alignof(CSiteItem) <= Storage::kUnit && alignof(CSitePairPlace) <= Storage::kUnit);
    count = SortAndKeepLast(base, pairs, count);
    if (m_Root.m_TypeLength == 0) {
        // The current item stays the root; pairs replace earlier ones only
        // when there are some.
        if (count) {
            m_Storage.Commit(sizeof(CSiteItem) + count * sizeof(CSitePairPlace));
            m_Root.m_Base = base;
            m_Root.m_TypeLength = std::uint32_t(typeLength);
            m_Root.m_Pairs = pairs;
            m_Root.m_PairCount = count;
        } else if (!m_Root.m_PairCount) {
            m_Root.m_Base = base;
            m_Root.m_TypeLength = std::uint32_t(typeLength);
        } else if (typeLength) {
            GiveRootType({base, typeLength});
        }
        return;
    }
    m_Storage.Commit(sizeof(CSiteItem) + count * sizeof(CSitePairPlace));
    auto* item = new (place) CSiteItem;
    item->m_Base = base;
    item->m_TypeLength = std::uint32_t(typeLength);
    item->m_Pairs = count ? pairs : nullptr;
    item->m_PairCount = count;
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

// The root takes the type of an element without pairs and keeps those of an
// earlier one: the type and the kept keys and values are put together in
// one piece, so that they share a base again.
void CSiteStructure::GiveRootType(std::u16string_view type)
{
    const CSiteValues kept = m_Root.Values();
    std::u16string& text = m_Scratch;
    text.assign(type);
    auto* pairs = static_cast<CSitePairPlace*>(m_Storage.Allocate(kept.size() * sizeof(CSitePairPlace)));
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const CSiteValue pair = kept[i];
        pairs[i].keyFrom = std::uint32_t(text.size());
        pairs[i].keyLength = std::uint32_t(pair.key.size());
        text += pair.key;
        pairs[i].valueFrom = std::uint32_t(text.size());
        pairs[i].valueLength = std::uint32_t(pair.value.size());
        text += pair.value;
    }
    m_Root.m_Base = Keep(text).data();
    m_Root.m_TypeLength = std::uint32_t(type.size());
    m_Root.m_Pairs = pairs;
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
    m_Root.m_Base = nullptr;
    m_Root.m_TypeLength = 0;
    // The root's pairs go too: a text without a root must not inherit them.
    m_Root.m_Pairs = nullptr;
    m_Root.m_PairCount = 0;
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
    static constexpr std::u16string_view kName = u"name";
    for (CSiteItem* item = m_Root.FirstChild(); item; item = NextInDocument(item, &m_Root)) {
        const CSiteValues values = item->Values();
        const auto value =
            std::find_if(values.begin(), values.end(), [](const CSiteValue& pair) { return pair.key == kName; });
        if (value != values.end() ? EqualNoCase((*value).value, name) : name.IsEmpty())
            return item;
    }
    return nullptr;
}
