// The archive's byte encodings, which must be the host class library's own
// so that a record written here is the one the real host stores.
#include "platform/CArchive.h"
#include "platform/CStringArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {
using Bytes = std::vector<std::uint8_t>;

// Returns the bytes that write puts into a storing archive. They are returned while the archive
// still exists, so nothing written may wait for its destructor.
Bytes Stored(const std::function<void(CArchive&)>& write)
{
    Bytes bytes;
    CArchive ar(bytes, CArchive::store);
    write(ar);
    return bytes;
}

// head is taken by value, so the caller's bytes stay as they were.
Bytes Concat(Bytes head, const Bytes& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// n code units 'a', 'b', ... cycling, and their UTF-16LE bytes.
std::u16string Letters(std::size_t n)
{
    std::u16string text(n, u'a');
    for (std::size_t i = 0; i < n; ++i)
        text[i] = char16_t(u'a' + i % 26);
    return text;
}

// The low byte of each unit comes first: U+20AC gives AC 20. Surrogates are written like any other
// unit.
Bytes Utf16Le(const std::u16string& text)
{
    Bytes bytes;
    for (char16_t unit : text) {
        bytes.push_back(std::uint8_t(unit & 0xFF));
        bytes.push_back(std::uint8_t(unit >> 8));
    }
    return bytes;
}

// Reads one string and checks that it used up all the bytes, so a length read in the wrong form
// shows even where the text looks right. The check is an EXPECT because the ASSERT forms cannot be
// used in a function that returns a value.
CString LoadString(Bytes bytes)
{
    CArchive ar(bytes, CArchive::load);
    CString text;
    ar >> text;
    EXPECT_EQ(ar.BytesLeft(), 0u);
    return text;
}
}

TEST(PlatformArchive, Int32AndColourAreFourBytesLittleEndian)
{
    EXPECT_EQ(Stored([](CArchive& ar) { ar << std::int32_t(0x01020304); }), (Bytes{0x04, 0x03, 0x02, 0x01}));
    EXPECT_EQ(Stored([](CArchive& ar) { ar << std::int32_t(-2); }), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Stored([](CArchive& ar) { ar << std::uint32_t(0x00563412); }), (Bytes{0x12, 0x34, 0x56, 0x00}));

    // The colour's top byte is 0x80 here: loading must keep it, although it is no part of red,
    // green or blue.
    Bytes bytes{0xFE, 0xFF, 0xFF, 0xFF, 0x12, 0x34, 0x56, 0x80};
    CArchive ar(bytes, CArchive::load);
    std::int32_t value = 0;
    std::uint32_t colour = 0;
    ar >> value >> colour;
    EXPECT_EQ(value, -2);
    EXPECT_EQ(colour, 0x80563412u);
}

namespace {
// A count and the exact bytes that stand for it, used in both directions.
struct CountCase {
    std::uint64_t count;
    Bytes bytes;
};
}

class PlatformArchiveCount : public testing::TestWithParam<CountCase> {};

TEST_P(PlatformArchiveCount, WritesTheClassLibraryFormAndReadsItBack)
{
    const CountCase& c = GetParam();
    EXPECT_EQ(Stored([&](CArchive& ar) { ar.WriteCount(c.count); }), c.bytes);
    Bytes bytes = c.bytes;
    CArchive ar(bytes, CArchive::load);
    EXPECT_EQ(ar.ReadCount(), c.count);
    EXPECT_EQ(ar.BytesLeft(), 0u);
}

// A count takes two bytes up to 0xFFFE. FF FF in that place means that four bytes follow, so
// 0xFFFF itself needs the longer form. In the same way four FF bytes announce a 64-bit count,
// which makes 0xFFFFFFFF fourteen bytes long: 2 + 4 + 8.
INSTANTIATE_TEST_SUITE_P(Boundaries, PlatformArchiveCount,
    testing::Values(
        CountCase{0, {0x00, 0x00}},
        CountCase{0xFFFE, {0xFE, 0xFF}},
        CountCase{0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        CountCase{0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}},
        CountCase{0xFFFFFFFE, {0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}},
        CountCase{0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}},
        CountCase{0x0000000100000000, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}}));

namespace {
struct LengthCase {
    std::size_t length;
    Bytes header;  // everything before the code units
};
}

class PlatformArchiveStringLength : public testing::TestWithParam<LengthCase> {};

