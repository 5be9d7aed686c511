/*
 * Checks how ads are ordered. CompareAds is checked by the sign it gives for each sort type. Sort
 * and QuickSort are run on seeded random ads and compared with a reference partition sort.
 * SortRanks is checked for when numeric ranks may take the place of comparisons. SortAds, LastSort
 * and ShownSort are driven by simulated column clicks on an AppData fixture, which tests how each
 * column remembers its direction. Ads are built from AdSpec values through MakeAd or AddAd, and
 * every comparison uses one fixed user login so that ownership can decide type 7 and the fallback
 * of type 6.
 */
#include "core/adlist/Sorting.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "core/adlist/SortRanks.h"
#include "core/app/AppData.h"
#include "core/store/KeyValue.h"
#include "support/AdSpec.h"

namespace kgl {
namespace {

using test::AddAd;
using test::AdSpec;
using test::MakeAd;

// Reduces a comparison result to -1, 0 or 1, because CompareAds is checked only by its sign; for
// example, Sign(-7) gives 0 - 1 = -1.
int Sign(int v) {
    return (v > 0) - (v < 0);
}

// One row of the CompareAds table: the sort type, the two ads as specs, and the expected sign of
// comparing a against b.
struct CompareCase {
    int type;
    AdSpec a;
    AdSpec b;
    int expected;  // sign
};

// In type 0 only b's length is compared, so an eight-character date compares -1 against a
// fourteen-character stamp that it begins, and 0 the other way round; types 8 and -1 check that
// unknown types give 0.
TEST(CompareAds, EachTypeWithItsCaseRules) {
    // clang-format off
    const CompareCase cases[] = {
        // 0: the stamp comparison over b's length.
        {0, {.date_to = "20270101000000"}, {.date_to = "20261231235959"}, 1},
        {0, {.date_to = "20261231"}, {.date_to = "20261231235959"}, -1},
        {0, {.date_to = "20261231235959"}, {.date_to = "20261231"}, 0},
        // 1: numeric, signed.
        {1, {.tons = 9}, {.tons = 10}, -1},
        {1, {.tons = -1}, {.tons = 0}, -1},
        {1, {.tons = 7}, {.tons = 7}, 0},
        // 2 and 3: country without ASCII case, then city without case.
        {2, {.country_from = "POLSKA", .city_from = "b"}, {.country_from = "polska", .city_from = "A"}, 1},
        {2, {.country_from = "Niemcy", .city_from = "z"}, {.country_from = "Polska", .city_from = "a"}, -1},
        {2, {.country_from = "Polska", .city_from = "Krak\xF3w"}, {.country_from = "polska", .city_from = "KRAK\xF3W"}, 0},
        // Polish letters do not fold and rank above ASCII: "Łódź" after "Lublin", "Ła" before "ła".
        {2, {.country_from = "P", .city_from = "\xA3\xF3\x64\xBC"}, {.country_from = "P", .city_from = "Lublin"}, 1},
        {2, {.country_from = "P", .city_from = "\xA3" "a"}, {.country_from = "P", .city_from = "\xB3" "a"}, -1},
        {3, {.country_to = "Czechy", .city_to = "b"}, {.country_to = "czechy", .city_to = "B"}, 0},
        {3, {.country_to = "Czechy", .city_to = "Brno"}, {.country_to = "czechy", .city_to = "Praha"}, -1},
        {3, {.country_to = "", .city_to = "z"}, {.country_to = "A", .city_to = "a"}, -1},
        // 4: body without case.
        {4, {.body = "PLANDEKA"}, {.body = "plandeka"}, 0},
        {4, {.body = "Izoterma"}, {.body = "plandeka"}, -1},
        // 5: type as unsigned bytes, case counts.
        {5, {.type = "a"}, {.type = "B"}, 1},
        {5, {.type = "TIR"}, {.type = "tir"}, -1},
        {5, {.type = "\xA3"}, {.type = "Z"}, 1},
        {5, {.type = "TIR"}, {.type = "TIR"}, 0},
        // 6: cargo before vehicles; two other kinds fall back to ownership.
        {6, {.pl = 'P'}, {.pl = 'L'}, 1},
        {6, {.pl = 'L'}, {.pl = 'P'}, -1},
        {6, {.pl = 'X'}, {.pl = 'P'}, -1},
        {6, {.pl = 'P'}, {.pl = 'P', .login = "kowal"}, 0},
        {6, {.pl = 'X', .login = "kowal"}, {.pl = 'L'}, 1},
        {6, {.pl = 'L', .login = "kowal"}, {.pl = 'X'}, 1},
        {6, {.pl = 'L'}, {.pl = 'X'}, 0},
        // 7: own after foreign; own means the user's login within the ad's login.
        {7, {.login = "kowalski"}, {.login = "nowak"}, 1},
        {7, {.login = "kow"}, {.login = "kowal"}, -1},
        {7, {.login = "kowal"}, {.login = "xkowal"}, 0},
        {7, {.login = "KOWAL"}, {.login = "nowak"}, 0},
        // Unknown types compare equal.
        {8, {.tons = 1}, {.tons = 2}, 0},
        {-1, {.tons = 1}, {.tons = 2}, 0},
    };
    // clang-format on
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const CompareCase& c = cases[i];
        // The same login is passed for every row, so in type 7 an ad is own when that login lies
        // inside its login: a longer login containing it counts, while a shorter prefix or an
        // upper-case copy does not.
        EXPECT_EQ(Sign(CompareAds(c.type, MakeAd(c.a), MakeAd(c.b), "kowal")), c.expected)
            << "case " << i << ", type " << c.type;
    }
}

// The partition scheme as written down, swapping whole records, recursing into
// both parts.
void ReferenceQuickSort(std::vector<ADV>& a, int lo, int hi, int type, bool ascending,
                        std::string_view login) {
    int i = lo;
    int j = hi;
    // The pivot is named by its index, not copied; m is the midpoint, so lo 0 and hi 3 give 1.
    int m = (lo + hi) / 2;
    do {
        if (ascending) {
            // Descending only swaps the two tests, so equal ads stop the scans in the same way in
            // either direction.
            while (CompareAds(type, a[i], a[m], login) < 0)
                i++;
            while (CompareAds(type, a[j], a[m], login) > 0)
                j--;
        } else {
            while (CompareAds(type, a[i], a[m], login) > 0)
                i++;
            while (CompareAds(type, a[j], a[m], login) < 0)
                j--;
        }
        // When the scans have not crossed, the two records are exchanged and both cursors step
        // past them; when i equals j only the cursors move.
        if (i <= j) {
            if (i != j) {
                std::swap(a[i], a[j]);
                // A swap that moves the pivot record makes m follow it, so later scans keep
                // comparing against the same record rather than whatever landed at its old place.
                if (m == j) {
                    m = i;
                } else if (m == i) {
                    m = j;
                }
            }
            i++;
            j--;
        }
    } while (i <= j);
    // After the crossing, lo..j holds ads not after the pivot and i..hi holds ads not before it;
    // each part with more than one element is sorted recursively.
    if (lo < j)
        ReferenceQuickSort(a, lo, j, type, ascending, login);
    if (i < hi)
        ReferenceQuickSort(a, i, hi, type, ascending, login);
}

// Lists the ids in range order; the auto parameter lets it take a vector of ADV as well as
// whatever store.records() returns, as long as it yields ADV.
std::vector<int> Ids(const auto& ads) {
    std::vector<int> ids;
    for (const ADV& ad : ads)
        ids.push_back(ad.id);
    return ids;
}

// Few distinct values per field, so that most comparisons meet equal keys. `loose` adds dates that
// begin other dates and a third kind, which the comparisons by rank cannot express.
AdSpec RandomAd(std::mt19937& rng, int id, bool loose) {
    // Draws one of the listed strings uniformly from indexes 0 to size - 1, so four logins give
    // indexes 0..3.
    auto pick = [&](std::initializer_list<const char*> values) {
        std::uniform_int_distribution<std::size_t> d(0, values.size() - 1);
        return std::string(values.begin()[d(rng)]);
    };
    // Tons span -1..3, which brings in a negative value and many ties.
    std::uniform_int_distribution<int> tons(-1, 3);
    // Without loose only indexes 0 and 1 of "PLX" are drawn, so just the kinds P and L appear.
    std::uniform_int_distribution<int> kind(0, loose ? 2 : 1);
    // Braced initializers are evaluated in order, so the draws from rng follow the field order and
    // the same seed always rebuilds the same ads.
    return {.id = id,
            .pl = "PLX"[kind(rng)],
            .date_to = loose ? pick({"20270101000000", "20270101", "20270102120000", "2027", ""})
                             : pick({"20270101000000", "20270102120000", "\xb1"}),
            .country_from = pick({"Polska", "POLSKA", "Niemcy"}),
            .country_to = pick({"Czechy", "czechy", ""}),
            .city_from = pick({"a", "A", "\xA3\xF3\x64\xBC"}),
            .city_to = pick({"x", "X"}),
            .type = pick({"TIR", "tir", "Bus"}),
            .body = pick({"Plandeka", "PLANDEKA", "Izoterma"}),
            .login = pick({"kowal", "kowalski", "nowak", ""}),
            .tons = tons(rng)};
}

TEST(QuickSort, OrdersEqualAdsExactlyAsThePartitionScheme) {
    // A fixed seed makes every run build the same ads, so any failure can be repeated.
    std::mt19937 rng(20261216);
    for (bool loose : {true, false}) {
        // Sizes 1 to 3 cover the smallest partitions, and 400 covers deep recursion.
        for (int size : {1, 2, 3, 17, 400}) {
            std::vector<ADV> original;
            for (int id = 0; id < size; ++id)
                original.push_back(MakeAd(RandomAd(rng, id, loose)));
            // Type 8 is unknown and compares every pair equal, so it shows how the partition moves
            // fully tied ads.
            for (int type = 0; type <= 8; ++type) {
                for (bool ascending : {true, false}) {
                    SCOPED_TRACE(testing::Message()
                                 << (loose ? "loose" : "ranked") << " size " << size << " type "
                                 << type << (ascending ? " ascending" : " descending"));
                    // The reference sorts a copy, which keeps original intact for the next type
                    // and direction.
                    std::vector<ADV> expected = original;
                    ReferenceQuickSort(expected, 0, size - 1, type, ascending, "kowal");

                    // The ids are distinct, so each Merge adds a record in order rather than
                    // replacing one.
                    AdStore store;
                    for (const ADV& ad : original) {
                        store.Merge(ad);
                    }
                    ASSERT_TRUE(Sort(store, type, ascending, "kowal"));
                    // Whole id sequences are compared, so Sort must put equal ads exactly where
                    // the reference puts them, in ranked and loose mode alike, not merely produce
                    // some valid order.
                    EXPECT_EQ(Ids(store.records()), Ids(expected));
                }
            }
        }
    }
}

// The sort compares numbers only where they order the ads as their texts do.
TEST(SortRanks, OnlyWhereTheComparisonIsAnOrder) {
    // Each case names its situation and gives the sort type, the ads, and whether SortRanks is
    // expected to yield ranks.
    struct Case {
        const char* what;
        int type;
        std::vector<AdSpec> ads;
        bool ranked;
    };
    // A date that begins a longer stamp, an empty date, or a third kind beside P and L is expected
    // to leave no ranks; ads that differ only in letter case still rank.
    const Case cases[] = {
        {"whole stamps", 0, {{.date_to = "20270101000000"}, {.date_to = "20270102000000"}}, true},
        {"a date that begins a stamp",
         0,
         {{.date_to = "20270101"}, {.date_to = "20270101000000"}},
         false},
        {"an empty date", 0, {{.date_to = ""}, {.date_to = "20270101000000"}}, false},
        {"vehicles and cargo", 6, {{.pl = 'P'}, {.pl = 'L'}, {.pl = 'L'}}, true},
        {"two kinds besides vehicles", 6, {{.pl = 'P'}, {.pl = 'L'}, {.pl = 'X'}}, false},
        {"routes ignoring case", 2, {{.country_from = "a"}, {.country_from = "A"}}, true},
    };
    for (const Case& c : cases) {
        AdStore store;
        int id = 0;
        // The spec is taken by value so its id can be numbered from 1 without touching the table;
        // because the ids are distinct, every ad is kept.
        for (AdSpec spec : c.ads) {
            spec.id = ++id;
            store.Merge(MakeAd(spec));
        }
        // Only whether ranks exist is checked, not their values.
        EXPECT_EQ(SortRanks(store, c.type, "kowal").has_value(), c.ranked) << c.what;
    }
}

TEST(QuickSort, SortsASubrangeOnly) {
    std::vector<ADV> ads;
    for (int id = 0; id < 6; ++id)
        ads.push_back(MakeAd({.id = id, .tons = 10 - id}));
    std::vector<int> order = {0, 1, 2, 3, 4, 5};
    // QuickSort reorders a vector of indexes into ads, here only positions 1 to 4, by tons
    // ascending.
    QuickSort(order, ads, 1, 4, 1, true, "");
    // Positions 1..4 hold tons 9, 8, 7 and 6, so ascending order gives ids 4, 3, 2, 1, while ids 0
    // and 5 stay at the ends.
    EXPECT_EQ(order, (std::vector<int>{0, 4, 3, 2, 1, 5}));
}

TEST(Sort, EmptyStoreIsNotSorted) {
    AdStore store;
    // Sort reports false on an empty store, which tells the caller that nothing was sorted.
    EXPECT_FALSE(Sort(store, 0, true, ""));
}

// Three ads that every tested column orders differently: by date_to 2, 3, 1; by tons 2, 1, 3; by
// body 2, 3, 1; by type 3, 1, 2; only ad 1 carries the app's login and so is own.
class SortAdsClicks : public testing::Test {
protected:
    SortAdsClicks() {
        app.login = "kowal";
        AddAd(app.ads, {.id = 1,
                        .date_to = "20270301000000",
                        .type = "B",
                        .body = "z",
                        .login = "kowal",
                        .tons = 10});
        AddAd(app.ads, {.id = 2, .date_to = "20270101000000", .type = "C", .body = "x", .tons = 9});
        AddAd(app.ads,
              {.id = 3, .date_to = "20270201000000", .type = "A", .body = "y", .tons = 24});
    }
    // Simulates a click on a column header and returns the resulting id order.
    std::vector<int> Click(int column) {
        SortAds(app.ads, app.sort, app.login, column);
        return Ids(app.ads.records());
    }

