// Room for the long texts that page code is appended into.
#pragma once

#include <cstddef>
#include <string>

// Reserves room for a text of about `length` units. A large text (a show of
// many thousand slides) asks for huge pages: faulting in fresh 4 KB pages one
// by one otherwise costs about as much as writing the text.
void ReserveText(std::u16string& out, std::size_t length);
