/*
 * Checks the ad list's view modes: each mode's number and title, the rule that makes an ad new,
 * and which ads each mode selects from a small fixed store. The fixture builds a fresh AdStore
 * from its ads on every Selected call. It scans that store with the active filters and with the
 * temporary filter, then asks ViewModeSelects about every index, so a test may change filters,
 * temp, login or ads first. The expected sets count kind P only as a vehicle, L only as cargo, and
 * the other kind as both.
 */
#include "core/adlist/ViewModes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/filters/FilterList.h"
#include "support/AdSpec.h"

namespace kgl {
namespace {

using test::AdSpec;
using test::MakeAd;

TEST(ViewModes, NumbersAndTitles) {
    const std::pair<ViewMode, std::string_view> modes[] = {
        {ViewMode::AllVehicles, "Wszystkie pojazdy"},
        {ViewMode::AllCargo, "Wszystkie ładunki"},
        {ViewMode::AllAds, "Wszystkie ogłoszenia"},
        {ViewMode::NewVehicles, "Nowe pojazdy"},
        {ViewMode::NewCargo, "Nowe ładunki"},
        {ViewMode::NewAds, "Nowe ogłoszenia"},
        {ViewMode::MatchingMyFilters, "Pasujące do „Moich filtrów”"},
        {ViewMode::MyAds, "Moje ogłoszenia"},
        {ViewMode::TempFilterNew, "Filtr tymczasowy (tylko nowe)"},
        {ViewMode::TempFilter, "Filtr tymczasowy"},
        {ViewMode::NewMatchingMyFilters, "Nowe pasujące do „Moich filtrów”"},
    };
    for (std::size_t i = 0; i < std::size(modes); ++i) {
        // Modes are numbered from 1 in the order of this table, so the eleventh entry has number
        // 11, and ViewModeOfNumber must turn each number back into its mode.
        EXPECT_EQ(static_cast<int>(modes[i].first), static_cast<int>(i) + 1);
        EXPECT_EQ(ViewModeOfNumber(static_cast<int>(i) + 1), modes[i].first);
        EXPECT_EQ(ViewModeTitle(modes[i].first), modes[i].second);
    }
    // Numbers below 1, and 12, one past the last mode, have no mode.
    for (int outside : {-1, 0, 12})
        EXPECT_EQ(ViewModeOfNumber(outside), std::nullopt) << outside;
}

// An ad is new when the update stamp begins with its download stamp. An equal stamp, a shorter
// matching one and an empty one pass; a longer stamp or a differing digit fails.
TEST(ViewModes, NewMeansLastUpdateBeginsWithTheDownloadStamp) {
    const std::string lastupdate = "20261216093000";
    EXPECT_TRUE(IsNewAd("20261216093000", lastupdate));
    EXPECT_TRUE(IsNewAd("20261216", lastupdate));
    EXPECT_TRUE(IsNewAd("", lastupdate));
    EXPECT_FALSE(IsNewAd("20261216093001", lastupdate));
    EXPECT_FALSE(IsNewAd("202612160930001", lastupdate));
    EXPECT_FALSE(IsNewAd("20261201120000", lastupdate));
}

// A small store with P, L and other kinds, own and foreign ads, new and old.
class ViewModeTable : public testing::Test {
protected:
    static constexpr const char* kLastUpdate = "20261216093000";
    static constexpr const char* kOld = "20261201120000";

    ViewModeTable() {
        FILTER krak;
        krak.city_from = "Krak";
        krak.active = true;
        FILTER gdansk;
        gdansk.city_from = "Gda";
        // Only krak is set active. gdansk keeps its default flag, and ad 3 from the Gda city is
        // not among the expected matches of my filters.
        filters = {gdansk, krak};
        // With vehicles off, the temporary filter drops the P ads 1, 4 and 6 and keeps the L and X
        // ads.
        temp.vehicles = false;
    }

