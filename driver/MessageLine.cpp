/*
 * Flattens message text to a single line and sends warnings through that step to standard error,
 * unless a process-wide flag has muted them.
 */
#include "driver/MessageLine.h"

#include <cstdio>

std::string OneLine(std::string_view message)
{
    std::string line;
    for (const char ch : message) {
        if (ch == '\n') {
            line += "\\n";
        } else if (ch == '\r') {
            // The unsigned cast keeps UTF-8 bytes of 0x80 and above out; byte 0x1B comes out as
            // \x1B.
            line += "\\r";
        } else if (static_cast<unsigned char>(ch) < 0x20 && ch != '\t') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            line += "\\x";
            line += kHex[(ch >> 4) & 0xF];
            line += kHex[ch & 0xF];
        } else {
            line += ch;
        }
    }
    return line;
}

namespace {
bool warningsShown = true;
}

void ShowWarnings(bool show)
{
    warningsShown = show;
}

void PrintWarning(std::string_view line)
{
    if (!warningsShown)
        return;
    std::fprintf(stderr, "quiltane: warning: %s\n", OneLine(line).c_str());
}
