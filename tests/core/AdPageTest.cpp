/*
 * Tests SelectAdPage and SelectListedAds over an AppData store filled through test::AddAd, with
 * kToday as the moment that decides expiry. SelectAdPage takes the list inputs, a view mode, a
 * requested page and today. It returns store indices for the rows of one page, the listed count,
 * the page actually shown, the page count and a label that counts pages from one. Pages hold 25
 * rows, and a requested page with no rows falls back to page 0. SelectListedAds returns the mode's
 * rows from every page at once.
 */
#include "core/adlist/AdPage.h"

#include <gtest/gtest.h>

#include <numeric>

#include "core/adlist/ViewModes.h"
#include "core/app/AppData.h"
#include "support/AdSpec.h"

namespace kgl {
namespace {

using test::AddAd;

// An ad whose date_to equals this moment is still listed; one that is earlier is not, and neither
// is one with an 8-digit or empty date_to (see ExpiredAdsAreListedInNoMode).
constexpr const char* kToday = "20261216000000";
constexpr ViewMode kAllAds = ViewMode::AllAds;

// Consecutive values from first, e.g. Range(50, 10) is 50..59.
std::vector<int> Range(int first, int count) {
    std::vector<int> v(static_cast<std::size_t>(count));
    std::iota(v.begin(), v.end(), first);
    return v;
}

// Ads with ids 1..count and every other field left at AddAd's default; such ads are listed under
// AllCargo as well as AllAds.
AppData StoreOf(int count) {
    AppData app;
    for (int id = 1; id <= count; ++id)
        AddAd(app.ads, {.id = id});
    return app;
}

// 60 ads at 25 a page split 25, 25, 10, so page 2 holds store indices 50..59 and the label shows
// it as 3/3.
TEST(AdPage, SixtyAdsMakeThreePages) {
    AppData app = StoreOf(60);
    AdPage first = SelectAdPage(ListInputsOf(app), kAllAds, 0, kToday);
    EXPECT_EQ(first.rows, Range(0, 25));
    EXPECT_EQ(first.count, 60);
    EXPECT_EQ(first.page, 0);
    EXPECT_EQ(first.page_count, 3);
    EXPECT_EQ(first.label, "Wszystkie ogłoszenia (60 ogłoszeń, strona 1/3)");

    AdPage last = SelectAdPage(ListInputsOf(app), kAllAds, 2, kToday);
    EXPECT_EQ(last.rows, Range(50, 10));
    EXPECT_EQ(last.page, 2);
    EXPECT_EQ(last.label, "Wszystkie ogłoszenia (60 ogłoszeń, strona 3/3)");
}

// What is copied, printed or exported: the mode's ads on every page, expired and other kinds
// left out.
TEST(AdPage, ListedAdsAreThoseOfEveryPage) {
    AppData app = StoreOf(60);
    AddAd(app.ads, {.id = 61, .date_to = "20261215000000"});
    AddAd(app.ads, {.id = 62, .pl = 'P'});
    const ViewMode cargo = ViewMode::AllCargo;
    // Under AllCargo, index 60 (id 61, expired) and index 61 (id 62, kind 'P') are both left out.
    // Under AllAds only the expired one is, so 61 comes last.
    EXPECT_EQ(SelectListedAds(ListInputsOf(app), cargo, kToday), Range(0, 60));
    EXPECT_EQ(SelectListedAds(ListInputsOf(app), kAllAds, kToday).back(), 61);
}

// 25 ads fill exactly one page, so the requested page 1 is empty and page 0 is shown instead. With
// 26 ads, page 1 holds index 25 alone. Page 7 of 3 also falls back to page 0.
TEST(AdPage, EmptyPageFallsBackToTheFirst) {
    AdPage page = SelectAdPage(ListInputsOf(StoreOf(25)), kAllAds, 1, kToday);
    EXPECT_EQ(page.page, 0);
    EXPECT_EQ(page.rows, Range(0, 25));
    EXPECT_EQ(page.page_count, 1);

    page = SelectAdPage(ListInputsOf(StoreOf(26)), kAllAds, 1, kToday);
    EXPECT_EQ(page.page, 1);
    EXPECT_EQ(page.rows, std::vector<int>{25});
    EXPECT_EQ(page.page_count, 2);

    page = SelectAdPage(ListInputsOf(StoreOf(60)), kAllAds, 7, kToday);
    EXPECT_EQ(page.page, 0);
    EXPECT_EQ(page.rows, Range(0, 25));
}

// With nothing listed, page_count is 0, yet the label still reads 1/1.
TEST(AdPage, NothingListedIsPageOneOfOne) {
    AppData app;
    AdPage page = SelectAdPage(ListInputsOf(app), kAllAds, 0, kToday);
    EXPECT_TRUE(page.rows.empty());
    EXPECT_EQ(page.count, 0);
    EXPECT_EQ(page.page_count, 0);
    EXPECT_EQ(page.label, "Wszystkie ogłoszenia (0 ogłoszeń, strona 1/1)");

    // Without any of "my filters" set, none of the three ads match, and the requested page 2 is
    // reset to 0.
    page = SelectAdPage(ListInputsOf(StoreOf(3)), ViewMode::MatchingMyFilters, 2, kToday);
    EXPECT_TRUE(page.rows.empty());
    EXPECT_EQ(page.page, 0);
    EXPECT_EQ(page.label, "Pasujące do „Moich filtrów” (0 ogłoszeń, strona 1/1)");
}

// Each ad is kind 'X', owned by the login, newer than lastupdate and matched by an active empty
// filter, so expiry alone decides. Ids 1, 2 and 6 stay (rows 0, 1, 5) in every mode from
// kFirstViewMode to kLastViewMode.
TEST(AdPage, ExpiredAdsAreListedInNoMode) {
    AppData app;
    app.login = "kowal";
    app.lastupdate = "20261216093000";
    app.temp_filter = FILTER{};
    FILTER all;
    all.active = true;
    app.filters = {all};
    // All new and matching, so only expiry can keep them out.
    AddAd(app.ads, {.id = 1, .pl = 'X', .date_to = "20261216235959", .login = "kowal"});
    AddAd(app.ads, {.id = 2, .pl = 'X', .date_to = "20261216000000", .login = "kowal"});
    AddAd(app.ads, {.id = 3, .pl = 'X', .date_to = "20261215235959", .login = "kowal"});
    AddAd(app.ads, {.id = 4, .pl = 'X', .date_to = "20261216", .login = "kowal"});
    AddAd(app.ads, {.id = 5, .pl = 'X', .date_to = "", .login = "kowal"});
    AddAd(app.ads, {.id = 6, .pl = 'X', .date_to = "20380101000000", .login = "kowal"});
    for (int number = kFirstViewMode; number <= kLastViewMode; ++number) {
        const ViewMode mode = *ViewModeOfNumber(number);
        AdPage page = SelectAdPage(ListInputsOf(app), mode, 0, kToday);
        EXPECT_EQ(page.rows, (std::vector<int>{0, 1, 5})) << "mode " << number;
        EXPECT_EQ(page.count, 3);
    }
}

// Odd ids are 'L' and even ids 'P', so AllVehicles lists the 20 'P' ads at store indices 1, 3,
// ..., 39. Row i is therefore 2i+1: rows index the store, not the filtered list.
TEST(AdPage, RowsAreStoreIndicesOfThePage) {
    AppData app;
    for (int id = 1; id <= 40; ++id) {
        AddAd(app.ads, {.id = id, .pl = id % 2 == 0 ? 'P' : 'L'});
    }
    AdPage page = SelectAdPage(ListInputsOf(app), ViewMode::AllVehicles, 0, kToday);
    EXPECT_EQ(page.count, 20);
    EXPECT_EQ(page.page_count, 1);
    ASSERT_EQ(page.rows.size(), 20u);
    for (std::size_t i = 0; i < page.rows.size(); ++i) {
        EXPECT_EQ(page.rows[i], static_cast<int>(2 * i + 1));
    }
}

}  // namespace
}  // namespace kgl
