#pragma once

#include <string_view>
#include <vector>

#include "filters/Filter.h"
#include "store/Adv.h"

namespace kgl {

// True at the first active filter of the list, in list order, that accepts the ad.
bool MatchesActiveFilters(const std::vector<FILTER>& filters, const ADV& ad);

int CountActiveFilters(const std::vector<FILTER>& filters);

// Index of the first filter whose name equals `name`, ignoring the case of ASCII letters only;
// -1 when there is none.
int FindFilterByName(const std::vector<FILTER>& filters, std::string_view name);

}  // namespace kgl
