/*
 * Checks what ShowAdsAfterFiltersManager asks for after the filters manager closes. From modes 7
 * and 11 it always asks for a rebuild in place, {-1, -1}, whatever the result. From modes 3 and 10
 * it asks for a switch to {7, 0} only on Applied, and for nothing otherwise.
 */
#include "core/filters/FilterCommands.h"

#include <gtest/gtest.h>

namespace kgl {
namespace {

TEST(ShowAdsAfterFiltersManagerTest, RebuildsFilterModesInPlaceAndSwitchesOnlyOnApply) {
    const ShowAdsRequest inPlace{-1, -1};
    const ShowAdsRequest mode7{7, 0};
    for (int result : {kFiltersManagerClosed, kFiltersManagerApplied, kFiltersManagerCancelled}) {
        EXPECT_EQ(ShowAdsAfterFiltersManager(7, result), inPlace);
        EXPECT_EQ(ShowAdsAfterFiltersManager(11, result), inPlace);
    }
    EXPECT_EQ(ShowAdsAfterFiltersManager(3, kFiltersManagerApplied), mode7);
    EXPECT_EQ(ShowAdsAfterFiltersManager(10, kFiltersManagerApplied), mode7);
    EXPECT_EQ(ShowAdsAfterFiltersManager(3, kFiltersManagerClosed), std::nullopt);
    EXPECT_EQ(ShowAdsAfterFiltersManager(3, kFiltersManagerCancelled), std::nullopt);
}

}  // namespace
}  // namespace kgl
