#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kgl {

// The entry of a profile's sorted list ("Kraj", "Województwo") to select for a stored value, by
// the stored-text rule; -1 for none. An empty value selects nothing: it means the profile has
// no such entry, and the rule would take the second entry instead and save it back as the
// company's own.
int FindProfileListEntry(std::span<const std::string> entries, std::string_view value);

}  // namespace kgl
