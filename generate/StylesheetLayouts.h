// The second section of the stylesheet: one block of rules per slide, chosen
// by the slide's layout kind and scoped to the slide by the class
// slide--layout-<position>.
#pragma once

#include <cstddef>
#include <string>

class CCorvaneExtension;

void AppendSlideRules(std::u16string& out, const CCorvaneExtension& object);

// About the length of that section, for reserving the text.
std::size_t EstimatedSlideRulesLength(const CCorvaneExtension& object);