    std::set<int> Selected(ViewMode mode) const {
        AdStore store;
        for (const ADV& ad : ads)
            store.Merge(ad);
        // Only active filters reach the scan of my filters, while the temporary filter is passed
        // in directly, whatever its own active flag.
        FilterScan myFilters(ActiveFilters(filters), store);
        FilterScan tempFilter({&temp}, store);
        ViewModeContext context(store, lastupdate, login, myFilters, tempFilter);
        std::set<int> ids;
        for (int i = 0; i < store.ads_count(); ++i) {
            if (ViewModeSelects(mode, store, i, context))
                ids.insert(store[i].id);
        }
        return ids;
    }

    std::string lastupdate = kLastUpdate;
    std::string login = "kowal";
    std::vector<FILTER> filters;
    FILTER temp;
    std::vector<ADV> ads = {
        MakeAd({.id = 1,
                .pl = 'P',
                .date_download = kLastUpdate,
                .city_from = "Krak\xF3w",
                .login = "kowal"}),
        MakeAd({.id = 2,
                .pl = 'L',
                .date_download = kOld,
                .city_from = "Krak\xF3w",
                .login = "kowalski"}),
        MakeAd({.id = 3, .pl = 'X', .date_download = "", .city_from = "Gda\xF1sk", .login = "kow"}),
        MakeAd({.id = 4, .pl = 'P', .date_download = kOld, .login = ""}),
        MakeAd({.id = 5, .pl = 'L', .date_download = "20261216", .login = "KOWAL"}),
        MakeAd({.id = 6,
                .pl = 'P',
                .date_download = kOld,
                .city_from = "Krak\xF3w",
                .login = "nowak"}),
    };
};

TEST_F(ViewModeTable, EachModeSelectsItsAds) {
    // Traced through the fixture: the new ads are 1, 3 and 5. My ads are those whose login is a
    // prefix of kowal with case kept: 1, 3 and 4, but not kowalski or KOWAL. Combined modes are
    // intersections, e.g. TempFilterNew = {2,3,5} ∩ {1,3,5} = {3,5} and NewMatchingMyFilters =
    // {1,2,6} ∩ {1,3,5} = {1}.
    const std::pair<ViewMode, std::set<int>> expected[] = {
        {ViewMode::AllVehicles, {1, 3, 4, 6}},
        {ViewMode::AllCargo, {2, 3, 5}},
        {ViewMode::AllAds, {1, 2, 3, 4, 5, 6}},
        {ViewMode::NewVehicles, {1, 3}},
        {ViewMode::NewCargo, {3, 5}},
        {ViewMode::NewAds, {1, 3, 5}},
        {ViewMode::MatchingMyFilters, {1, 2, 6}},
        {ViewMode::MyAds, {1, 3, 4}},
        {ViewMode::TempFilterNew, {3, 5}},
        {ViewMode::TempFilter, {2, 3, 5}},
        {ViewMode::NewMatchingMyFilters, {1}},
    };
    for (const auto& [mode, ids] : expected) {
        EXPECT_EQ(Selected(mode), ids) << "mode " << static_cast<int>(mode);
    }
}

TEST_F(ViewModeTable, FilterModesWithoutActiveFilterAreEmpty) {
    for (FILTER& f : filters)
        f.active = false;
    // With no active filter, the filter modes select nothing rather than every ad.
    EXPECT_TRUE(Selected(ViewMode::MatchingMyFilters).empty());
    EXPECT_TRUE(Selected(ViewMode::NewMatchingMyFilters).empty());
}

TEST_F(ViewModeTable, TempFilterIgnoresItsActiveFlag) {
    temp.active = false;
    // Ads 2, 3 and 5 are still chosen after the flag is cleared, because the temporary filter
    // bypasses ActiveFilters.
    EXPECT_EQ(Selected(ViewMode::TempFilter), (std::set<int>{2, 3, 5}));
}

}  // namespace
}  // namespace kgl
