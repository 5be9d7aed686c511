#include "core/adlist/Sorting.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <numeric>
#include <utility>
#include <vector>

#include "core/adlist/Ownership.h"
#include "core/adlist/SortRanks.h"
#include "core/store/AsciiCase.h"
#include "core/store/KeyValue.h"

namespace kgl {

namespace {

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// What a sort type compares of an ad, copied out of its 2 KB record: the sort then reads a
// compact array instead of scattered cache lines of the store for each of its comparisons.
struct SortKey {
    char text[24] = {};  // date_to, country, body or type
    char city[24] = {};  // the city of a route
    int32_t number = 0;  // tons, or the kind (pl)
    bool own = false;    // marked as the user's
};

template <std::size_t To, std::size_t From>
void CopyText(char (&to)[To], const char (&from)[From]) {
    static_assert(From <= To);
    std::memcpy(to, from, From);
}

SortKey MakeSortKey(int type, const ADV& ad, std::string_view login) {
    SortKey key;
    switch (type) {
        case 0:
            CopyText(key.text, ad.date_to);
            break;
        case 1:
            key.number = ad.tons;
            break;
        case 2:
            CopyText(key.text, ad.country_from);
            CopyText(key.city, ad.city_from);
            break;
        case 3:
            CopyText(key.text, ad.country_to);
            CopyText(key.city, ad.city_to);
            break;
        case 4:
            CopyText(key.text, ad.body);
            break;
        case 5:
            CopyText(key.text, ad.type);
            break;
        case 6:
            key.number = ad.pl;
            key.own = IsMarkedOwn(ad, login);
            break;
        case 7:
            key.own = IsMarkedOwn(ad, login);
            break;
        default:
            break;
    }
    return key;
}

int CompareOwnership(const SortKey& a, const SortKey& b) {
    if (a.own == b.own)
        return 0;
    return a.own ? 1 : -1;
}

int CompareKind(const SortKey& a, const SortKey& b) {
    if (a.number == b.number)
        return 0;
    if (a.number == 'P')
        return 1;
    if (b.number == 'P')
        return -1;
    return CompareOwnership(a, b);
}

int CompareKeys(int type, const SortKey& a, const SortKey& b) {
    switch (type) {
        case 0:
            return ComparePrefix(a.text, b.text);
        case 1:
            return (a.number > b.number) - (a.number < b.number);
        case 2:
        case 3: {
            const int byCountry = CompareIgnoringAsciiCase(FieldText(a.text), FieldText(b.text));
            return byCountry != 0 ? byCountry
                                  : CompareIgnoringAsciiCase(FieldText(a.city), FieldText(b.city));
        }
        case 4:
            return CompareIgnoringAsciiCase(FieldText(a.text), FieldText(b.text));
        case 5:
            // string_view compares bytes as unsigned values.
            return Sign(FieldText(a.text).compare(FieldText(b.text)));
        case 6:
            return CompareKind(a, b);
        case 7:
            return CompareOwnership(a, b);
        default:
            return 0;
    }
}

// Partitions [lo, hi] around the element in the middle. `compare(a, b)` compares two elements.
// Returns the final i and j. The pivot is held aside: the scheme's swaps only ever move it
// between the places i and j, so the element it is compared with never changes. The direction
// is part of the type, so that each scan's test is one comparison.
template <bool kAscending, class T, class Compare>
std::pair<int, int> Partition(std::span<T> order, const Compare& compare, int lo, int hi) {
    auto at = [&](int x) -> T& { return order[static_cast<std::size_t>(x)]; };
    const T pivot = at(lo + (hi - lo) / 2);
    // Whether an element belongs before, or after, the pivot.
    const auto before = [&](const T& x) {
        const int c = compare(x, pivot);
        return kAscending ? c < 0 : c > 0;
    };
    const auto after = [&](const T& x) {
        const int c = compare(x, pivot);
        return kAscending ? c > 0 : c < 0;
    };
    int i = lo;
    int j = hi;
    do {
        while (before(at(i)))
            ++i;
        while (after(at(j)))
            --j;
        if (i <= j) {
            if (i != j)
                std::swap(at(i), at(j));
            ++i;
            --j;
        }
    } while (i <= j);
    return {i, j};
}

template <bool kAscending, class T, class Compare>
void SortRangeTowards(std::span<T> order, const Compare& compare, int lo, int hi) {
    // The two parts are disjoint, so sorting them in either order gives the same result: recurse
    // into the smaller one and go on with the larger one here.
    while (lo < hi) {
        auto [i, j] = Partition<kAscending>(order, compare, lo, hi);
        if (j - lo < hi - i) {
            if (lo < j)
                SortRangeTowards<kAscending>(order, compare, lo, j);
            lo = i;
        } else {
            if (i < hi)
                SortRangeTowards<kAscending>(order, compare, i, hi);
            hi = j;
        }
    }
}

template <class T, class Compare>
void SortRange(std::span<T> order, const Compare& compare, int lo, int hi, bool ascending) {
    if (ascending)
        SortRangeTowards<true>(order, compare, lo, hi);
    else
        SortRangeTowards<false>(order, compare, lo, hi);
}

// The sort keys of every ad, each copied out of its record.
std::vector<SortKey> RecordKeys(const auto& ads, int type, std::string_view login) {
    std::vector<SortKey> keys;
    keys.reserve(ads.size());
    for (const ADV& ad : ads)
        keys.push_back(MakeSortKey(type, ad, login));
    return keys;
}

auto ByRecordKeys(const std::vector<SortKey>& keys, int type) {
    return [&keys, type](int a, int b) {
        return CompareKeys(type, keys[static_cast<std::size_t>(a)],
                           keys[static_cast<std::size_t>(b)]);
    };
}

// The sort's element: an ad's rank in the high bits and its position in the store in the low
// ones. A comparison reads the element it moves, and the ranks' own array becomes the elements:
// no second array is made in fresh memory (on every click, some 200 page faults fewer).
constexpr int kPositionBits = 17;
static_assert(AdStore::kMaxAds <= (1 << kPositionBits));
constexpr uint64_t kLargestPackedRank = (uint64_t{1} << (64 - kPositionBits)) - 1;

// The positions of the store sorted by their ranks, as sorting the positions themselves by the
// ranks would: the same swaps, so the same order, ties included. Nothing when a rank is too large
// to share its element with a position.
std::optional<std::vector<int>> OrderByRanks(std::vector<uint64_t> ranks, bool ascending) {
    if (std::ranges::any_of(ranks, [](uint64_t rank) { return rank > kLargestPackedRank; }))
        return std::nullopt;
    for (std::size_t i = 0; i < ranks.size(); ++i)
        ranks[i] = ranks[i] << kPositionBits | i;
    const auto byRank = [](uint64_t a, uint64_t b) {
        a >>= kPositionBits;
        b >>= kPositionBits;
        return (a > b) - (a < b);
    };
    SortRange(std::span<uint64_t>(ranks), byRank, 0, static_cast<int>(ranks.size()) - 1, ascending);
    std::vector<int> order(ranks.size());
    constexpr uint64_t kPosition = (uint64_t{1} << kPositionBits) - 1;
    for (std::size_t i = 0; i < ranks.size(); ++i)
        order[i] = static_cast<int>(ranks[i] & kPosition);
    return order;
}

// The positions of the store sorted by their records' keys.
std::vector<int> OrderByRecords(const AdStore& store, int type, bool ascending,
                                std::string_view login) {
    std::vector<int> order(static_cast<std::size_t>(store.ads_count()));
    std::iota(order.begin(), order.end(), 0);
    const std::vector<SortKey> keys = RecordKeys(store.records(), type, login);
    SortRange(std::span<int>(order), ByRecordKeys(keys, type), 0, store.ads_count() - 1, ascending);
    return order;
}

auto ByRanks(const std::vector<uint64_t>& ranks) {
    return [&ranks](int a, int b) {
        const uint64_t x = ranks[static_cast<std::size_t>(a)];
        const uint64_t y = ranks[static_cast<std::size_t>(b)];
        return (x > y) - (x < y);
    };
}

// Whether the store follows the comparison of its neighbours, one after another.
template <class Compare>
bool FollowsOrder(int count, const Compare& compare, bool ascending) {
    const int sign = ascending ? 1 : -1;
    for (int i = 1; i < count; ++i) {
        if (sign * Sign(compare(i - 1, i)) > 0)
            return false;
    }
    return true;
}

}  // namespace

int CompareAds(int type, const ADV& a, const ADV& b, std::string_view login) {
    return CompareKeys(type, MakeSortKey(type, a, login), MakeSortKey(type, b, login));
}

void QuickSort(std::span<int> order, std::span<const ADV> ads, int lo, int hi, int type,
               bool ascending, std::string_view login) {
    const std::vector<SortKey> keys = RecordKeys(ads, type, login);
    SortRange(order, ByRecordKeys(keys, type), lo, hi, ascending);
}

bool Sort(AdStore& store, int type, bool ascending, std::string_view login) {
    if (store.empty())
        return false;
    std::vector<int> order;
    try {
        std::optional<std::vector<int>> byRanks;
        if (auto ranks = SortRanks(store, type, login))
            byRanks = OrderByRanks(std::move(*ranks), ascending);
        order = byRanks ? std::move(*byRanks) : OrderByRecords(store, type, ascending, login);
    } catch (const std::bad_alloc&) {
        return false;
    }
    store.Reorder(order);
    return true;
}

SortIndicator LastSort(const SortState& sort) {
    const int column = sort.last_column;
    const bool known = column >= 0 && column < static_cast<int>(sort.descending.size());
    return {column, !known || sort.descending[static_cast<std::size_t>(column)] == 0};
}

std::optional<SortIndicator> ShownSort(const AdStore& store, const SortState& sort,
                                       std::string_view login) {
    const SortIndicator last = LastSort(sort);
    bool follows = false;
    if (const auto ranks = SortRanks(store, last.column, login)) {
        follows = FollowsOrder(store.ads_count(), ByRanks(*ranks), last.ascending);
    } else {
        const std::vector<SortKey> keys = RecordKeys(store.records(), last.column, login);
        follows = FollowsOrder(store.ads_count(), ByRecordKeys(keys, last.column), last.ascending);
    }
    if (!follows)
        return std::nullopt;
    return last;
}

void SortAds(AdStore& ads, SortState& sort, std::string_view login, int column) {
    if (column < 0 || column >= static_cast<int>(sort.descending.size()))
        return;
    int& descending = sort.descending[static_cast<std::size_t>(column)];
    if (column == sort.last_column)
        descending = descending == 0 ? 1 : 0;
    sort.last_column = column;
    Sort(ads, column, descending == 0, login);
}

}  // namespace kgl
