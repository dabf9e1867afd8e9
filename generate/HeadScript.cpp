/*
 * Produces the script parts of a published page as text with CRLF line ends, and adds jQuery to a
 * resource list. HeadScriptElements writes the tags that load the carried scripts, and
 * DocumentReadyScript writes the code that creates the slideshow and wires its buttons. Each
 * function does its work inside GuardHostCall.
 */
#include "generate/HeadScript.h"

#include "core/HostBoundary.h"
#include "generate/PublishFolders.h"
#include "generate/ValueFormat.h"

#include <algorithm>
#include <limits>

CString HeadScriptElements(CStringArray& publishFolders)
{
    return GuardHostCall(
        [&]() -> CString {
            // Looked up once, with the probe name, and used for every carried script, so they must
            // all be published to the same folder. When it is empty, src holds the bare file name.
            const CString subFolder = PublishSubFolder(publishFolders, kScriptProbeName);
            std::u16string out;
            out.reserve(kCarriedScripts.size() * (64 + std::size_t(subFolder.GetLength())));
            for (std::u16string_view script : kCarriedScripts) {
                out += u"<script type=\"text/javascript\" src=\"";
                if (!subFolder.IsEmpty()) {
                    out += subFolder.Str();
                    out += u'/';
                }
                out += script;
                out += u"\"></script>\r\n";
            }
            return CString(std::move(out));
        },
        CString());
}

CString DocumentReadyScript(std::int32_t interval)
{
    return GuardHostCall(
        [&]() -> CString {
            std::u16string out;
            out.reserve(512);
            // $ID$ is written out literally, both inside the variable name and in the selectors;
            // nothing here replaces it.
            out += u"   var slideshow$ID$ = new Quiltane(document.getElementById('$ID$'));\r\n";
            out += u"   $('#$ID$ .controls .next').click(function()\r\n";
            out += u"   {\r\n";
            out += u"      slideshow$ID$.next();\r\n";
            out += u"   });\r\n";
            out += u"   $('#$ID$ .controls .prev').click(function() \r\n";
            out += u"   {\r\n";
            out += u"      slideshow$ID$.prev();\r\n";
            out += u"   });\r\n";
            // Zero leaves the timer out, so the slides then change only by the buttons. An
            // interval of 5 is written as 5000, and 3000000 would give 3000000000, which is held
            // to 2147483647.
            if (interval != 0) {
                // Milliseconds in 64 bits, held to the 32-bit range: a huge interval
                // must not wrap round to a short or negative delay.
                const std::int64_t milliseconds = std::clamp<std::int64_t>(
                    std::int64_t(interval) * 1000, std::numeric_limits<std::int32_t>::min(),
                    std::numeric_limits<std::int32_t>::max());
                out += u"   setInterval(function(){ slideshow$ID$.next(); }, ";
                AppendInt(out, std::int32_t(milliseconds));
                out += u");\r\n";
            }
            return CString(std::move(out));
        },
        CString());
}

void IncludeJQuery(CStringArray& resources)
{
    GuardHostCall([&] {
        // The comparison is exact, letter case included; a repeated call finds the earlier entry
        // and adds nothing.
        const bool listed = std::any_of(resources.begin(), resources.end(),
                                        [](const CString& name) { return name.Str() == kJQueryResource; });
        if (!listed)
            resources.Add(CString(kJQueryResource));
    });
}
