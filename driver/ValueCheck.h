// Stored values that no page can use: a layout kind outside the table, a
// grid without columns, an alpha past opaque, a negative period and the
// like. The object takes them as they are; the driver says what the page
// will do with them.
#pragma once

#include "driver/RecordCodec.h"
#include "core/PageAdvice.h"

#include <string>
#include <vector>

// One line per such value: "m_Slides[2].m_Columns is 0: <what the page does>".
std::vector<std::string> UnusableValues(const ObjectValues& values);

// What the page advice (core/PageAdvice) looks at, from the stored values.
AdviceValues AdviceValuesOf(const ObjectValues& values);

// The page advice, and for every local picture that is missing, is no
// picture or one that browsers do not show, a line "slide 1, image 2: ...".
std::vector<std::string> PublishAdvice(const ObjectValues& values);
