/*
 * Maps the filter manager's closing to the ad view to show next.
 */
#include "core/filters/FilterCommands.h"

namespace kgl {

namespace {

constexpr int kMatchingMyFilters = 7;
constexpr int kNewMatchingMyFilters = 11;

}  // namespace

std::optional<ShowAdsRequest> ShowAdsAfterFiltersManager(int currentMode, int result) {
    // In either matching-filters mode the view gets {-1, -1} whatever the result; elsewhere only
    // Applied switches to mode 7 with 0.
    if (currentMode == kMatchingMyFilters || currentMode == kNewMatchingMyFilters) {
        return ShowAdsRequest{-1, -1};
    }
    if (result == kFiltersManagerApplied)
        return ShowAdsRequest{kMatchingMyFilters, 0};
    return std::nullopt;
}

}  // namespace kgl
