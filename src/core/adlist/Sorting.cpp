#include "adlist/Sorting.h"

#include <new>
#include <numeric>
#include <utility>
#include <vector>

#include "adlist/Ownership.h"
#include "app/AppData.h"
#include "store/AsciiCase.h"
#include "store/KeyValue.h"

namespace kgl {

namespace {

int Sign(int value) {
    return (value > 0) - (value < 0);
}

int CompareOwnership(const ADV& a, const ADV& b, std::string_view login) {
    bool aOwn = IsMarkedOwn(a, login);
    bool bOwn = IsMarkedOwn(b, login);
    if (aOwn == bOwn)
        return 0;
    return aOwn ? 1 : -1;
}

int CompareRoute(std::string_view countryA, std::string_view cityA, std::string_view countryB,
                 std::string_view cityB) {
    int byCountry = CompareIgnoringAsciiCase(countryA, countryB);
    return byCountry != 0 ? byCountry : CompareIgnoringAsciiCase(cityA, cityB);
}

int CompareKind(const ADV& a, const ADV& b, std::string_view login) {
    if (a.pl == b.pl)
        return 0;
    if (a.pl == 'P')
        return 1;
    if (b.pl == 'P')
        return -1;
    return CompareOwnership(a, b, login);
}

// Partitions [lo, hi] around the record in the middle; the pivot index follows its record
// when that is swapped. Returns the final i and j.
std::pair<int, int> Partition(std::span<int> order, std::span<const ADV> ads, int lo, int hi,
                              int type, bool ascending, std::string_view login) {
    auto compare = [&](int x, int y) {
        return CompareAds(type, ads[static_cast<std::size_t>(order[static_cast<std::size_t>(x)])],
                          ads[static_cast<std::size_t>(order[static_cast<std::size_t>(y)])], login);
    };
    int sign = ascending ? 1 : -1;
    int i = lo;
    int j = hi;
    int m = lo + (hi - lo) / 2;
    do {
        while (sign * Sign(compare(i, m)) < 0)
            ++i;
        while (sign * Sign(compare(j, m)) > 0)
            --j;
        if (i <= j) {
            if (i != j) {
                std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
                if (m == j) {
                    m = i;
                } else if (m == i) {
                    m = j;
                }
            }
            ++i;
            --j;
        }
    } while (i <= j);
    return {i, j};
}

}  // namespace

int CompareAds(int type, const ADV& a, const ADV& b, std::string_view login) {
    switch (type) {
        case 0:
            return ComparePrefix(a.date_to, b.date_to);
        case 1:
            return (a.tons > b.tons) - (a.tons < b.tons);
        case 2:
            return CompareRoute(FieldText(a.country_from), FieldText(a.city_from),
                                FieldText(b.country_from), FieldText(b.city_from));
        case 3:
            return CompareRoute(FieldText(a.country_to), FieldText(a.city_to),
                                FieldText(b.country_to), FieldText(b.city_to));
        case 4:
            return CompareIgnoringAsciiCase(FieldText(a.body), FieldText(b.body));
        case 5:
            // string_view compares bytes as unsigned values.
            return Sign(FieldText(a.type).compare(FieldText(b.type)));
        case 6:
            return CompareKind(a, b, login);
        case 7:
            return CompareOwnership(a, b, login);
        default:
            return 0;
    }
}

void QuickSort(std::span<int> order, std::span<const ADV> ads, int lo, int hi, int type,
               bool ascending, std::string_view login) {
    // The two parts are disjoint, so sorting them in either order gives the same result: recurse
    // into the smaller one and go on with the larger one here.
    while (lo < hi) {
        auto [i, j] = Partition(order, ads, lo, hi, type, ascending, login);
        if (j - lo < hi - i) {
            if (lo < j)
                QuickSort(order, ads, lo, j, type, ascending, login);
            lo = i;
        } else {
            if (i < hi)
                QuickSort(order, ads, i, hi, type, ascending, login);
            hi = j;
        }
    }
}

bool Sort(AdStore& store, int type, bool ascending, std::string_view login) {
    if (store.empty())
        return false;
    std::vector<int> order;
    try {
        order.resize(static_cast<std::size_t>(store.ads_count()));
    } catch (const std::bad_alloc&) {
        return false;
    }
    std::iota(order.begin(), order.end(), 0);
    QuickSort(order, store.records(), 0, store.ads_count() - 1, type, ascending, login);
    store.Reorder(order);
    return true;
}

void SortAds(AppData& app, int column) {
    if (column < 0 || column >= static_cast<int>(app.sort.descending.size()))
        return;
    int& descending = app.sort.descending[static_cast<std::size_t>(column)];
    if (column == app.sort.last_column)
        descending = descending == 0 ? 1 : 0;
    app.sort.last_column = column;
    Sort(app.ads, column, descending == 0, app.login);
}

}  // namespace kgl
