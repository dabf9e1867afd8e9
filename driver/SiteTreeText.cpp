/*
 * Searches a site tree and prints it by following the child, sibling and parent links in a loop,
 * without recursion. Both walks start at a given root and must not leave its subtree, so they stop
 * climbing as soon as they are back at it. WriteSiteTree does the printing, and SiteTreeText only
 * gathers its pieces.
 */
#include "driver/SiteTreeText.h"

#include <QStringView>

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

namespace {
// The item after item in depth-first document order, within root's subtree.
const CSiteItem* NextInDocument(const CSiteItem* item, const CSiteItem* root)
{
    if (item->FirstChild())
        return item->FirstChild();
    // Climbs to the nearest ancestor with a next sibling. The test against root comes before its
    // siblings are looked at, which keeps the search inside the subtree.
    for (; item && item != root; item = item->m_Parent)
        if (item->NextSibling())
            return item->NextSibling();
    return nullptr;
}

void AppendLine(std::u16string& out, const CSiteItem& item)
{
    out += item.Type();
    for (const CSiteValue& pair : item.Values()) {
        out += u' ';
        out += pair.key;
        out += u"=\"";
        out += pair.value;
        out += u'"';
    }
}
}

const CSiteItem* FindSiteItemByName(const CSiteItem& root, std::u16string_view name)
{
    const QStringView wanted(name.data(), qsizetype(name.size()));
    for (const CSiteItem* item = root.FirstChild(); item; item = NextInDocument(item, &root)) {
        const auto values = item->Values();
        const auto value = std::find_if(values.begin(), values.end(),
                                        [](const CSiteValue& pair) { return pair.key == u"name"; });
        // Only the first "name" pair counts. An item with an empty name and one without any both
        // match an empty search text.
        if (value == values.end() ? name.empty()
                                  : QStringView(value->value.data(), qsizetype(value->value.size()))
                                            .compare(wanted, Qt::CaseInsensitive) == 0)
            return item;
    }
    return nullptr;
}

std::string SiteItemLine(const CSiteItem& item)
{
    std::u16string line;
    AppendLine(line, item);
    return CString(std::move(line)).ToUtf8();
}

void WriteSiteTree(const CSiteItem& root, const std::function<void(std::string_view)>& write)
{
    // Lines are gathered into pieces of about this size before each write.
    constexpr std::size_t kPiece = std::size_t(1) << 16;
    std::string piece;
    std::u16string line;
    const auto put = [&](const CSiteItem& item, std::size_t depth) {
        piece.append(2 * std::min(depth, kDeepestIndentedLevel), ' ');
        if (depth > kDeepestIndentedLevel) {
            piece += '[';
            piece += std::to_string(depth);
            piece += "] ";
        }
        line.clear();
        AppendLine(line, item);
        // The line is copied here, not moved as in SiteItemLine, so that its buffer can serve the
        // next item.
        piece += CString(line).ToUtf8();
        piece += '\n';
        // Checked after a whole line, so every piece ends at a line end and may be longer than
        // kPiece by part of a line.
        if (piece.size() >= kPiece) {
            write(piece);
            piece.clear();
        }
    };
    // The walk follows the items' links, so deeply nested trees need no stack.
    put(root, 0);
    std::size_t depth = 1;
    for (const CSiteItem* item = root.FirstChild(); item;) {
        put(*item, depth);
        if (item->FirstChild()) {
            item = item->FirstChild();
            ++depth;
            continue;
        }
        // Leaves finished levels, lowering depth with each step up. After the last item this
        // arrives at root, which ends the walk; siblings of root are not written.
        while (item != &root && !item->NextSibling()) {
            item = item->m_Parent;
            --depth;
        }
        item = item == &root ? nullptr : item->NextSibling();
    }
    // Hands over the last lines, which did not fill a piece.
    if (!piece.empty())
        write(piece);
}

std::string SiteTreeText(const CSiteItem& root)
{
    std::string text;
    WriteSiteTree(root, [&text](std::string_view piece) { text += piece; });
    return text;
}
