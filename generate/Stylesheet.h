// The slideshow's stylesheet (CCorvaneExtension::GetCSS): the base rules,
// one block per slide and the navigation rules, in that order, with $ID$
// written literally for the host to replace.
#pragma once

#include <string>

class CCorvaneExtension;

// Appends the whole stylesheet; reserves room for it first.
void AppendStylesheet(std::u16string& out, const CCorvaneExtension& object);
