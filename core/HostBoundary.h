// Guards for the operations the host calls. The only exception that may
// leave the library is the archive's error, which Serialize passes on; any
// other failure inside an operation (in practice, running out of memory)
// ends that operation with its empty answer instead of reaching the host.
#pragma once

#include "platform/CArchive.h"

#include <utility>

template <typename Operation, typename Result>
Result GuardHostCall(Operation&& operation, Result fallback) noexcept
{
    try {
        return std::forward<Operation>(operation)();
    } catch (...) {
        return fallback;
    }
}

template <typename Operation>
void GuardHostCall(Operation&& operation) noexcept
{
    try {
        std::forward<Operation>(operation)();
    } catch (...) {
    }
}

// For Serialize: the archive's own error passes unchanged; any other
// failure is reported to the host as an archive error.
template <typename Operation>
void GuardArchiveCall(Operation&& operation)
{
    try {
        std::forward<Operation>(operation)();
    } catch (const CArchiveException&) {
        throw;
    } catch (...) {
        throw CArchiveException(CArchiveException::genericException);
    }
}
