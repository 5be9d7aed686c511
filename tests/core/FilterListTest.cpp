#include "filters/FilterList.h"

#include <gtest/gtest.h>

#include "support/AdSpec.h"

namespace kgl {
namespace {

using test::MakeAd;

FILTER Named(std::string name, bool active, std::string cityFrom = "") {
    FILTER f;
    f.name = std::move(name);
    f.active = active;
    f.city_from = std::move(cityFrom);
    return f;
}

TEST(FilterList, NoActiveFilterMatchesNothing) {
    ADV ad = MakeAd({.city_from = "Warszawa"});
    EXPECT_FALSE(MatchesActiveFilters({}, ad));
    std::vector<FILTER> inactive = {Named("a", false), Named("b", false)};
    EXPECT_FALSE(MatchesActiveFilters(inactive, ad));
    EXPECT_EQ(CountActiveFilters(inactive), 0);
}

TEST(FilterList, ActiveFiltersCombineWithOr) {
    std::vector<FILTER> filters = {Named("Krak", true, "Krak"), Named("Wawa", false, "Wars"),
                                   Named("Gda", true, "Gda")};
    EXPECT_EQ(CountActiveFilters(filters), 2);
    EXPECT_TRUE(MatchesActiveFilters(filters, MakeAd({.city_from = "Gda\xF1sk"})));
    EXPECT_TRUE(MatchesActiveFilters(filters, MakeAd({.city_from = "Krak\xF3w"})));
    // Only an inactive filter accepts it.
    EXPECT_FALSE(MatchesActiveFilters(filters, MakeAd({.city_from = "Warszawa"})));
}

TEST(FilterList, FindsNameIgnoringAsciiCaseOnly) {
    std::vector<FILTER> filters = {Named("Trasa", false), Named("\xA3\xF3\x64\xBC", false),
                                   Named("TRASA", true)};
    EXPECT_EQ(FindFilterByName(filters, "trasa"), 0);
    EXPECT_EQ(FindFilterByName(filters, "TRASA"), 0);
    EXPECT_EQ(FindFilterByName(filters,
                               "\xA3\xF3"
                               "D\xBC"),
              1);
    // Polish letters do not fold: "ł" (0xB3) is not "Ł" (0xA3).
    EXPECT_EQ(FindFilterByName(filters,
                               "\xB3\xF3"
                               "d\xBC"),
              -1);
    EXPECT_EQ(FindFilterByName(filters, "Trasa "), -1);
    EXPECT_EQ(FindFilterByName(filters, ""), -1);
    EXPECT_EQ(FindFilterByName({}, "Trasa"), -1);
}

}  // namespace
}  // namespace kgl
