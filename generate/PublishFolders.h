// Publish folder rules: which sub-folder a file goes to by its extension,
// the publish root for images, and the separator this platform joins with.
#pragma once

#include "platform/CString.h"
#include "platform/CStringArray.h"

#include <string_view>

// Folders from the host end with this separator; a folder and a sub-folder
// name are joined by plain concatenation.
inline constexpr char16_t kPathSeparator = u'/';

// A made-up file name that only carries the extension of script files.
inline constexpr std::u16string_view kScriptProbeName = u"x.js";

// The sub-folder that `folders` gives for the extension of path's last
// component, lower-cased, or empty. Lower-cases each entry of `folders` in
// place as it walks them (only when path has an extension); the last
// matching entry wins.
CString PublishSubFolder(CStringArray& folders, std::u16string_view path);
