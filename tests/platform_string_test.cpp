#include "platform/CString.h"

#include <QString>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {
struct Utf8Case {
    const char* name;
    std::u16string text;
    std::string utf8;
    friend void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }
};

class CStringUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

// The text's UTF-8 is what Qt makes of it, lone surrogates included.
TEST_P(CStringUtf8Test, ConvertsAsQtDoes)
{
    const Utf8Case& c = GetParam();
    const std::string ours = CString(c.text).ToUtf8();
    EXPECT_EQ(ours, c.utf8);
    const QString qt = QString::fromUtf16(c.text.data(), qsizetype(c.text.size()));
    EXPECT_EQ(ours, qt.toUtf8().toStdString());
    // Without a lone surrogate the text comes back whole.
    if (ours.find('?') == std::string::npos) {
        EXPECT_EQ(CString::FromUtf8(ours).Str(), c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CStringUtf8Test,
    ::testing::Values(Utf8Case{"Empty", u"", ""},
                      Utf8Case{"Ascii", u"a.slide { }\r\n", "a.slide { }\r\n"},
                      Utf8Case{"Nul", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
                      Utf8Case{"TwoBytes", u"\u00E9\u07FF", "\xC3\xA9\xDF\xBF"},
                      Utf8Case{"ThreeBytes", u"\u0800\u20AC\uFFFF", "\xE0\xA0\x80\xE2\x82\xAC\xEF\xBF\xBF"},
                      Utf8Case{"SurrogatePair", u"\U0001F600\U0010FFFF", "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"},
                      Utf8Case{"LoneHighAtTheEnd", u"a\xD83D", "a?"},
                      Utf8Case{"LoneHighBeforeText", u"\xD83Dz", "?z"},
                      Utf8Case{"LoneLow", u"\xDE00x", "?x"},
                      Utf8Case{"TwoHighsThenLow", u"\xD83D\xD83D\xDE00", "?\xF0\x9F\x98\x80"},
                      // ASCII is taken sixteen code units at a time: other
                      // characters in and across such runs, and a pair split
                      // by a run's end.
                      Utf8Case{"MixedAcrossRuns", u"abc\U0001F600defgh\u00E9ijklmnop\xD800qrs\u20ACt",
                               "abc\xF0\x9F\x98\x80" "defgh\xC3\xA9ijklmnop?qrs\xE2\x82\xAC" "t"},
                      Utf8Case{"PairAcrossARun", u"0123456789abcde\U0001F600" u"0123456789abcdef$ID$\u00E9",
                               "0123456789abcde\xF0\x9F\x98\x80" "0123456789abcdef$ID$\xC3\xA9"}),
    [](const auto& info) { return std::string(info.param.name); });
}