TEST_P(PlatformArchiveStringLength, WritesTheTaggedFormAndReadsItBack)
{
    const LengthCase& c = GetParam();
    const std::u16string text = Letters(c.length);
    // The length in the header counts code units, not bytes: 3 letters follow as 6 bytes.
    const Bytes expected = Concat(c.header, Utf16Le(text));
    EXPECT_EQ(Stored([&](CArchive& ar) { ar << CString(text); }), expected);
    EXPECT_EQ(LoadString(expected).Str(), text);
}

// FF FE FF marks 16-bit text, and the length follows in one byte up to 254. FF there leads to a
// two-byte length, so 255 is FF, FF 00. FF FF in turn leads to a four-byte length. Unlike a count,
// 0xFFFE already takes the four-byte form: after an FF, the bytes FE FF are the tag's own.
INSTANTIATE_TEST_SUITE_P(Boundaries, PlatformArchiveStringLength,
    testing::Values(
        LengthCase{0, {0xFF, 0xFE, 0xFF, 0x00}},
        LengthCase{3, {0xFF, 0xFE, 0xFF, 0x03}},
        LengthCase{254, {0xFF, 0xFE, 0xFF, 0xFE}},
        LengthCase{255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
        LengthCase{0xFFFD, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
        LengthCase{0xFFFE, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}}));

TEST(PlatformArchive, TextOutsideLatinOneKeepsEveryCodeUnit)
{
    // Greek, an accented Latin letter, and a character outside the BMP
    // (a surrogate pair) with a lone surrogate after it.
    const std::u16string text = u"\u0391\u03b8\u03ae\u03bd\u03b1 \u00e9 \U0001F600\xD800";
    const Bytes bytes = Stored([&](CArchive& ar) { ar << CString(text); });
    // The length 0x0B is 11 units: five Greek letters, a space, the accented letter, a space, two
    // for the surrogate pair and one for the lone surrogate, which must not be replaced.
    EXPECT_EQ(bytes, Concat({0xFF, 0xFE, 0xFF, 0x0B}, Utf16Le(text)));
    EXPECT_EQ(LoadString(bytes).Str(), text);
}

namespace {
struct NarrowCase {
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char* name;
    Bytes bytes;
    std::u16string text;
    // googletest finds this by the argument's type and prints the name in place of the raw bytes
    // of the struct.
    friend void PrintTo(const NarrowCase& c, std::ostream* os) { *os << c.name; }
};
}

class PlatformArchiveNarrowString : public testing::TestWithParam<NarrowCase> {};

// Older archives hold 8-bit text: no tag, the length counts bytes of
// Windows-1252.
TEST_P(PlatformArchiveNarrowString, ReadsAsWindows1252)
{
    EXPECT_EQ(LoadString(GetParam().bytes).Str(), GetParam().text);
}

// In the high range the code page differs from Latin-1: 0x80 is the euro sign U+20AC, while 0xE9
// is é in both. The last two rows give a short text a longer length form than it needs, and it
// must be read all the same: FF, FF FF, 01 00 00 00 is a length of 1.
INSTANTIATE_TEST_SUITE_P(Forms, PlatformArchiveNarrowString,
    testing::Values(
        NarrowCase{"Empty", {0x00}, u""},
        NarrowCase{"ShortLength", {0x03, 'a', 0xE9, 'z'}, u"a\u00e9z"},
        NarrowCase{"CodePageHighRange", {0x05, 0x80, 0x85, 0x8A, 0x99, 0x9F}, u"\u20ac\u2026\u0160\u2122\u0178"},
        NarrowCase{"UndefinedBytesStayControls", {0x02, 0x81, 0x9D}, u"\u0081\u009d"},
        NarrowCase{"TwoByteLength", {0xFF, 0x02, 0x00, 'o', 'k'}, u"ok"},
        NarrowCase{"FourByteLength", {0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0xFF}, u"\u00ff"}),
    [](const testing::TestParamInfo<NarrowCase>& info) { return std::string(info.param.name); });

TEST(PlatformArchive, NarrowFormWithTwoByteLengthOf255)
{
    // The first FF announces a two-byte length, and FF 00 is that length, 255. Only FF FF in those
    // two bytes would lead on to four.
    Bytes bytes{0xFF, 0xFF, 0x00};
    bytes.insert(bytes.end(), 255, 'x');
    EXPECT_EQ(LoadString(bytes).Str(), std::u16string(255, u'x'));
}

TEST(PlatformArchive, StringListIsACountThenEachText)
{
    CStringArray list;
    list.Add(u"a");
    list.Add(u"");
    const Bytes bytes = Stored([&](CArchive& ar) { ar.SerializeStrings(list); });
    EXPECT_EQ(bytes, (Bytes{0x02, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 'a', 0x00, 0xFF, 0xFE, 0xFF, 0x00}));

    Bytes copy = bytes;
    CArchive ar(copy, CArchive::load);
    // The list starts with more entries than the record has, so loading must replace them:
    // appending would leave five, and overwriting in place three.
    CStringArray loaded;
    loaded.Add(u"old");
    loaded.Add(u"old");
    loaded.Add(u"old");
    ar.SerializeStrings(loaded);
    EXPECT_EQ(loaded, list);
}

namespace {
struct DamagedCase {
    const char* name;
    Bytes bytes;
    // The read that must fail. It runs on a loading archive over a copy of the bytes.
    std::function<void(CArchive&)> read;
    std::size_t offset;  // where the item that cannot be read begins
    friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }
};
}

