// Messages on standard error as single lines.
#pragma once

#include <string>
#include <string_view>

// message with line breaks and other control characters written as escapes
// (\n, \r, \xNN; a tab stays), so that names from the user's files (JSON
// keys, paths, image entries) cannot split it over several lines.
std::string OneLine(std::string_view message);

// Prints "quiltane: warning: " and line (as OneLine makes it) on standard
// error, unless warnings are switched off.
void PrintWarning(std::string_view line);

// Switches every warning of this run off (the driver's --quiet) or on.
void ShowWarnings(bool show);
