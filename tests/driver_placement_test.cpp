// Object rectangles as projects store them, any 32-bit values: a size that
// is negative or does not fit in 32 bits is refused by publish and reported
// by check with the object's number, and no command's arithmetic on a
// rectangle overflows.
#include "driver/DriverError.h"
#include "driver/PageFit.h"
#include "driver/Placement.h"
#include "driver/ProjectFile.h"
#include "driver_process.h"

#include <cstdint>
#include <limits>

namespace {
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Makes projects whose second object has a rectangle of the test's choice, whether or not a
// command would accept it.
class PlacementTest : public DriverProcess {
protected:
    // A project of two objects, the second at rect.
    void ProjectWithRect(const RECT& rect) const
    {
        // With --force the helper can run again in the same test, over the project it made before.
        Ok({"new", "--force", "p.qtn"});
        Ok({"add", "p.qtn"});
        // The rectangle is put in through the project reader and writer, because commands such as
        // `place` refuse edges beyond 32 bits and could not produce each case.
        Project project = ReadProjectFile(Path("p.qtn"));
        project.objects[1].rect = rect;
        WriteProjectFile(Path("p.qtn"), project);
    }

    // check's output without its advice lines (the sample slides get some).
    static QByteArray WithoutAdvice(const QByteArray& out)
    {
        // Each kept line gets its newline back, so the result can be compared with the full
        // expected text.
        QByteArray lines;
        for (const QByteArray& line : out.split('\n'))
            if (!line.isEmpty() && !line.contains(": advice: "))
                lines += line + '\n';
        return lines;
    }
};
}

