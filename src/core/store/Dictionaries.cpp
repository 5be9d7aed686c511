/*
 * Gives one list as the entries between the previous list's end and its own.
 */
#include "core/store/Dictionaries.h"

#include <algorithm>

namespace kgl {

std::span<const std::string> Dictionaries::Get(List list) const {
    const int count = static_cast<int>(entries.size());
    // Clamped ends keep the span inside entries, and stop never precedes begin, so its length is
    // never negative.
    const int begin = list == kCountries ? 0 : std::clamp(end[list - 1], 0, count);
    const int stop = std::clamp(end[list], begin, count);
    return std::span<const std::string>(entries).subspan(static_cast<std::size_t>(begin),
                                                         static_cast<std::size_t>(stop - begin));
}

}  // namespace kgl
