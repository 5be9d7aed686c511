/*
 * Unit tests of StampClock. Each test drives the clock with a lambda that reads a local `now` by
 * reference, so the test can move the wall clock between calls. They check that a change stamp
 * issued after a download in the same second sorts later, that stamps never go backwards, that
 * Restore carries over an earlier run's stamps and ignores unparsable ones, and how stamps are
 * parsed and formatted.
 */
#include <gtest/gtest.h>

#include "StampClock.h"

namespace kgl::sandbox {
namespace {

TEST(StampClockTest, ChangeAfterADownloadInTheSameSecondIsNewer) {
    int64_t now = StampClock::Parse("20240315101500");
    StampClock clock([&] { return now; });
    const std::string change = clock.NextChange();
    const std::string download = clock.NextDownload();
    EXPECT_GE(download, change);
    const std::string later = clock.NextChange();
    EXPECT_GT(later, download);
    EXPECT_GE(clock.NextDownload(), later);
    // Many downloads in one second share the stamp; nothing pushes them ahead.
    EXPECT_EQ(clock.NextDownload(), clock.NextDownload());
}

TEST(StampClockTest, NeverGoesBackWhenTheWallClockDoes) {
    int64_t now = StampClock::Parse("20241027025959");
    StampClock clock([&] { return now; });
    const std::string first = clock.NextDownload();
    now -= 3600;
    EXPECT_GT(clock.NextChange(), first);
    EXPECT_GE(clock.NextDownload(), first);
}

TEST(StampClockTest, RestoresStampsOfAnEarlierRun) {
    StampClock clock([] { return StampClock::Parse("20200101000000"); });
    clock.Restore("20240101120000", "20240101120005");
    EXPECT_EQ(clock.NextChange(), "20240101120006");
    clock.Restore("garbage", "");
    // The unparsable stamps leave the state as it was, so the next download stamp equals the
    // change stamp issued just before.
    EXPECT_EQ(clock.NextDownload(), "20240101120006");
}

TEST(StampClockTest, FormatsAndParsesStamps) {
    EXPECT_EQ(StampClock::Format(StampClock::Parse("20240229235959") + 1), "20240301000000");
    // Parse gives -1 for an impossible day, a short stamp or non-digit characters.
    EXPECT_EQ(StampClock::Parse("20240230000000"), -1);
    EXPECT_EQ(StampClock::Parse("2024022900000"), -1);
    EXPECT_EQ(StampClock::Parse("2024-02-29 000"), -1);
    StampClock clock([] { return StampClock::Parse("20240315101500"); });
    EXPECT_EQ(clock.TodayMidnight(), "20240315000000");
}

}  // namespace
}  // namespace kgl::sandbox
