/*
 * Converts a dialog's rectangle to and from profile text and fits it to the screens present.
 * ReadPlacement goes strictly from left to right and stops at the first error, with ReadNumber
 * advancing a shared position and filling in the error itself. FitPlacement picks a screen, then
 * settles the size, then the position, since the position depends on the final size.
 */
#include "editor/DialogPlacement.h"

#include <algorithm>

namespace {
constexpr int kMaxDigits = 7;

// Reads one integer at position; on success advances it.
std::optional<int> ReadNumber(const std::u16string& text, std::size_t& position, bool signAllowed,
                              CPlacementReading& reading)
{
    std::size_t at = position;
    bool negative = false;
    if (signAllowed && at < text.size() && text[at] == u'-') {
        negative = true;
        ++at;
    }
    const std::size_t first = at;
    long value = 0;
    while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
        // Tested before an eighth digit is added, so value stays within 9999999 and cannot
        // overflow; the offset names that eighth digit.
        if (at - first == kMaxDigits) {
            reading.m_ErrorOffset = int(at);
            reading.m_Error = "a number of more than 7 digits";
            return std::nullopt;
        }
        value = value * 10 + (text[at] - u'0');
        ++at;
    }
    if (at == first) {
        reading.m_ErrorOffset = int(at);
        reading.m_Error = "expected a digit";
        return std::nullopt;
    }
    position = at;
    return int(negative ? -value : value);
}

int Overlap(const QRect& a, const QRect& b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : both.width() * both.height();
}

// Moves the span [start, start + length) into [low, low + room) as little as
// possible; when it is longer, its start goes to low.
int PlaceSpan(int start, int length, int low, int room)
{
    // Also keeps the upper bound below from falling under low, which std::clamp does not allow.
    if (length >= room)
        return low;
    // A start of 1900 and length of 400 in a room of 1920 from 0 gives 1520.
    return std::clamp(start, low, low + room - length);
}
}

CPlacementReading ReadPlacement(const CString& text)
{
    const std::u16string& chars = text.Str();
    CPlacementReading reading;
    int values[4] = {};
    std::size_t position = 0;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (position >= chars.size() || chars[position] != u',') {
                reading.m_ErrorOffset = int(position);
                reading.m_Error = "expected \",\"";
                return reading;
            }
            ++position;
        }
        const std::size_t start = position;
        // Only x and y may be negative, as on a screen left of or above the main one; a "-" before
        // the width fails as a missing digit.
        const std::optional<int> value = ReadNumber(chars, position, i < 2, reading);
        if (!value)
            return reading;
        // Reports the start of the number, since position already stands behind it.
        if (i >= 2 && *value < 1) {
            reading.m_ErrorOffset = int(start);
            reading.m_Error = i == 2 ? "a width below 1" : "a height below 1";
            return reading;
        }
        values[i] = *value;
    }
    if (position != chars.size()) {
        reading.m_ErrorOffset = int(position);
        reading.m_Error = "text after the height";
        return reading;
    }
    // Set only once the whole text has passed, so a reading holds either a rectangle or an error.
    reading.m_Rect = QRect(values[0], values[1], values[2], values[3]);
    return reading;
}

CString WritePlacement(const QRect& rect)
{
    return CString::FromUtf8(std::to_string(rect.x()) + "," + std::to_string(rect.y()) + "," +
                             std::to_string(rect.width()) + "," + std::to_string(rect.height()));
}

QRect FitPlacement(const QRect& rect, const std::vector<QRect>& screens, QSize minimum)
{
    if (screens.empty())
        return rect;
    const QRect* screen = &screens.front();
    // The first match wins, so the caller's order of screens decides between overlapping ones.
    const auto holding = std::find_if(screens.begin(), screens.end(),
                                      [&rect](const QRect& s) { return s.contains(rect.center()); });
    if (holding != screens.end()) {
        screen = &*holding;
    } else {
        int best = 0;
        for (const QRect& s : screens) {
            // Strictly greater: on a tie the earlier screen stays, and with no overlap at all the
            // first one does.
            if (Overlap(rect, s) > best) {
                best = Overlap(rect, s);
                screen = &s;
            }
        }
    }
    // The minimum is applied last and so wins: a width of 2500 on a 1920 screen becomes 1920, but
    // a minimum of 2000 makes it 2000.
    const int width = std::max(std::min(rect.width(), screen->width()), minimum.width());
    const int height = std::max(std::min(rect.height(), screen->height()), minimum.height());
    return QRect(PlaceSpan(rect.x(), width, screen->x(), screen->width()),
                 PlaceSpan(rect.y(), height, screen->y(), screen->height()), width, height);
}
