/*
 * Checks DownloadTimeLimit::Exceeded, which compares the elapsed time with an allowance. By
 * default that allowance is a base time plus time for each megabyte received; one made with Fixed
 * is a single span, whatever the length.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>

#include "core/service/TransferBounds.h"

namespace kgl {
namespace {

using namespace std::chrono_literals;

TEST(DownloadTimeLimitTest, AllowsTheBaseAndTheTimeOfEachMegabyte) {
    constexpr std::uint64_t kMegabyte = 1024 * 1024;
    const DownloadTimeLimit byDefault;
    struct Case {
        const char* name;
        DownloadTimeLimit limit;
        std::chrono::milliseconds elapsed;
        std::uint64_t bytes;
        bool exceeded;
    };
    // Traced from the cases: the default base is five minutes. Three megabytes fit in eight
    // minutes but not in nine, so each megabyte adds at least one minute. Half a megabyte does not
    // earn 31 seconds. The maximum length must not wrap the allowance into a short one.
    const Case cases[] = {
        {"nothing yet, within the base", byDefault, 5min, 0, false},
        {"nothing yet, past the base", byDefault, 5min + 1ms, 0, true},
        {"three megabytes in eight minutes", byDefault, 8min, 3 * kMegabyte, false},
        {"three megabytes in nine minutes", byDefault, 9min, 3 * kMegabyte, true},
        {"half a megabyte", byDefault, 5min + 31s, kMegabyte / 2, true},
        {"no length overflows it", byDefault, 100h, std::numeric_limits<std::uint64_t>::max(),
         false},
        {"fixed, within", DownloadTimeLimit::Fixed(90s), 90s, 100 * kMegabyte, false},
        {"fixed, past", DownloadTimeLimit::Fixed(90s), 91s, 100 * kMegabyte, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.limit.Exceeded(c.elapsed, c.bytes), c.exceeded);
    }
}

}  // namespace
}  // namespace kgl
