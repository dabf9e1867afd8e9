#pragma once

#include <QString>
#include <string_view>

// Marks a text of a constexpr table for translation while keeping it a
// UTF-16 literal: u"" "text" is u"text". The translation template's lupdate
// run takes this as QT_TRANSLATE_NOOP(context, text).
#define QUILTANE_TRANSLATE_NOOP16(context, text) u"" text

// The translation of a table's text (marked as above) in context, or the
// text itself while no translation is installed.
QString TranslatedText(const char* context, std::u16string_view text);
