#pragma once

// QUILTANE_TRANSLATE_NOOP16 marks the texts of the editor's constexpr tables
// as it does those of the model's.
#include "core/TranslatableText.h"

#include <QString>
#include <cstdint>
#include <string_view>

// The translation of a table's text (marked as above) in context, or the
// text itself while no translation is installed.
QString TranslatedText(const char* context, std::u16string_view text);

// The name the editor shows for a layout kind: translated, English without
// a translation, empty for a kind outside the table. What is stored and
// written keeps the English name.
QString TranslatedLayoutName(std::int32_t layout);
