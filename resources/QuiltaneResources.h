// The plug-in's resource table, registered with the platform when the library
// loads (and by the tests, which link the core directly).
#pragma once

#include "platform/Resources.h"

inline constexpr unsigned IDB_TOOLBAR = 32531;  // 16 x 16, 24 bits per pixel
inline constexpr unsigned IDB_LOGO = 32537;     // 32 x 32, 256 colours; 0xC0C0C0 is transparent

const ResourceModule& QuiltaneResourceModule();
