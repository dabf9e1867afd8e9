/*
 * Checks functions that scan UTF-16 text for markup characters and copy it in the same call.
 * Random text, mixing marks with characters that resemble them, goes to the function under test
 * and to a slow reference; the bit masks and the copy must then agree. The parameterized suite
 * does this once for each SiteMarker listed and skips one without a function. The last test checks
 * how a function is chosen; that choice is shared state that outlasts a call, so the test ends by
 * selecting the fastest one.
 */
#include "core/SiteTextMarks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {
// The marks as the tag rules name them, one character at a time.
std::vector<SiteTextMarks> ExpectedMarks(const std::u16string& text)
{
    // Rounds up to whole words: 0 characters need none, 64 need one and 65 need two.
    std::vector<SiteTextMarks> marks((text.size() + 63) / 64);
    for (std::size_t i = 0; i < text.size(); ++i) {
        SiteTextMarks& word = marks[i / 64];
        // Character 70 is bit 6 of word 1. The 1 must be 64 bits wide before the shift, as
        // shifting an int by 32 or more is undefined.
        const std::uint64_t bit = std::uint64_t(1) << (i % 64);
        const char16_t ch = text[i];
        if (ch == u'<')
            word.less |= bit;
        // A '<' sets its bit in both less and ends.
        if (ch == u'<' || ch == u'>')
            word.ends |= bit;
        if (ch == u'"')
            word.quote |= bit;
        if (ch == u'=')
            word.equals |= bit;
        if (ch == u' ')
            word.space |= bit;
    }
    return marks;
}

// Marks and their look-alikes: characters whose low or high byte is a
// mark's, which a scan that narrows characters to bytes must not take for one.
std::u16string RandomText(std::mt19937& random, std::size_t size)
{
    static const char16_t kChars[] = {u'<', u'>', u'"', u'=', u' ', u'a', u'\t', u'/', u'!',
                                      0x013C, 0x3C00, 0x3C3C, 0xFF3C, 0x3E00, 0x013E, 0x2200, 0x0122,
                                      0x3D00, 0x013D, 0x2000, 0x0120, 0x00FF, 0xFFFF, 0x8000, 0x0100};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kChars) - 1);
    std::u16string text(size, u'x');
    for (char16_t& ch : text)
        ch = kChars[pick(random)];
    return text;
}

const char* Name(SiteMarker marker)
{
    switch (marker) {
    case SiteMarker::Plain: return "Plain";
    case SiteMarker::Sse2: return "Sse2";
    case SiteMarker::Avx2: return "Avx2";
    }
    return "?";
}

class SiteTextMarksTest : public ::testing::TestWithParam<SiteMarker> {};

TEST_P(SiteTextMarksTest, MarksAndCopiesEveryCharacter)
{
    const SiteMarkFunction mark = SiteMarkFunctionFor(GetParam());
    if (!mark)
        GTEST_SKIP() << Name(GetParam()) << " is not available here";
    // The fixed seed gives the same texts on every run, so a failing size can be reproduced.
    std::mt19937 random(64);
    // Every length up to a few words, so that each place of a partial last
    // word is the last character once; then longer runs.
    std::vector<std::size_t> sizes;
    for (std::size_t size = 0; size <= 4 * 64 + 1; ++size)
        sizes.push_back(size);
    for (int round = 0; round < 200; ++round)
        sizes.push_back(std::uniform_int_distribution<std::size_t>(0, 5000)(random));
    constexpr std::uint64_t kUntouched = 0x5A5A5A5A5A5A5A5A;
    const SiteTextMarks untouched{kUntouched, kUntouched, kUntouched, kUntouched, kUntouched};
    for (const std::size_t size : sizes) {
        const std::u16string text = RandomText(random, size);
        const std::vector<SiteTextMarks> expected = ExpectedMarks(text);
        // One word and one character more than needed, to see that nothing
        // is written past them.
        std::vector<SiteTextMarks> marks(expected.size() + 1, untouched);
        // '#' is not among the characters RandomText picks, so one comparison checks both the
        // copied text and that the character after it is kept.
        std::u16string copy(size + 1, u'#');
        mark(text.data(), copy.data(), size, marks.data());
        ASSERT_EQ(copy, text + u'#') << "size " << size;
        // Whole words are compared, so for 65 characters bits 1 to 63 of the second word must be
        // zero.
        for (std::size_t w = 0; w < expected.size(); ++w) {
            SCOPED_TRACE("size " + std::to_string(size) + ", word " + std::to_string(w));
            ASSERT_EQ(marks[w].less, expected[w].less);
            ASSERT_EQ(marks[w].ends, expected[w].ends);
            ASSERT_EQ(marks[w].quote, expected[w].quote);
            ASSERT_EQ(marks[w].equals, expected[w].equals);
            ASSERT_EQ(marks[w].space, expected[w].space);
        }
        // For size 0 this is the only word, so the call must write nothing.
        ASSERT_EQ(marks.back().less, kUntouched) << "size " << size;
        ASSERT_EQ(marks.back().space, kUntouched) << "size " << size;
    }
}

INSTANTIATE_TEST_SUITE_P(Markers, SiteTextMarksTest,
                         ::testing::Values(SiteMarker::Plain, SiteMarker::Sse2, SiteMarker::Avx2),
                         [](const auto& info) { return std::string(Name(info.param)); });

TEST(SiteTextMarksChoiceTest, ChoosesOnlyWhatIsAvailable)
{
    EXPECT_TRUE(SiteMarkerAvailable(SiteMarker::Plain));
    EXPECT_TRUE(SiteMarkerAvailable(FastestSiteMarker()));
    for (const SiteMarker marker : {SiteMarker::Plain, SiteMarker::Sse2, SiteMarker::Avx2}) {
        EXPECT_EQ(SiteMarkFunctionFor(marker) != nullptr, SiteMarkerAvailable(marker)) << Name(marker);
        // Read before the choice, since a refused marker must leave this function in use.
        const SiteMarkFunction before = CurrentSiteMarkFunction();
        EXPECT_EQ(UseSiteMarker(marker), SiteMarkerAvailable(marker)) << Name(marker);
        EXPECT_EQ(CurrentSiteMarkFunction(), SiteMarkerAvailable(marker) ? SiteMarkFunctionFor(marker) : before);
    }
    ASSERT_TRUE(UseSiteMarker(FastestSiteMarker()));
}
}
