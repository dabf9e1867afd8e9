// Library resources looked up by identifier (bitmaps) and by kind and name
// (script texts), through the chain of loaded modules, like the host's
// extension-module registration.
#pragma once

#include "PlatformApi.h"

#include <cstddef>
#include <span>

class QImage;

struct PLATFORM_API ResourceBitmap {
    unsigned id;
    const char* xpm;   // the picture as XPM text (our resource source format)
    int bitsPerPixel;  // 8 (256 colours, palette) or 24
};

struct PLATFORM_API ResourceNamed {
    const char16_t* kind;  // for example u"JS"
    const char16_t* name;  // file name; looked up without regard to case
    const unsigned char* data;
    std::size_t size;
};

struct PLATFORM_API ResourceModule {
    const char* moduleName;
    std::span<const ResourceBitmap> bitmaps;
    std::span<const ResourceNamed> named;
};

// Joins a module's resources to the look-up chain (newest first) and removes
// them again. The module and its tables must outlive the registration.
// Returns false when the module cannot be registered.
PLATFORM_API bool AfxAddResourceModule(const ResourceModule* module);
PLATFORM_API void AfxRemoveResourceModule(const ResourceModule* module);

// A new bitmap from resource id, owned by the caller (free it with
// DeleteObject); null when no module has it or it cannot be decoded.
PLATFORM_API HBITMAP LoadBitmapResource(unsigned id);
// The bytes of a named resource, owned by its module; empty when not found.
PLATFORM_API std::span<const unsigned char> FindNamedResource(const char16_t* kind, const char16_t* name);

// Bitmap handles.
PLATFORM_API void DeleteObject(HBITMAP bitmap);  // null is ignored
// The picture of a bitmap (a copy); a null image for a null handle.
PLATFORM_API QImage BitmapImage(HBITMAP bitmap);
// Pixel format of a bitmap: 8 for palette bitmaps, 24 for true colour.
PLATFORM_API int BitmapBitsPerPixel(HBITMAP bitmap);
