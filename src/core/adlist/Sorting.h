#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "core/adlist/SortState.h"
#include "core/store/AdStore.h"
#include "core/store/Adv.h"

namespace kgl {

// Sort types are the list's column indices 0..7; every other type compares all ads equal.
// Negative, 0 or positive; positive means that a comes after b in ascending order. `login` is
// the signed-in user's, for the "Moje" column.
int CompareAds(int type, const ADV& a, const ADV& b, std::string_view login);

// The partition sort of the ad list over `order` (store indices) between positions lo and hi
// inclusive. It is not stable: equal ads end in the order this partition scheme leaves them,
// which users see, so the scheme is kept exactly. Recursion depth stays logarithmic.
void QuickSort(std::span<int> order, std::span<const ADV> ads, int lo, int hi, int type,
               bool ascending, std::string_view login);

// Sorts the whole store, moving each record once; false for an empty store (or when no memory
// is left for the index and the sort keys, the store then stays as it was).
bool Sort(AdStore& store, int type, bool ascending, std::string_view login);

// The column the store was last sorted by and the direction that sort took.
struct SortIndicator {
    int column;
    bool ascending;
};
[[nodiscard]] SortIndicator LastSort(const SortState& sort);

// The list header's arrow: the last sort while the store still follows it; none once a download
// has merged ads out of that order (they are not sorted in until the next sort).
[[nodiscard]] std::optional<SortIndicator> ShownSort(const AdStore& store, const SortState& sort,
                                                     std::string_view login);

// A click on a list column (and start-up's sort by column 0): a repeated click on the same
// column flips its direction, then the store is sorted. The caller rebuilds the list.
void SortAds(AdStore& ads, SortState& sort, std::string_view login, int column);

}  // namespace kgl
