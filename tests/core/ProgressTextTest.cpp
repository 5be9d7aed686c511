/*
 * Tests how DownloadProgressText writes received bytes, total and rate. Below 1 MB it shows
 * rounded KB, so 511 bytes give 0 KB and 512 give 1 KB. From 1 MB up it shows MB with one decimal
 * and a decimal comma. The total is added only when non-zero, and so is the rate in parentheses,
 * which follows the same KB and MB rule.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/service/ProgressText.h"

namespace kgl {
namespace {

TEST(ProgressTextTest, ShowsWhatArrivedOfWhatAndHowFast) {
    constexpr std::uint64_t kMB = 1024 * 1024;
    struct Case {
        std::uint64_t received, total, rate;
        const char* text;
    };
    // 1999/1000 MB rounds to 2,0 MB, and a rate of 1 byte per second rounds to 0 KB/s but is still
    // shown, since only zero hides it.
    const Case cases[] = {
        {0, 0, 0, "Pobrano 0 KB"},
        {511, 0, 0, "Pobrano 0 KB"},
        {512, 0, 0, "Pobrano 1 KB"},
        {kMB - 1, 0, 0, "Pobrano 1024 KB"},
        {kMB, 0, 0, "Pobrano 1,0 MB"},
        {12 * kMB + 3 * kMB / 10 + 1, 98 * kMB, 5 * kMB, "Pobrano 12,3 MB z 98,0 MB (5,0 MB/s)"},
        {kMB * 99 / 100, 0, 300 * 1024, "Pobrano 1014 KB (300 KB/s)"},
        {kMB * 1999 / 1000, 2 * kMB, 0, "Pobrano 2,0 MB z 2,0 MB"},
        {512 * kMB, 512 * kMB, 1, "Pobrano 512,0 MB z 512,0 MB (0 KB/s)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DownloadProgressText(c.received, c.total, c.rate), c.text) << c.text;
}

}  // namespace
}  // namespace kgl
