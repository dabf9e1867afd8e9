/*
 * Writes a site item, or a whole tree of them, as UTF-8 text: the type, then each value as
 * key="value". SiteTreeText gives each item a line, parents before children, indented two spaces
 * per level.
 */
#include "core/SiteTreeText.h"

#include <cstddef>
#include <utility>

namespace {
void AppendLine(std::u16string& out, const CSiteItem& item)
{
    out += item.m_Type;
    for (const CSiteValue& pair : item.Values()) {
        out += u' ';
        out += pair.key;
        out += u"=\"";
        out += pair.value;
        out += u'"';
    }
}
}

std::string SiteItemLine(const CSiteItem& item)
{
    std::u16string line;
    AppendLine(line, item);
    return CString(std::move(line)).ToUtf8();
}

std::string SiteTreeText(const CSiteItem& root)
{
    // Built as 16-bit text and converted once; the walk follows the items'
    // links, so deeply nested trees need no stack.
    std::u16string out;
    AppendLine(out, root);
    out += u'\n';
    std::size_t depth = 1;
    for (const CSiteItem* item = root.FirstChild(); item;) {
        out.append(2 * depth, u' ');
        AppendLine(out, *item);
        out += u'\n';
        if (item->FirstChild()) {
            item = item->FirstChild();
            ++depth;
            continue;
        }
        // Climbs from a finished branch to the nearest item with a sibling still to visit. Testing
        // for root first ends the walk there, so root's own siblings stay out.
        while (item != &root && !item->NextSibling()) {
            item = item->m_Parent;
            --depth;
        }
        item = item == &root ? nullptr : item->NextSibling();
    }
    return CString(std::move(out)).ToUtf8();
}
