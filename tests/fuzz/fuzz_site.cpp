// The host's site-structure text (UTF-8, as the driver reads it): any text
// parses, prints and can be searched without a fault, and the printed tree
// has one line for every item.
#include "FuzzSupport.h"

#include "core/SiteStructure.h"
#include "driver/SiteTreeText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {
std::size_t ItemCount(const CSiteItem& root)
{
    std::size_t count = 0;
    std::vector<const CSiteItem*> pending{&root};
    while (!pending.empty()) {
        const CSiteItem* item = pending.back();
        pending.pop_back();
        ++count;
        for (const CSiteItem* child = item->FirstChild(); child; child = child->NextSibling())
            pending.push_back(child);
    }
    return count;
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CSiteStructure site;
    site.Parse(CString::FromUtf8(text));
    const std::string printed = SiteTreeText(site.GetRoot());
    // Values may hold line ends of their own, so a tree prints at least one line per item.
    FUZZ_REQUIRE(std::size_t(std::count(printed.begin(), printed.end(), '\n')) >= ItemCount(site.GetRoot()));
    site.FindItemByName(CString(u"index"));
    return 0;
}
