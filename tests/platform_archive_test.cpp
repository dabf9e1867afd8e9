#include "platform/CArchive.h"
#include <gtest/gtest.h>
TEST(Smoke, Builds) { SUCCEED(); }