class PlatformArchiveDamaged : public testing::TestWithParam<DamagedCase> {};

// A short or damaged archive raises the archive error, and a count or length
// that the bytes left cannot hold is refused before anything is allocated
// for it (an allocation would raise std::bad_alloc or length_error instead).
// The error names the offset of the item it could not read.
TEST_P(PlatformArchiveDamaged, RaisesTheArchiveError)
{
    Bytes bytes = GetParam().bytes;
    CArchive ar(bytes, CArchive::load);
    // A try block, because the error's fields are checked as well as its type. An exception of
    // another type is not caught here and fails the test.
    try {
        GetParam().read(ar);
        FAIL() << "no error raised";
    } catch (const CArchiveException& error) {
        EXPECT_EQ(error.m_cause, CArchiveException::endOfFile);
        EXPECT_EQ(error.m_offset, GetParam().offset);
        EXPECT_EQ(std::string(error.what()),
                  "unexpected end of archive data at byte " + std::to_string(GetParam().offset));
    }
}

const auto ReadInt = [](CArchive& ar) { std::int32_t v; ar >> v; };
const auto ReadText = [](CArchive& ar) { CString t; ar >> t; };
// The archive's direction decides what SerializeStrings does, so the call that stores a list
// elsewhere loads one here.
const auto ReadList = [](CArchive& ar) { CStringArray l; ar.SerializeStrings(l); };
// Two reads, so that the first succeeds and the error must name byte 4, where the second begins.
const auto ReadTwoInts = [](CArchive& ar) { std::int32_t a, b; ar >> a >> b; };

