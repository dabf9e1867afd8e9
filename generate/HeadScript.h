// The page head's script elements, the start-up statements for the page's
// document-ready code, and the resource the page needs from the host.
#pragma once

#include "platform/CString.h"
#include "platform/CStringArray.h"

#include <array>
#include <cstdint>
#include <string_view>

// The scripts the plug-in carries and publishes, in the order the page
// loads them and publishing writes them.
inline constexpr std::array<std::u16string_view, 3> kCarriedScripts = {
    u"imagesloaded.pkgd.min.js",
    u"anime.min.js",
    u"quiltane.js",
};

// Supplied by the host, not carried; the start-up statements use it.
inline constexpr std::u16string_view kJQueryResource = u"jquery-1.12.4.min.js";

// The script elements of the page head (GetHeaderHtml), below the publish
// sub-folder for scripts; lower-cases publishFolders as PublishSubFolder does.
CString HeadScriptElements(CStringArray& publishFolders);

// The start-up statements (GetDocumentReadyScript): the runtime object, the
// arrows' handlers and, unless interval is 0, the autoplay timer.
CString DocumentReadyScript(std::int32_t interval);

// Appends the jQuery file the host supplies unless resources names it.
void IncludeJQuery(CStringArray& resources);
