#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kgl {

// Selecting a stored text in a sorted drop-down list: the index of the first entry that begins
// with `text`, ignoring the case of ASCII letters, searching from the second entry to the end and
// taking the first entry last; -1 when none does. A stored text cut short by its record field
// still finds the full entry.
int FindPrefixEntry(std::span<const std::string> entries, std::string_view text);

}  // namespace kgl