TEST(Placement, RectanglesThatNoPageCanHoldAreNamed)
{
    // The limit lies between two of the cases: from 0 to 2147483647 is a size that just fits, from
    // -1 to 2147483647 is 2147483648 and does not. A size below zero is called negative however
    // large it is, and a size of zero is no problem.
    const struct {
        RECT rect;
        const char* problem;
        const char* text;
    } cases[] = {
        {{0, 0, 640, 400}, "", "0,0 640x400"},
        {{kMin, kMin, kMax, kMin}, "its size does not fit in 32 bits", "-2147483648,-2147483648 4294967295x0"},
        {{-1, 0, kMax, 10}, "its size does not fit in 32 bits", "-1,0 2147483648x10"},
        {{0, 0, kMax, kMax}, "", "0,0 2147483647x2147483647"},
        {{10, 0, 5, 10}, "its size is negative", "10,0 -5x10"},
        {{0, 10, 5, 9}, "its size is negative", "0,10 5x-1"},
        {{kMax, kMax, kMin, kMin}, "its size is negative", "2147483647,2147483647 -4294967295x-4294967295"},
        {{5, 5, 5, 5}, "", "5,5 0x0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RectProblem(c.rect), c.problem) << c.text;
        EXPECT_EQ(RectText(c.rect), c.text);
        // An empty problem text marks a rectangle that must be accepted; any other must throw.
        if (*c.problem)
            EXPECT_THROW(RequirePlaceableRect(c.rect, "p.qtn: object 1"), DriverError) << c.text;
        else
            EXPECT_NO_THROW(RequirePlaceableRect(c.rect, "p.qtn: object 1")) << c.text;
    }
    // The table has already shown that this rectangle throws; here the message counts: the given
    // name, the place as text, then the problem.
    try {
        RequirePlaceableRect({10, 0, 5, 10}, "p.qtn: object 1");
    } catch (const DriverError& error) {
        EXPECT_STREQ(error.what(), "p.qtn: object 1: place 10,0 -5x10: its size is negative");
    }
}

TEST(Placement, NarrowingRefusesEdgesBeyond32Bits)
{
    // Only the edges are tested here, not the size: this rectangle is 4294967295 wide, yet each
    // edge fits, so it passes and is left to RequirePlaceableRect.
    EXPECT_EQ(RectText(NarrowedRect(kMin, 0, kMax, 1, "x")), "-2147483648,0 4294967295x1");
    // The sums are made in 64 bits; kMax + 1 as a 32-bit number would overflow before the function
    // is even called.
    EXPECT_THROW(NarrowedRect(0, 0, std::int64_t(kMax) + 1, 1, "x"), DriverError);
    EXPECT_THROW(NarrowedRect(std::int64_t(kMin) - 1, 0, 0, 1, "x"), DriverError);
    EXPECT_THROW(NarrowedRect(0, 0, 1, std::int64_t(kMax) * 2, "x"), DriverError);
}

TEST(Placement, ThePageAreaOfFarApartObjectsIsWorkedOutIn64Bits)
{
    const PageArea area = AreaOf({{kMin, kMin, kMin + 10, kMin + 10}, {kMax - 10, kMax - 10, kMax, kMax}});
    EXPECT_EQ(area.left, kMin);
    // The width is 2147483647 + 2147483648 = 4294967295, more than a signed 32-bit number can
    // hold, hence the cast before the subtraction.
    EXPECT_EQ(area.width, std::int64_t(kMax) - kMin);
    EXPECT_EQ(area.height, std::int64_t(kMax) - kMin);
    EXPECT_NE(PageAreaStyle(PageFit::Window, area).find("width: 4294967295px;"), std::string::npos);
}

TEST_F(PlacementTest, PublishRefusesAndCheckReportsAnUnplaceableObject)
{
    const struct {
        RECT rect;
        const char* line;
    } cases[] = {
        {{kMin, 0, kMax, 400}, "p.qtn: object 1: place -2147483648,0 4294967295x400: its size does not fit in 32 bits"},
        {{100, 100, 50, 500}, "p.qtn: object 1: place 100,100 -50x400: its size is negative"},
        {{0, kMax, 640, kMin}, "p.qtn: object 1: place 0,2147483647 640x-4294967295: its size is negative"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ProjectWithRect(c.rect);
        // The refusal must come before anything is written, so no index.html may exist afterwards.
        ExpectFailure({"publish", "p.qtn", "out"}, c.line);
        EXPECT_FALSE(QFileInfo::exists(Path("out/index.html")));
        const DriverOutcome check = Quiltane({"check", "p.qtn"});
        EXPECT_EQ(check.exit, 1);
        // `check` prints the same line as `publish` and adds what follows from it, so the user can
        // match the two.
        EXPECT_EQ(WithoutAdvice(check.out), QByteArray(c.line) + "; publish refuses the project\n");
        // The listing shows it as stored.
        EXPECT_TRUE(Ok({"objects", "p.qtn"}).contains("\t" + QByteArray::fromStdString(RectText(c.rect)) + "\t"));
        QFile::remove(Path("p.qtn"));
    }
}

TEST_F(PlacementTest, PlacesNearThe32BitEdgeAreRefusedNotWrapped)
{
    // The lowest object ends 50 above the highest coordinate, which leaves no room for a new
    // object beneath it.
    ProjectWithRect({0, kMax - 100, 640, kMax - 50});
    ExpectFailure({"add", "p.qtn"}, "p.qtn: no room below the lowest object (--at X,Y places the new one): ", "p.qtn");
    // With a place given, the lowest object no longer matters. The output is the new object's
    // number, 2 after objects 0 and 1.
    EXPECT_EQ(Ok({"add", "p.qtn", "--at", "0,0"}), "2\n");

    // The left edge plus the new width would be 2147483637 + 100, which is 90 beyond the limit.
    ProjectWithRect({kMax - 10, 0, kMax, 10});
    ExpectFailure({"place", "p.qtn", "--object", "1", "--size", "100x100"},
                  "--size: 100x100: the object's edges would lie beyond 32 bits", "p.qtn");
    // Moving keeps the stored width of 4294967295, so a left edge at 10 would put the right edge
    // at 4294967305, although the place itself is small.
    ProjectWithRect({kMin, 0, kMax, 10});
    ExpectFailure({"place", "p.qtn", "--object", "1", "--at", "10,10"},
                  "--at: 10,10: the object's edges would lie beyond 32 bits", "p.qtn");
}
