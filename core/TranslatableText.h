// A mark for texts of constexpr tables that the editor shows translated,
// usable in the model without any Qt: u"" "text" is u"text", so the table
// keeps its UTF-16 literal and whatever is written from it stays as it is.
// The translation template's lupdate run takes the mark as
// QT_TRANSLATE_NOOP(context, text); the editor translates the text in the
// same context where it shows it.
#pragma once

#define QUILTANE_TRANSLATE_NOOP16(context, text) u"" text
