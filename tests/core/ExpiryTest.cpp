#include <gtest/gtest.h>

#include <string>

#include "core/store/AdStore.h"
#include "core/store/Expiry.h"
#include "core/store/KeyValue.h"

namespace kgl {
namespace {

TEST(IsExpiredTest, ComparesDateToWithTodaysStamp) {
    const char* today = "20261216000000";
    const std::pair<std::string, bool> cases[] = {
        {"20261216000000", false},
        {"20261216235959", false},  // today, any time of day
        {"20261216", true},         // only the date: it ends before the stamp does
        {"20261215235959", true},   // yesterday
        {"", true},
        {"20261217", false},
        {"2027", false},
        {"\xb1", true},  // a non-digit byte 0x80..0xFF is below every digit
    };
    for (const auto& [dateTo, expired] : cases) {
        ADV ad{};
        CopyField(ad.date_to, dateTo);
        AdStore ads;
        ads.Merge(ad);
        EXPECT_EQ(IsExpiredAt(ads, 0, today), expired) << dateTo;
    }
}

}  // namespace
}  // namespace kgl
