// The model must not reach the page code.
#pragma once
#include "platform/CString.h"
#include "generate/Markup.h"
