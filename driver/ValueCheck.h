// Stored values that no page can use: a layout kind outside the table, a
// grid without columns, an alpha past opaque, a negative period and the
// like. The object takes them as they are; the driver says what the page
// will do with them.
#pragma once

#include "driver/RecordCodec.h"

#include <string>
#include <vector>

// One line per such value: "m_Slides[2].m_Columns is 0: <what the page does>".
std::vector<std::string> UnusableValues(const ObjectValues& values);