// The offset is where the whole item starts, not where the data ran out: CutLongCount has its
// marker and one more byte, yet reports 0. A string that fails inside a list reports its own
// start. ListCountBeyondData claims five strings with three bytes left, too few even at one byte
// each. HugeCountForLargeElements claims 16 elements of two bytes, which need 32 bytes, more than
// are left.
INSTANTIATE_TEST_SUITE_P(Cases, PlatformArchiveDamaged,
    testing::Values(
        DamagedCase{"EmptyInt", {}, ReadInt, 0},
        DamagedCase{"ThreeByteInt", {1, 2, 3}, ReadInt, 0},
        DamagedCase{"IntAfterAnInt", {1, 0, 0, 0, 2, 0}, ReadTwoInts, 4},
        DamagedCase{"EmptyCount", {}, [](CArchive& ar) { ar.ReadCount(); }, 0},
        DamagedCase{"CutLongCount", {0xFF, 0xFF, 0x01}, [](CArchive& ar) { ar.ReadCount(); }, 0},
        DamagedCase{"CutTaggedString", {0xFF, 0xFE, 0xFF, 0x02, 'a', 0x00, 'b'}, ReadText, 0},
        DamagedCase{"CutTag", {0xFF, 0xFE}, ReadText, 0},
        DamagedCase{"HugeTaggedLength",
                    {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,   // tag, FF, FF FF, FF FF FF FF
                     0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0x00},  // 64-bit length
                    ReadText, 0},
        DamagedCase{"HugeNarrowLength", {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 'a'}, ReadText, 0},
        DamagedCase{"ListCountBeyondData", {0x05, 0x00, 0x00, 0x00, 0x00}, ReadList, 0},
        DamagedCase{"HugeListCount", {0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}, ReadList, 0},
        // Count 2, "" in the 8-bit form at byte 2, then a string cut short at byte 3.
        DamagedCase{"SecondStringOfAListCut", {0x02, 0x00, 0x00, 0xFF, 0xFE, 0xFF, 0x03, 'a', 0x00}, ReadList, 3},
        DamagedCase{"HugeCountForLargeElements", {0x10, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                    [](CArchive& ar) { ar.ReadCount(2); }, 0}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST(PlatformArchive, ACountTheBytesLeftCanHoldIsAccepted)
{
    // Three elements of two bytes need exactly the six bytes that follow the count, so the check
    // must refuse only what is larger than the rest.
    Bytes bytes{0x03, 0x00, 0, 0, 0, 0, 0, 0};
    CArchive ar(bytes, CArchive::load);
    EXPECT_EQ(ar.ReadCount(2), 3u);
}

// A 16-bit text after an 8-bit one of odd length lies at an odd offset of
// the data; its code units must come back all the same.
TEST(PlatformArchive, SixteenBitTextsAtOddAndEvenOffsetsReadBack)
{
    // With "ab" the 16-bit code units begin at byte 11 (2 for the count, 1 for the length, 2 of
    // text, 6 of header), with "abc" at byte 12, so both kinds of offset are covered.
    for (const std::string& narrow : {std::string("ab"), std::string("abc")}) {
        SCOPED_TRACE(narrow);
        Bytes bytes{0x02, 0x00, std::uint8_t(narrow.size())};
        bytes.insert(bytes.end(), narrow.begin(), narrow.end());
        // 303 units in all, past the 254 that fit a one-byte length, so the header carries the
        // two-byte form 2F 01.
        const std::u16string wide = u"x\u00E9\u4E2D" + Letters(300);
        bytes = Concat(bytes, Concat(Bytes{0xFF, 0xFE, 0xFF, 0xFF, std::uint8_t(wide.size() & 0xFF),
                                           std::uint8_t(wide.size() >> 8)},
                                     Utf16Le(wide)));
        CArchive ar(bytes, CArchive::load);
        CStringArray list;
        ar.SerializeStrings(list);
        // An ASSERT, because the entries are indexed next.
        ASSERT_EQ(list.GetSize(), 2);
        EXPECT_EQ(list[0].ToUtf8(), narrow);
        EXPECT_EQ(list[1].Str(), wide);
        EXPECT_EQ(ar.BytesLeft(), 0u);
    }
}

// Records stored one after another each reserve their room first; the
// buffer must still grow by doubling, not move its data for every record.
TEST(PlatformArchive, ReservingRoomForEachSmallRecordGrowsTheBufferGeometrically)
{
    Bytes bytes;
    CArchive ar(bytes, CArchive::store);
    // Counts changes of the data's address; the first allocation counts too, as the pointer starts
    // null. A million bytes are written in all. Doubling from 100 bytes takes about 15 moves and
    // growth by half about 24, so 40 leaves room for either. Reserving exactly the size needed
    // each time could move the data for nearly every record.
    int moves = 0;
    const std::uint8_t* data = nullptr;
    const std::uint8_t record[100] = {};
    for (int i = 0; i < 10000; ++i) {
        ar.Reserve(sizeof record);
        ar.Write(record, sizeof record);
        if (bytes.data() != data) {
            data = bytes.data();
            ++moves;
        }
    }
    EXPECT_EQ(bytes.size(), 10000 * sizeof record);
    EXPECT_LE(moves, 40);
}

// The direction is fixed when the archive is made. An operator that goes against it throws the
// same type as damaged data does, so a caller that catches CArchiveException meets both.
TEST(PlatformArchive, WrongDirectionIsAnError)
{
    Bytes bytes{0, 0, 0, 0};
    CArchive loading(bytes, CArchive::load);
    EXPECT_THROW(loading << std::int32_t(1), CArchiveException);
    Bytes empty;
    CArchive storing(empty, CArchive::store);
    std::int32_t value = 0;
    EXPECT_THROW(storing >> value, CArchiveException);
}
