#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "filters/Filter.h"
#include "store/Adv.h"

namespace kgl {

// The list's view modes, numbered as the main frame's commands pass them.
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

bool IsViewMode(int mode);

// The mode's title for the paging bar, in UTF-8; empty for a number that names no mode.
std::string_view ViewModeTitle(int mode);

// New: the ad came with the latest download, i.e. `lastupdate` begins with its date_download
// (an empty date_download counts as new).
bool IsNewAd(const ADV& ad, const std::string& lastupdate);

// What the mode rules look at besides the ad itself.
struct ViewModeContext {
    const std::string& lastupdate;
    const std::string& login;
    const std::vector<FILTER>& filters;
    const FILTER& temp_filter;
};

// Does `mode` select the ad (expiry aside, which every mode applies before this rule).
// A number that names no mode selects nothing.
bool ViewModeSelects(int mode, const ADV& ad, const ViewModeContext& context);

}  // namespace kgl
