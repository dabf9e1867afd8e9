// The first section of the stylesheet: container, loading indicator, slides,
// image boxes and filter, caption and link button.
#pragma once

#include <string>

class CCorvaneExtension;

void AppendBaseRules(std::u16string& out, const CCorvaneExtension& object);
