#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/adlist/TextVerdicts.h"
#include "core/filters/FilterScan.h"
#include "core/store/AdStore.h"
#include "core/store/Adv.h"

namespace kgl {

// The list's view modes, numbered as the command line names them.
enum class ViewMode : int {
    AllVehicles = 1,
    AllCargo = 2,
    AllAds = 3,
    NewVehicles = 4,
    NewCargo = 5,
    NewAds = 6,
    MatchingMyFilters = 7,
    MyAds = 8,
    TempFilterNew = 9,
    TempFilter = 10,
    NewMatchingMyFilters = 11,
};

constexpr int kFirstViewMode = 1;
constexpr int kLastViewMode = 11;

// The mode a number from outside names; nothing for a number outside 1-11.
[[nodiscard]] std::optional<ViewMode> ViewModeOfNumber(int number);

// The mode's title for the paging bar, in UTF-8.
std::string_view ViewModeTitle(ViewMode mode);

// New: the ad came with the latest download, i.e. `lastupdate` begins with its date_download
// (an empty date_download counts as new).
bool IsNewAd(std::string_view dateDownload, std::string_view lastupdate);

// What the mode rules look at besides the ad's keys, for one scan of the store: whether the ad is
// new and whether it is listed as the user's, each decided once per distinct text.
struct ViewModeContext {
    ViewModeContext(const AdStore& ads, const std::string& lastupdate, const std::string& login,
                    FilterScan& myFilters, FilterScan& tempFilter);

    TextVerdicts is_new;     // by date_download
    TextVerdicts is_mine;    // by login
    FilterScan& my_filters;  // the active filters
    FilterScan& temp_filter;
};

// Does `mode` select the ad at `index` (expiry aside, which every mode applies besides this
// rule)? Decided from the store's keys alone.
bool ViewModeSelects(ViewMode mode, const AdStore& ads, int index, ViewModeContext& context);

}  // namespace kgl
