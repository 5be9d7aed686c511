#pragma once

#include <string_view>

namespace kgl {

// Comparisons that ignore letter case the way the C locale does: only A-Z fold to a-z; every
// other byte, the Polish letters of Windows-1250 included, counts by its unsigned value.

// Negative, 0 or positive, as strcasecmp in the C locale.
int CompareIgnoringAsciiCase(std::string_view a, std::string_view b);

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace kgl
