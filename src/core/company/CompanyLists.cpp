/*
 * Guards the shared prefix search so that an empty stored value selects no list entry (-1).
 */
#include "core/company/CompanyLists.h"

#include "core/store/PrefixSelect.h"

namespace kgl {

int FindProfileListEntry(std::span<const std::string> entries, std::string_view value) {
    return value.empty() ? -1 : FindPrefixEntry(entries, value);
}

}  // namespace kgl
