/*
 * Tests FindFilterMatchNews, which counts the new, unexpired ads that match any active filter and
 * are not the user's own, and returns the routes of the first of them. It also checks that the
 * NewMatchingMyFilters page still lists the user's own ads, and that a quick search narrows that
 * page but not the count. Each case starts from the same six-ad store built by StoreAfterDownload,
 * then sets the filters, the login or the search.
 */
#include "core/adlist/FilterMatchNews.h"

#include <gtest/gtest.h>

#include "core/adlist/ViewModes.h"
#include "core/app/AppData.h"
#include "support/AdSpec.h"

namespace kgl {
namespace {

using test::AddAd;

// Stamps are 14 digits. kToday decides expiry, and kLastUpdate marks the latest download, so it is
// the stamp of the new ads.
constexpr const char* kToday = "20261216000000";
constexpr const char* kLastUpdate = "20261216120000";
constexpr const char* kEarlier = "20261215080000";

// Ł\xf3d\x9f is "Łódź" in Windows-1250; the routes keep those bytes.
const std::string kLodz =
    "\xa3\xf3"
    "d\x9f";

// A store after a download: new ads, one from an earlier download, one expired, one with no
// download stamp at all (which counts as new).
AppData StoreAfterDownload() {
    // No ad in this store has an author, so by default none of them is the user's own.
    AppData app;
    app.lastupdate = kLastUpdate;
    app.login = "jan";
    AddAd(app.ads, {.id = 1,
                    .pl = 'L',
                    .date_download = kLastUpdate,
                    .country_from = "PL",
                    .country_to = "DE",
                    .city_from = kLodz,
                    .city_to = "Berlin"});
    AddAd(app.ads, {.id = 2,
                    .pl = 'P',
                    .date_download = kLastUpdate,
                    .country_from = "PL",
                    .country_to = "CZ",
                    .city_from = "Krak\xf3w",
                    .city_to = "Praha"});
    AddAd(app.ads, {.id = 3,
                    .pl = 'L',
                    .date_download = kEarlier,
                    .country_from = "PL",
                    .country_to = "DE",
                    .city_from = kLodz,
                    .city_to = "Hamburg"});
    // Ad 4's date_to falls before kToday, so it is expired and never counted, although it is new
    // and bound for DE.
    AddAd(app.ads, {.id = 4,
                    .pl = 'L',
                    .date_to = "20261215000000",
                    .date_download = kLastUpdate,
                    .country_from = "PL",
                    .country_to = "DE",
                    .city_to = "Kiel"});
    AddAd(app.ads, {.id = 5,
                    .pl = 'L',
                    .date_download = kLastUpdate,
                    .country_from = "PL",
                    .country_to = "DE",
                    .city_from = "Gda\xf1sk",
                    .city_to = "Bremen"});
    // Ad 6 has no date_download and still counts as new.
    AddAd(app.ads, {.id = 6,
                    .pl = 'L',
                    .country_from = "PL",
                    .country_to = "DE",
                    .city_from = "Opole",
                    .city_to = "Dresden"});
    return app;
}

FILTER ToGermany(bool active) {
    FILTER filter;
    filter.name = "Niemcy";
    filter.country_to = "DE";
    filter.active = active;
    return filter;
}

FILTER VehiclesOnly() {
    FILTER filter;
    filter.name = "Pojazdy";
    filter.cargo = false;
    filter.active = true;
    return filter;
}

TEST(FilterMatchNews, CountsWhatTheNewMatchingModeListsWithTheFirstRoutes) {
    // A route is the start country and city, byte 0x96, then the end country and city.
    const std::string toBerlin = "PL, " + kLodz + " \x96 DE, Berlin";
    const std::string toPraha = "PL, Krak\xf3w \x96 CZ, Praha";
    const std::string toBremen = "PL, Gda\xf1sk \x96 DE, Bremen";
    const std::string toDresden = "PL, Opole \x96 DE, Dresden";
    struct Case {
        const char* name;
        std::vector<FILTER> filters;
        int count;
        std::vector<std::string> routes;
    };
    // ToGermany matches ads 1, 5 and 6. VehiclesOnly clears cargo, so it adds ad 2, the only 'P'
    // ad. That makes 4 matches, but only the first three routes in store order come back.
    const Case cases[] = {
        // Neither the earlier download's ad nor the expired one counts.
        {"one active filter", {ToGermany(true)}, 3, {toBerlin, toBremen, toDresden}},
        {"active filters combine with or",
         {ToGermany(true), VehiclesOnly()},
         4,
         {toBerlin, toPraha, toBremen}},
        {"an inactive filter selects nothing", {ToGermany(false)}, 0, {}},
        {"no filters", {}, 0, {}},
    };
    for (const Case& c : cases) {
        AppData app = StoreAfterDownload();
        app.filters = c.filters;
        const FilterMatchNews news = FindFilterMatchNews(ListInputsOf(app), kToday);
        EXPECT_EQ(news.count, c.count) << c.name;
        EXPECT_EQ(news.routes, c.routes) << c.name;
    }
}

// The user's own new ads (the same login, whatever its letter case) raise no alert, though the
// mode lists them; a login that only begins with the user's is someone else's, and an ad without
// an author is no one's own.
TEST(FilterMatchNews, TheUsersOwnAdsAreLeftOut) {
    const std::string toBerlin = "PL, " + kLodz + " \x96 DE, Berlin";
    const std::string toBremen = "PL, Gda\xf1sk \x96 DE, Bremen";
    const std::string toDresden = "PL, Opole \x96 DE, Dresden";
    struct Case {
        const char* user;
        std::vector<std::pair<int, const char*>> authors;  // ad id, its login
        int count;
        std::vector<std::string> routes;
    };
    // In the second row, ads 1 and 5 match "jan" without letter case and drop out, which leaves
    // only Dresden. In the fourth row, "janek" and an empty login are not the user's, so all three
    // stay.
    const Case cases[] = {
        {"jan", {{1, "jan"}}, 2, {toBremen, toDresden}},
        {"jan", {{1, "JAN"}, {5, "Jan"}}, 1, {toDresden}},
        {"jan", {{1, "jan"}, {5, "jan"}, {6, "jan"}}, 0, {}},
        {"jan", {{1, "janek"}, {5, ""}}, 3, {toBerlin, toBremen, toDresden}},
        {"", {{1, "janek"}}, 3, {toBerlin, toBremen, toDresden}},
    };
    for (const Case& c : cases) {
        AppData app = StoreAfterDownload();
        app.login = c.user;
        app.filters = {ToGermany(true)};
        for (const auto& [id, login] : c.authors) {
            for (int i = 0; i < app.ads.ads_count(); ++i) {
                if (app.ads[i].id != id)
                    continue;
                // A copy with the author set is merged back under the same id.
                ADV authored = app.ads[i];
                CopyField(authored.login, login);
                app.ads.Merge(authored);
            }
        }
        SCOPED_TRACE(testing::Message() << c.user << " " << c.count);
        const FilterMatchNews news = FindFilterMatchNews(ListInputsOf(app), kToday);
        EXPECT_EQ(news.count, c.count);
        EXPECT_EQ(news.routes, c.routes);
        // The listing ignores authorship and always shows the three new German ads.
        EXPECT_EQ(SelectAdPage(ListInputsOf(app), ViewMode::NewMatchingMyFilters, 0, kToday).count,
                  3);
    }
}

TEST(FilterMatchNews, TheQuickSearchNarrowsTheListNotTheNews) {
    AppData app = StoreAfterDownload();
    app.filters = {ToGermany(true)};
    // The search flags are all zero, so no stored ad counts as found.
    const SearchNarrowing nothingFound{"xyz", std::vector<char>(6, 0)};
    AdListInputs inputs = ListInputsOf(app);
    inputs.search = &nothingFound;
    EXPECT_EQ(SelectAdPage(inputs, ViewMode::NewMatchingMyFilters, 0, kToday).count, 0);
    // The news reads the filters alone and ignores inputs.search.
    EXPECT_EQ(FindFilterMatchNews(inputs, kToday).count, 3);
}

}  // namespace
}  // namespace kgl
