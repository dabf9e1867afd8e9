// STUB: replaced by the value formatting work.
#include "generate/ValueFormat.h"
#include <string>
CString IntToText(std::int32_t value) { return CString::FromUtf8(std::to_string(value)); }
CString FloatToText(float, int) { return CString(); }
CString FontSizeToPx(std::int32_t) { return CString(); }
CString ColorToHex(COLORREF) { return CString(); }
CString ColorToRgba(COLORREF, std::int32_t) { return CString(); }
void AppendInt(std::u16string& out, std::int32_t value) { out += IntToText(value).Str(); }
