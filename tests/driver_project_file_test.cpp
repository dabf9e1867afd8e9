// The driver's project container: exact layout, and every damaged form
// refused with a reason instead of a crash.
#include "driver/ProjectFile.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// The sample covers both shapes of an object: a record of three bytes and an empty one, with a
// negative id and a negative coordinate to show that signs survive. Encoded it takes 67 bytes: a
// header of 16, then 24 fixed bytes per object plus its record, so 27 and 24.
Project TwoObjects()
{
    Project project;
    project.objects.resize(2);
    project.objects[0].id = 7;
    project.objects[0].rect = RECT{1, 2, 301, 202};
    project.objects[0].record = {0xAA, 0xBB, 0xCC};
    project.objects[1].id = -1;
    project.objects[1].rect = RECT{-5, 0, 10, 10};
    return project;
}

// Turns the outcome of decoding into text that a test can compare. Just ProjectFormatError is
// caught; an exception of another type escapes and fails the test.
std::string Reason(const std::vector<std::uint8_t>& bytes)
{
    try {
        DecodeProject(bytes);
    } catch (const ProjectFormatError& error) {
        return error.what();
    }
    return "accepted";
}

TEST(DriverProjectFile, LayoutIsMagicVersionCountThenObjects)
{
    const std::vector<std::uint8_t> bytes = EncodeProject(TwoObjects());
    // Numbers are little-endian in four bytes: the right edge 301 is 1 * 256 + 45, hence 45, 1, 0,
    // 0.
    const std::vector<std::uint8_t> expectedStart = {
        'Q', 'T', 'N', 'P', 'R', 'O', 'J', 0x1A, 1, 0, 0, 0, 2, 0, 0, 0,  // header
        7, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 45, 1, 0, 0, 202, 0, 0, 0,     // id, rectangle
        3, 0, 0, 0, 0xAA, 0xBB, 0xCC,                                      // record
    };
    ASSERT_EQ(bytes.size(), 16u + 27u + 24u);
    // 43 bytes are the header of 16 and the first object of 27.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 43), expectedStart);

    const Project back = DecodeProject(bytes);
    ASSERT_EQ(back.objects.size(), 2u);
    EXPECT_EQ(back.objects[1].id, -1);
    EXPECT_EQ(back.objects[1].rect.left, -5);
    EXPECT_EQ(back.objects[0].record, TwoObjects().objects[0].record);
    EXPECT_TRUE(back.objects[1].record.empty());
}

TEST(DriverProjectFile, EveryCutIsRefused)
{
    const std::vector<std::uint8_t> bytes = EncodeProject(TwoObjects());
    // The longest cut keeps 66 of the 67 bytes; the full length is left out because it is valid.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        const std::string reason = Reason(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut)));
        EXPECT_TRUE(reason.starts_with("truncated") || reason.starts_with("empty"))
            << "cut at " << cut << ": " << reason;
    }
}

TEST(DriverProjectFile, DamagedFilesAreRefusedWithTheirReason)
{
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* reason;
    };
    // The numbers follow from the 67 bytes. Setting byte 15 makes the count 0x40000002, or
    // 1073741826, and 24 bytes for each give 25769803824, with 67 - 16 = 51 left. Byte 39 is the
    // top of the first record's length, which becomes 0x7F000003, or 2130706435, with 67 - 40 = 27
    // left.
    const Case cases[] = {
        {"wrong magic", [](auto& b) { b[0] = 'X'; }, "not a Quiltane project (wrong magic)"},
        {"text file", [](auto& b) { b.assign({'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}); },
         "not a Quiltane project (wrong magic)"},
        {"newer version", [](auto& b) { b[8] = 2; }, "unsupported project version 2 (this driver reads version 1)"},
        {"no objects", [](auto& b) { b.resize(16); b[12] = 0; }, "damaged: the page holds no objects"},
        {"impossible count", [](auto& b) { b[15] = 0x40; }, "truncated or damaged: an object count of 1073741826 needs at least 25769803824 bytes after the header, 51 left"},
        {"record longer than the file", [](auto& b) { b[39] = 0x7F; },
         "truncated: an object's record at byte 40 needs 2130706435 bytes, 27 left"},
        {"bytes after the last object", [](auto& b) { b.push_back(0); }, "damaged: 1 unexpected bytes after the last object"},
    };
    for (const Case& c : cases) {
        // Encoded afresh for each case, so that damage does not add up.
        std::vector<std::uint8_t> bytes = EncodeProject(TwoObjects());
        c.damage(bytes);
        EXPECT_EQ(Reason(bytes), c.reason) << c.name;
    }
}
}
