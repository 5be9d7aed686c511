#include "filters/FilterList.h"

#include <algorithm>

#include "store/AsciiCase.h"

namespace kgl {

bool MatchesActiveFilters(const std::vector<FILTER>& filters, const ADV& ad) {
    return std::ranges::any_of(filters, [&](const FILTER& f) { return f.active && f.Matches(ad); });
}

int CountActiveFilters(const std::vector<FILTER>& filters) {
    return static_cast<int>(std::ranges::count_if(filters, &FILTER::active));
}

int FindFilterByName(const std::vector<FILTER>& filters, std::string_view name) {
    for (std::size_t i = 0; i < filters.size(); ++i) {
        if (EqualIgnoringAsciiCase(filters[i].name, name))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace kgl
