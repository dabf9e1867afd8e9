// The library's entry: registration on load and unload, and the five C
// exports through which the host presents the plug-in and makes objects.
#include "core/CorvaneExtension.h"
#include "core/HostBoundary.h"
#include "plugin/ModuleRegistration.h"
#include "platform/Resources.h"
#include "resources/QuiltaneResources.h"

#include <algorithm>
#include <string_view>

namespace {
constexpr std::u16string_view kToolbarText = u"Quiltane";
constexpr std::u16string_view kDescription = u"Implements a slideshow where each slide has a different layout";

// Writes at most capacity - 1 characters and a terminator (nothing for a
// capacity of 0). The result is the text's length, or the capacity when that
// is smaller, so a caller sees a cut text as result == capacity.
UINT CopyText(std::u16string_view text, LPTSTR buffer, UINT capacity)
{
    const UINT length = UINT(text.size());
    if (capacity == 0 || !buffer)
        return std::min(length, capacity);
    const UINT written = std::min(length, capacity - 1);
    std::copy_n(text.data(), written, buffer);
    buffer[written] = u'\0';
    return std::min(length, capacity);
}

// The loader cannot be told of a failure from here; a failed registration
// leaves the bitmaps unfound, which every export and Draw tolerate.
__attribute__((constructor)) void OnLibraryLoad()
{
    RegisterQuiltaneModule();
}

__attribute__((destructor)) void OnLibraryUnload()
{
    UnregisterQuiltaneModule();
}
}

extern "C" {
HBITMAP GetToolbarBitmap()
{
    return GuardHostCall([] { return LoadBitmapResource(IDB_TOOLBAR); }, HBITMAP(nullptr));
}

UINT GetToolbarText(LPTSTR buffer, UINT capacity)
{
    return CopyText(kToolbarText, buffer, capacity);
}

CCorvaneExtension* CreateExtensionObject()
{
    // Null when the object or anything it holds cannot be allocated.
    return GuardHostCall([] { return new CCorvaneExtension; }, static_cast<CCorvaneExtension*>(nullptr));
}

void DeleteExtensionObject(CCorvaneExtension* object)
{
    delete object;  // null is ignored
}

UINT GetDescription(LPTSTR buffer, UINT capacity)
{
    return CopyText(kDescription, buffer, capacity);
}
}