    AppData app;
};

TEST_F(SortAdsClicks, StartUpSortsLatestFirstThenAClickEarliestFirst) {
    // The very first click on column 0 already sorts descending, latest first, and records this in
    // descending[0]; the repeated click flips it to earliest first.
    EXPECT_EQ(Click(0), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(app.sort.descending[0], 1);
    EXPECT_EQ(Click(0), (std::vector<int>{2, 3, 1}));
}

TEST_F(SortAdsClicks, TonsTwiceAscendingThenDescending) {
    // Tons 9, 10 and 24 give ids 2, 1, 3, and the repeated click reverses them.
    EXPECT_EQ(Click(1), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(Click(1), (std::vector<int>{3, 1, 2}));
}

TEST_F(SortAdsClicks, DirectionFlipsOnlyOnARepeatedClick) {
    // Type ascending is A, B, C, which gives ids 3, 1, 2; after a click on body, returning to type
    // stays ascending, because only a click on the column clicked last flips it.
    EXPECT_EQ(Click(5), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(Click(4), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(Click(5), (std::vector<int>{3, 1, 2}));
}

TEST_F(SortAdsClicks, ColumnKeepsTheDirectionItWasLeftIn) {
    Click(5);
    // The second click flips type to descending, C, B, A, and the column keeps that direction
    // across the click on body.
    EXPECT_EQ(Click(5), (std::vector<int>{2, 1, 3}));
    Click(4);
    EXPECT_EQ(Click(5), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(app.sort.last_column, 5);
}

TEST_F(SortAdsClicks, OwnAdsLastThenFirst) {
    // Column 7 puts own ads after foreign ones when ascending, so ad 1 ends last, then first after
    // the flip.
    EXPECT_EQ(Click(7).back(), 1);
    EXPECT_EQ(Click(7).front(), 1);
}

TEST_F(SortAdsClicks, LastSortNamesTheColumnAndTheWayItWent) {
    const auto last = [&] {
        // LastSort gives the column of the most recent SortAds call together with that column's
        // current direction.
        const SortIndicator sorted = LastSort(app.sort);
        return std::pair{sorted.column, sorted.ascending};
    };
    Click(0);  // start-up: latest first
    EXPECT_EQ(last(), std::pair(0, false));
    Click(1);
    EXPECT_EQ(last(), std::pair(1, true));
    Click(1);
    EXPECT_EQ(last(), std::pair(1, false));
    Click(4);
    EXPECT_EQ(last(), std::pair(4, true));
    Click(1);  // back to a column: the way it was left
    EXPECT_EQ(last(), std::pair(1, false));
}

TEST_F(SortAdsClicks, TheArrowStaysWhileTheStoreFollowsTheSort) {
    Click(1);  // tons 9, 10, 24
    // ShownSort yields the indicator only while the store still follows the order of the last
    // sort.
    ASSERT_TRUE(ShownSort(app.ads, app.sort, app.login).has_value());
    EXPECT_EQ(ShownSort(app.ads, app.sort, app.login)->column, 1);
    // Removing index 1, which is ad 1 with tons 10, leaves tons 9 and 24, still ascending.
    app.ads.MarkRead(0);
    app.ads.RemoveAt(1);  // opening and deleting keep the order
    EXPECT_TRUE(ShownSort(app.ads, app.sort, app.login).has_value());
    AddAd(app.ads, {.id = 4, .tons = 30});  // a download appends in order by chance
    EXPECT_TRUE(ShownSort(app.ads, app.sort, app.login).has_value());
    AddAd(app.ads, {.id = 5, .tons = 1});  // and out of order
    // Tons 1 after tons 30 breaks the ascending order, so no indicator is given.
    EXPECT_FALSE(ShownSort(app.ads, app.sort, app.login).has_value());
    Click(1);
    EXPECT_TRUE(ShownSort(app.ads, app.sort, app.login).has_value());
    // The click repeats column 1 and so flips it: the store is re-sorted descending, and the
    // indicator returns with ascending false.
    EXPECT_FALSE(ShownSort(app.ads, app.sort, app.login)->ascending);
}

TEST(SortAds, EmptyStoreStillFlipsAndUnknownColumnIsIgnored) {
    AppData app;
    // The direction flips even when there is nothing to sort.
    SortAds(app.ads, app.sort, app.login, 0);
    EXPECT_EQ(app.sort.descending[0], 1);
    // Columns 10 and -1 are outside the known columns and leave last_column at 0.
    SortAds(app.ads, app.sort, app.login, 10);
    SortAds(app.ads, app.sort, app.login, -1);
    EXPECT_EQ(app.sort.last_column, 0);
}

}  // namespace
}  // namespace kgl
