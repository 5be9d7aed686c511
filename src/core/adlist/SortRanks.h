#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/store/AdStore.h"

namespace kgl {

// For each ad of the store, in its order, a number that compares between two ads as the sort of
// column `type` compares them (CompareAds), computed from the store's keys and dictionaries alone:
// the sort then compares numbers and never reads a record. Nothing when the column's comparison
// is no order over the store's values (a date_to that is a proper beginning of another, or ads of
// more than one kind besides vehicles); the sort then compares the records' texts.
[[nodiscard]] std::optional<std::vector<uint64_t>> SortRanks(const AdStore& store, int type,
                                                             std::string_view login);

}  // namespace kgl
