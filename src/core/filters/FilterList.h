#pragma once

#include <string_view>
#include <vector>

#include "core/filters/Filter.h"

namespace kgl {

// The filters in use, in list order.
std::vector<const FILTER*> ActiveFilters(const std::vector<FILTER>& filters);

int CountActiveFilters(const std::vector<FILTER>& filters);

// Index of the first filter whose name equals `name`, ignoring the case of ASCII letters only;
// -1 when there is none.
int FindFilterByName(const std::vector<FILTER>& filters, std::string_view name);

}  // namespace kgl
