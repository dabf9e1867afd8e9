// One Serialize for both directions: Exchange writes the value when the
// archive is storing and reads it back into the same variable when loading,
// so the order of a record is written down only once.
#pragma once

#include "platform/CArchive.h"
#include "platform/CString.h"

#include <cstdint>

inline void Exchange(CArchive& ar, std::int32_t& value)
{
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

// Colours: the 32-bit value, red in the low byte.
inline void Exchange(CArchive& ar, std::uint32_t& value)
{
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

inline void Exchange(CArchive& ar, CString& text)
{
    if (ar.IsStoring())
        ar << text;
    else
        ar >> text;
}
