// The property sheet's advice line: the page advice (generate/PageAdvice)
// for the values being edited, as one line under the pages and the whole
// list as its tooltip. The sheet only shows it; nothing is changed.
#pragma once

#include "core/LayoutItem.h"
#include "generate/PageAdvice.h"

#include <QString>

#include <string>
#include <vector>

struct CStyleFields;

AdviceValues AdviceValuesOf(const CLayoutList& slides, const CStyleFields& fields);

// "2 things may break or weaken the published page: <the first>"; empty
// without advice.
QString AdviceLineText(const std::vector<std::string>& advice);

// Every piece of advice, one a line.
QString AdviceToolTip(const std::vector<std::string>& advice);
