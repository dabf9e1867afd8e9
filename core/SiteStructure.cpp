#include "core/SiteStructure.h"

#include <QStringView>

#include <string>
#include <utility>

namespace {
constexpr std::size_t kTagReserve = 4096;

// The text of the tag being read. It starts with a reservation of 4096
// characters and doubles it whenever a tag outgrows it, so long texts and
// long tags are read without repeated reallocation.
class TagBuffer {
public:
    TagBuffer() { m_Text.reserve(m_Reserved); }

    void Append(std::u16string_view text)
    {
        const std::size_t needed = m_Text.size() + text.size();
        if (needed > m_Reserved) {
            while (m_Reserved < needed)
                m_Reserved *= 2;
            m_Text.reserve(m_Reserved);
        }
        m_Text.append(text);
    }
    void Clear() { m_Text.clear(); }
    std::u16string_view Text() const { return m_Text; }

private:
    std::size_t m_Reserved = kTagReserve;
    std::u16string m_Text;
};

enum class TagKind { Ignored, Start, EmptyElement, End };

struct Tag {
    TagKind kind;
    std::u16string_view content;  // the element's name and key/value text
};

// Classifies a tag ("<" ... ">"), walking it with the previous character in
// mind, and gives its content without the marking characters. scratch holds
// the content when it has to be assembled.
Tag ClassifyTag(std::u16string_view tag, std::u16string& scratch)
{
    // The usual tag has no "<" after its first character: its content is a
    // slice of it.
    if (tag.size() >= 2 && tag.find(u'<', 1) == std::u16string_view::npos) {
        const char16_t first = tag[1];
        if (first == u'!' || first == u'?')
            return {TagKind::Ignored, {}};
        if (first == u'/')
            return {TagKind::End, tag.substr(2, tag.size() - 3)};
        if (tag.size() >= 3 && tag[tag.size() - 2] == u'/')
            return {TagKind::EmptyElement, tag.substr(1, tag.size() - 3)};
        return {TagKind::Start, tag.substr(1, tag.size() - 2)};
    }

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
        return {TagKind::End, scratch};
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

// Reads key="value" pairs. A value starts after the first double quote that
// follows the "="; when there is none, or no closing quote, the pair is the
// element's last one (empty value, or the rest of the text).
void ReadValues(std::u16string_view text, std::map<CString, CString>& values)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t equals = text.find(u'=', pos);
        if (equals == std::u16string_view::npos)
            return;
        CString key(Trimmed(text.substr(pos, equals - pos)));
        const std::size_t open = text.find(u'"', equals + 1);
        if (open == std::u16string_view::npos) {
            values.insert_or_assign(std::move(key), CString());
            return;
        }
        const std::size_t close = text.find(u'"', open + 1);
        if (close == std::u16string_view::npos) {
            values.insert_or_assign(std::move(key), CString(text.substr(open + 1)));
            return;
        }
        values.insert_or_assign(std::move(key), CString(text.substr(open + 1, close - open - 1)));
        pos = close + 1;
    }
}

bool EqualNoCase(const CString& a, const CString& b)
{
    const QStringView left(a.Str().data(), qsizetype(a.Str().size()));
    const QStringView right(b.Str().data(), qsizetype(b.Str().size()));
    return left.compare(right, Qt::CaseInsensitive) == 0;
}
}

CSiteItem::~CSiteItem()
{
    std::vector<std::unique_ptr<CSiteItem>> pending = std::move(m_Children);
    while (!pending.empty()) {
        std::unique_ptr<CSiteItem> item = std::move(pending.back());
        pending.pop_back();
        for (auto& child : item->m_Children)
            pending.push_back(std::move(child));
        item->m_Children.clear();
    }
}

CString CSiteItem::GetValue(const CString& key) const
{
    const auto it = m_Values.find(key);
    return it == m_Values.end() ? CString() : it->second;
}

CSiteItem* CSiteItem::GetFirstChild()
{
    m_ChildCursor = 0;
    return GetNextChild();
}

CSiteItem* CSiteItem::GetNextChild()
{
    return m_ChildCursor < m_Children.size() ? m_Children[m_ChildCursor++].get() : nullptr;
}

CSiteStructure::CSiteStructure() : m_Current(&m_Root) {}

void CSiteStructure::Parse(const CString& text)
{
    Clear();
    m_Text = text;
    const std::u16string_view source = m_Text.Str();
    if (source.empty())
        return;

    TagBuffer tag;
    std::u16string scratch;
    scratch.reserve(kTagReserve);
    // Text outside tags, a stray ">" included, is dropped; a "<" inside a tag
    // is part of it, so a tag runs from its "<" to the next ">". A tag still
    // open at the end of the text is dropped.
    std::size_t pos = 0;
    for (;;) {
        const std::size_t open = source.find(u'<', pos);
        if (open == std::u16string_view::npos)
            break;
        const std::size_t close = source.find(u'>', open + 1);
        if (close == std::u16string_view::npos)
            break;
        tag.Append(source.substr(open, close + 1 - open));
        const Tag classified = ClassifyTag(tag.Text(), scratch);
        switch (classified.kind) {
        case TagKind::Ignored:
            break;
        case TagKind::Start:
        case TagKind::EmptyElement:
            StoreElement(classified.content, classified.kind == TagKind::EmptyElement);
            break;
        case TagKind::End:
            if (m_Current->m_Parent)
                m_Current = m_Current->m_Parent;
            break;
        }
        tag.Clear();
        pos = close + 1;
    }
}

void CSiteStructure::StoreElement(std::u16string_view content, bool emptyElement)
{
    // Only a space splits the name from the pairs; tabs stay in the name.
    const std::size_t space = content.find(u' ');
    const std::u16string_view type = content.substr(0, space);
    const std::u16string_view pairs =
        space == std::u16string_view::npos ? std::u16string_view() : Trimmed(content.substr(space + 1));

    if (m_Root.m_Type.IsEmpty()) {
        // The first named element is the root; the current item stays the root.
        m_Root.m_Type = CString(type);
        ReadValues(pairs, m_Root.m_Values);
        return;
    }
    auto item = std::make_unique<CSiteItem>();
    item->m_Type = CString(type);
    ReadValues(pairs, item->m_Values);
    item->m_Parent = m_Current;
    m_Current->m_Children.push_back(std::move(item));
    m_Current = m_Current->m_Children.back().get();
    if (emptyElement)
        m_Current = m_Current->m_Parent;
}

void CSiteStructure::Clear()
{
    m_Root.m_Children.clear();
    m_Root.m_Type.Empty();
    // The root's pairs go too: a text without a root must not inherit them.
    m_Root.m_Values.clear();
    m_Root.GetFirstChild();  // resets the root's child cursor
    m_Current = &m_Root;
}

CSiteItem* CSiteStructure::FindItemByName(const CString& name)
{
    // Depth-first with an explicit stack (children pushed last to first), so
    // that document order holds and deep nesting cannot exhaust the stack.
    // The child cursors are left alone: a caller may be iterating.
    static const CString kName(u"name");
    std::vector<CSiteItem*> pending;
    for (auto it = m_Root.m_Children.rbegin(); it != m_Root.m_Children.rend(); ++it)
        pending.push_back(it->get());
    while (!pending.empty()) {
        CSiteItem* item = pending.back();
        pending.pop_back();
        const auto value = item->m_Values.find(kName);
        if (value != item->m_Values.end() ? EqualNoCase(value->second, name) : name.IsEmpty())
            return item;
        for (auto it = item->m_Children.rbegin(); it != item->m_Children.rend(); ++it)
            pending.push_back(it->get());
    }
    return nullptr;
}
