/*
 * Rounds a buffer inwards to 2 MB boundaries and passes what is left to madvise.
 */
#include "HugePages.h"

#include <cstdint>

#include <sys/mman.h>

void PreferHugePages(const void* data, std::size_t bytes)
{
    constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
    if (bytes < 4 * kHugePage)
        return;
    const auto first = reinterpret_cast<std::uintptr_t>(data);
    // The start rounds up and the end down, so memory beside the buffer is not advised.
    const std::uintptr_t begin = (first + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (first + bytes) & ~(kHugePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}
