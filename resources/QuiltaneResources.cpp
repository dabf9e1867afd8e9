/*
 * Builds the one table that maps the plug-in's bitmap ids and script names to bytes embedded in
 * the library.
 */
#include "resources/QuiltaneResources.h"

#include <array>
#include <cstddef>

namespace embedded {
// The pictures carry no size: LoadBitmapResource measures them with strlen, so each array has to
// end in a zero byte.
extern const unsigned char toolbar_xpm[];
extern const unsigned char logo_xpm[];
extern const unsigned char imagesloaded_js[];
extern const std::size_t imagesloaded_js_size;
extern const unsigned char anime_js[];
extern const std::size_t anime_js_size;
extern const unsigned char quiltane_js[];
extern const std::size_t quiltane_js_size;
}

const ResourceModule& QuiltaneResourceModule()
{
    // Static because the module holds just spans of these arrays, and the look-up chain keeps the
    // module's address.
    static const std::array<ResourceBitmap, 2> bitmaps = {{
        {IDB_TOOLBAR, reinterpret_cast<const char*>(embedded::toolbar_xpm), 24},
        {IDB_LOGO, reinterpret_cast<const char*>(embedded::logo_xpm), 8},
    }};
    static const std::array<ResourceNamed, 3> named = {{
        {u"JS", u"imagesloaded.pkgd.min.js", embedded::imagesloaded_js, embedded::imagesloaded_js_size},
        {u"JS", u"anime.min.js", embedded::anime_js, embedded::anime_js_size},
        {u"JS", u"quiltane.js", embedded::quiltane_js, embedded::quiltane_js_size},
    }};
    static const ResourceModule module{"quiltane.ucvx", bitmaps, named};
    return module;
}
