/*
 * Exercises the two wrappers that stand between this code and its host. GuardHostCall swallows
 * whatever the callable throws and yields the given fallback, while GuardArchiveCall lets a
 * CArchiveException through unchanged and turns running out of memory into one.
 */
#include "core/HostBoundary.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

TEST(CoreHostBoundary, FailuresEndTheOperationWithItsFallback)
{
    EXPECT_EQ(GuardHostCall([] { return 7; }, -1), 7);
    // A lambda that only throws would deduce void, so its return type is spelled out to match the
    // int fallback.
    EXPECT_EQ(GuardHostCall([]() -> int { throw std::bad_alloc(); }, -1), -1);
    EXPECT_EQ(GuardHostCall([]() -> int { throw CArchiveException(CArchiveException::endOfFile); }, -1), -1);

    // The flag proves that the callable was entered, so that a wrapper which skipped it could not
    // pass.
    bool ran = false;
    EXPECT_NO_THROW(GuardHostCall([&] {
        ran = true;
        throw std::runtime_error("inside");
    }));
    EXPECT_TRUE(ran);
}

TEST(CoreHostBoundary, SerializePassesOnlyTheArchiveError)
{
    try {
        GuardArchiveCall([] { throw CArchiveException(CArchiveException::endOfFile); });
        FAIL() << "the archive's error must pass";
    } catch (const CArchiveException& error) {
        EXPECT_EQ(error.m_cause, CArchiveException::endOfFile);
    }
    try {
        GuardArchiveCall([] { throw std::bad_alloc(); });
        FAIL() << "running out of memory must reach the host as an archive error";
    } catch (const CArchiveException& error) {
        EXPECT_EQ(error.m_cause, CArchiveException::genericException);
    }
    EXPECT_NO_THROW(GuardArchiveCall([] {}));
}
