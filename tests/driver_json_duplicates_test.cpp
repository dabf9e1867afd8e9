// Keys given twice in one JSON object, found with their path, however they
// are written.
#include "driver/JsonDuplicates.h"

#include <gtest/gtest.h>

namespace {
TEST(JsonDuplicates, FindsTheFirstKeyGivenTwiceInOneObject)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"({"m_Padding": 1, "m_Padding": 2})", "m_Padding"},
        {R"({"m_Slides": [{}, {"m_Title": "a", "m_Rows": 2, "m_Title": "b"}]})", "m_Slides[1].m_Title"},
        {R"({"m_ID": 1, "m_\u0049D": 2})", "m_ID"},  // an escape spells the same key
        {R"({"a\"b": 1, "a\"b": 2})", "a\"b"},
        {R"({"m_Slides": [[{"x": 1, "x": 2}]]})", "m_Slides[0][0].x"},
        {R"({"m_StringList": ["}", "{\"k\": 1, \"k\": 2}"], "m_StringList": []})", "m_StringList"},
    };
    for (const auto& [json, path] : cases)
        EXPECT_EQ(FirstDuplicateKey(json), std::optional<std::string>(path)) << json;
}

TEST(JsonDuplicates, KeysOnceInEachObjectPass)
{
    const char* cases[] = {
        R"({})",
        R"({"m_Title": 1, "m_Slides": [{"m_Title": "a"}, {"m_Title": "b"}]})",  // one key in different objects
        R"({"m_ID": 1, "m_Id": 2})",  // letter case makes another key
        R"({"a": "\"a\": 1", "b": [1, 2.5e3, true, null, {"a": {}}]})",
        R"([1, {"x": 1}, {"x": 2}])",
    };
    for (const char* json : cases)
        EXPECT_EQ(FirstDuplicateKey(json), std::nullopt) << json;
}
}
