/*
 * Drives ListViewState through ShowAds over a store filled with ads, checking mode, page, page
 * count and the page label after each request. The paging calls move view.page and report whether
 * they could, and the next ShowAds builds that page. The figures show 25 ads to a page: 60 ads
 * give pages of 25, 25 and 10, and 26 give 25 and 1.
 */
#include "core/adlist/ListViewState.h"

#include <gtest/gtest.h>

#include "core/app/AppData.h"
#include "core/filters/FilterCommands.h"
#include "support/AdSpec.h"

namespace kgl {
namespace {

using test::AddAd;

// Passed as the current time to every ShowAds call.
constexpr const char* kToday = "20261216000000";

class ListViewStateTest : public testing::Test {
protected:
    void Fill(int count) {
        for (int id = 1; id <= count; ++id)
            AddAd(app.ads, {.id = id, .pl = 'P'});
    }
    // The empty request leaves mode and page as they are, so this rebuilds the current page.
    AdPage Refresh() { return ShowAds(view, ListInputsOf(app), {}, kToday); }

    AppData app;
    ListViewState view;
};

TEST_F(ListViewStateTest, StartsWithAllAdsOnTheFirstPage) {
    Fill(3);
    AdPage page = Refresh();
    EXPECT_EQ(view.mode, ViewMode::AllAds);
    EXPECT_EQ(page.page, 0);
    EXPECT_EQ(view.page_count, 1);
}

TEST_F(ListViewStateTest, AnEmptyRequestKeepsModeAndPage) {
    Fill(60);
    // Page 2 of 60 ads holds the last 10; all the ads filled here show under AllVehicles.
    ShowAds(view, ListInputsOf(app), {ViewMode::AllVehicles, 2}, kToday);
    AdPage page = Refresh();
    EXPECT_EQ(view.mode, ViewMode::AllVehicles);
    EXPECT_EQ(view.page, 2);
    EXPECT_EQ(page.rows.size(), 10u);

    // No cargo in the store: back to page 0.
    page = ShowAds(view, ListInputsOf(app), {.mode = ViewMode::AllCargo}, kToday);
    EXPECT_EQ(view.mode, ViewMode::AllCargo);
    EXPECT_EQ(view.page, 0);
    // No cargo gives zero pages, yet the label still reads page 1/1.
    EXPECT_EQ(view.page_count, 0);
    EXPECT_EQ(page.label, "Wszystkie ładunki (0 ogłoszeń, strona 1/1)");
}

TEST_F(ListViewStateTest, PagingThroughSixtyAds) {
    Fill(60);
    ShowAds(view, ListInputsOf(app), {ViewMode::AllAds, 0}, kToday);
    EXPECT_FALSE(PreviousPage(view));
    ASSERT_TRUE(NextPage(view));
    Refresh();
    ASSERT_TRUE(NextPage(view));
    AdPage page = Refresh();
    EXPECT_EQ(page.label, "Wszystkie ogłoszenia (60 ogłoszeń, strona 3/3)");
    EXPECT_FALSE(NextPage(view));
    EXPECT_EQ(view.page, 2);
    ASSERT_TRUE(PreviousPage(view));
    EXPECT_EQ(Refresh().label, "Wszystkie ogłoszenia (60 ogłoszeń, strona 2/3)");
}

TEST_F(ListViewStateTest, FirstAndLastPageJumpAndSayWhenTheyCannot) {
    Fill(60);
    ShowAds(view, ListInputsOf(app), {ViewMode::AllAds, 0}, kToday);
    EXPECT_FALSE(FirstPage(view));
    ASSERT_TRUE(LastPage(view));
    EXPECT_EQ(Refresh().label, "Wszystkie ogłoszenia (60 ogłoszeń, strona 3/3)");
    EXPECT_FALSE(LastPage(view));
    ASSERT_TRUE(FirstPage(view));
    EXPECT_EQ(Refresh().label, "Wszystkie ogłoszenia (60 ogłoszeń, strona 1/3)");
}

// With an empty store every paging call refuses.
TEST_F(ListViewStateTest, NoAdsNoPaging) {
    AdPage page = Refresh();
    EXPECT_FALSE(NextPage(view));
    EXPECT_FALSE(PreviousPage(view));
    EXPECT_FALSE(FirstPage(view));
    EXPECT_FALSE(LastPage(view));
    EXPECT_EQ(page.label, "Wszystkie ogłoszenia (0 ogłoszeń, strona 1/1)");
}

TEST_F(ListViewStateTest, EmptiedLastPageReturnsToTheFirst) {
    Fill(26);
    ShowAds(view, ListInputsOf(app), {ViewMode::AllAds, 1}, kToday);
    EXPECT_EQ(view.page, 1);
    // Removing the 26th ad empties page 1, so the refresh falls back to page 0.
    app.ads.RemoveAt(25);
    AdPage page = Refresh();
    EXPECT_EQ(view.page, 0);
    EXPECT_EQ(view.page_count, 1);
    EXPECT_EQ(page.label, "Wszystkie ogłoszenia (25 ogłoszeń, strona 1/1)");
}

// In either filter mode every result of the manager gives an empty request, rebuilding the list in
// place; from other modes only Applied switches to page 0 of MatchingMyFilters, while Closed or
// Cancelled give no request.
TEST(ShowAdsAfterFiltersManagerTest, RebuildsFilterModesInPlaceAndSwitchesOnlyOnApply) {
    const ShowAdsRequest inPlace{};
    const ShowAdsRequest matching{ViewMode::MatchingMyFilters, 0};
    for (int result : {kFiltersManagerClosed, kFiltersManagerApplied, kFiltersManagerCancelled}) {
        EXPECT_EQ(ShowAdsAfterFiltersManager(ViewMode::MatchingMyFilters, result), inPlace);
        EXPECT_EQ(ShowAdsAfterFiltersManager(ViewMode::NewMatchingMyFilters, result), inPlace);
    }
    EXPECT_EQ(ShowAdsAfterFiltersManager(ViewMode::AllAds, kFiltersManagerApplied), matching);
    EXPECT_EQ(ShowAdsAfterFiltersManager(ViewMode::TempFilter, kFiltersManagerApplied), matching);
    EXPECT_EQ(ShowAdsAfterFiltersManager(ViewMode::AllAds, kFiltersManagerClosed), std::nullopt);
    EXPECT_EQ(ShowAdsAfterFiltersManager(ViewMode::AllAds, kFiltersManagerCancelled), std::nullopt);
}

}  // namespace
}  // namespace kgl
