/*
 * Reserves a string's storage and, from 8 MB up, asks the kernel to back it with huge pages.
 */
#include "generate/TextBuffer.h"

#include <cstdint>

#include <sys/mman.h>

void ReserveText(std::u16string& out, std::size_t length)
{
    out.reserve(length);
    constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
    if (out.capacity() * sizeof(char16_t) < 4 * kHugePage)
        return;
    const auto first = reinterpret_cast<std::uintptr_t>(out.data());
    // Only whole 2 MB pages inside the buffer qualify, so the start rounds up and the end down.
    const std::uintptr_t begin = (first + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (first + out.capacity() * sizeof(char16_t)) & ~(kHugePage - 1);
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);  // only a hint; failure is harmless
}
