// Basic types and the export macro of the platform library, our stand-in for
// the host's class library and the desktop system it runs on. The host, the
// plug-in and the driver all link this one shared library, so types such as
// CString and the archive error have a single definition across modules.
#pragma once

#include <cstdint>

#define PLATFORM_API __attribute__((visibility("default")))

class QPainter;
class QWidget;

using COLORREF = std::uint32_t;  // 0x00BBGGRR: red in the low byte
using LPCTSTR = const char16_t*; // zero-terminated 16-bit text, read only
using LPTSTR = char16_t*;
using UINT = unsigned int;

// Drawing context: the host paints through a QPainter here.
using HDC = QPainter*;
// Parent window of dialogs.
using HWND = QWidget*;

struct CorvaneBitmap;            // defined by the platform library
using HBITMAP = CorvaneBitmap*;  // owned by whoever a function says; freed with DeleteObject

struct RECT {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

constexpr COLORREF RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
