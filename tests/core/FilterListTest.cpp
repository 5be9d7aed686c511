/*
 * Tests two helpers over a filter list. ActiveFilters returns pointers to the active filters in
 * list order, and CountActiveFilters counts them. FindFilterByName returns the index of the first
 * filter whose name equals the given text, folding only ASCII letter case.
 */
#include "core/filters/FilterList.h"

#include <gtest/gtest.h>

namespace kgl {
namespace {

// Builds a filter with only a name, an active flag and an optional start city set.
FILTER Named(std::string name, bool active, std::string cityFrom = "") {
    FILTER f;
    f.name = std::move(name);
    f.active = active;
    f.city_from = std::move(cityFrom);
    return f;
}

TEST(FilterList, ActiveFiltersInListOrder) {
    EXPECT_TRUE(ActiveFilters({}).empty());
    const std::vector<FILTER> inactive = {Named("a", false), Named("b", false)};
    EXPECT_TRUE(ActiveFilters(inactive).empty());
    EXPECT_EQ(CountActiveFilters(inactive), 0);

    const std::vector<FILTER> filters = {Named("Krak", true, "Krak"), Named("Wawa", false, "Wars"),
                                         Named("Gda", true, "Gda")};
    EXPECT_EQ(CountActiveFilters(filters), 2);
    // The pointers refer into the given vector itself, so they stay valid only as long as that
    // vector does.
    EXPECT_EQ(ActiveFilters(filters), (std::vector<const FILTER*>{&filters[0], &filters[2]}));
}

TEST(FilterList, FindsNameIgnoringAsciiCaseOnly) {
    std::vector<FILTER> filters = {Named("Trasa", false), Named("\xA3\xF3\x64\xBC", false),
                                   Named("TRASA", true)};
    // Both "Trasa" and "TRASA" fold to the name at index 0, and the first match in list order
    // wins.
    EXPECT_EQ(FindFilterByName(filters, "trasa"), 0);
    EXPECT_EQ(FindFilterByName(filters, "TRASA"), 0);
    // Only the ASCII 'D' folds to the stored 'd'; the other bytes must be equal.
    EXPECT_EQ(FindFilterByName(filters,
                               "\xA3\xF3"
                               "D\xBC"),
              1);
    // Polish letters do not fold: "ł" (0xB3) is not "Ł" (0xA3).
    EXPECT_EQ(FindFilterByName(filters,
                               "\xB3\xF3"
                               "d\xBC"),
              -1);
    // The name is not trimmed, so a trailing space misses. An empty name or an empty list gives
    // -1.
    EXPECT_EQ(FindFilterByName(filters, "Trasa "), -1);
    EXPECT_EQ(FindFilterByName(filters, ""), -1);
    EXPECT_EQ(FindFilterByName({}, "Trasa"), -1);
}

}  // namespace
}  // namespace kgl
