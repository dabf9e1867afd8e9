// The last section of the stylesheet: the controls box and the previous and
// next arrows, each with an inline SVG icon in the navigation colour.
#pragma once

#include <string>

class CCorvaneExtension;

void AppendNavigationRules(std::u16string& out, const CCorvaneExtension& object);
