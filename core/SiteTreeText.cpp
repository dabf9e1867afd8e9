#include "core/SiteTreeText.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace {
void AppendLine(std::u16string& out, const CSiteItem& item)
{
    out += item.m_Type.Str();
    for (const auto& [key, value] : item.m_Values) {
        out += u' ';
        out += key.Str();
        out += u"=\"";
        out += value.Str();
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
    // Built as 16-bit text and converted once; an explicit stack keeps deeply
    // nested trees from exhausting the call stack.
    std::u16string out;
    std::vector<std::pair<const CSiteItem*, std::size_t>> pending{{&root, 0}};
    while (!pending.empty()) {
        const auto [item, depth] = pending.back();
        pending.pop_back();
        out.append(2 * depth, u' ');
        AppendLine(out, *item);
        out += u'\n';
        for (auto it = item->m_Children.rbegin(); it != item->m_Children.rend(); ++it)
            pending.emplace_back(it->get(), depth + 1);
    }
    return CString(std::move(out)).ToUtf8();
}
