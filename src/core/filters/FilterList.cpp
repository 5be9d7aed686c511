/*
 * Answers three questions about the filter list: which filters are in use, how many there are, and
 * where a name first stands, with names compared by folding ASCII letters only.
 */
#include "core/filters/FilterList.h"

#include <algorithm>

#include "core/store/AsciiCase.h"

namespace kgl {

std::vector<const FILTER*> ActiveFilters(const std::vector<FILTER>& filters) {
    // The pointers point into `filters`, so they hold only while that vector is not resized or
    // destroyed.
    std::vector<const FILTER*> active;
    for (const FILTER& f : filters) {
        if (f.active)
            active.push_back(&f);
    }
    return active;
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
