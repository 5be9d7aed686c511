/*
 * Checks that TodayStamp turns the fixed clock's local date into a fourteen-character stamp with
 * the time zeroed, whatever the hour.
 */
#include <gtest/gtest.h>

#include "core/store/Stamps.h"
#include "support/Fakes.h"

namespace kgl {
namespace {

TEST(TodayStampTest, IsTheLocalDateWithZeroTime) {
    EXPECT_EQ(TodayStamp(test::FixedClock(2026, 12, 16)), "20261216000000");
    EXPECT_EQ(TodayStamp(test::FixedClock(2024, 2, 29, 23, 59, 59)), "20240229000000");
    EXPECT_EQ(TodayStamp(test::FixedClock(2027, 1, 1, 0, 0, 0)), "20270101000000");
}

}  // namespace
}  // namespace kgl
