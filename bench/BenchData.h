#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "core/filters/Filter.h"
#include "core/store/AdStore.h"

namespace kgl::bench {

// The data directory of a busy dispatcher at the store's full size, the same on every run:
// advs.kgl with 50,001 ads, dwd.kgl with 50,001 ads of which half replace stored ones,
// filters.dat with 20 filters of which 10 are active, and conf.kgl naming the user and the
// latest download.
struct BenchData {
    std::string login;       // the user's login; some stored ads are the user's own
    std::string lastupdate;  // stamp of the latest download, as conf.kgl gives it
    std::string today;       // "%Y%m%d000000"
};

// Writes the four files into `dir` (which must exist) around the date `today`.
BenchData WriteBenchData(const std::filesystem::path& dir, const std::tm& today);

// The stored ads alone, as advs.kgl holds them.
AdStore MakeStoredAds(const std::tm& today);

std::vector<FILTER> MakeBenchFilters();

// The current local date, midnight.
std::tm LocalToday();

}  // namespace kgl::bench
