/*
 * Checks FilterScan against FILTER::Matches by random trial. Each round fills a store with random
 * ads and builds up to 139 random filters, about one in five of them inactive. The scan gets only
 * the active filters through ActiveFilters. For every record, it must answer as any active
 * filter's Matches would.
 */
#include "core/filters/FilterScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/filters/FilterList.h"
#include "core/store/AdStore.h"
#include "support/AdSpec.h"

namespace kgl {
namespace {

// The scan of the active filters must decide as FILTER::Matches of any of them on the record, for
// any number of filters (groups of 63 and more), texts that recur across records, and records
// replaced since the store was filled.
TEST(FilterScan, DecidesAsAnyOfItsFiltersOnTheRecord) {
    // A fixed seed makes each failing round and record repeatable.
    std::mt19937 rng(2026);
    const auto pick = [&](std::initializer_list<const char*> texts) {
        return std::string(texts.begin()[rng() % texts.size()]);
    };
    // "Pol" and "Kraj" are near misses of "Polska" and "Kraków". They test substring matches that
    // fall short or overlap.
    const auto place = [&] { return pick({"", "Polska", "Niemcy", "Pol", "Kraków", "Kraj"}); };
    // Two in three filter route texts are empty, meaning no condition.
    const auto wanted = [&] { return rng() % 3 ? std::string() : place(); };
    for (int round = 0; round < 60; ++round) {
        AdStore store;
        // 150 merges over ids 0 to 119 repeat some ids, so later merges replace earlier records.
        for (int i = 0; i < 150; ++i) {
            store.Merge(test::MakeAd({.id = static_cast<int32_t>(rng() % 120),
                                      .pl = "PLX"[rng() % 3],
                                      .country_from = place(),
                                      .country_to = place(),
                                      .state_from = place(),
                                      .state_to = place(),
                                      .city_from = place(),
                                      .city_to = place(),
                                      .type = pick({"", "solo", "zestaw"}),
                                      .body = pick({"", "plandeka", "plan", "chłodnia"}),
                                      .adr = pick({"", "T", "N"}),
                                      .length = static_cast<int32_t>(rng() % 20),
                                      .capacity = static_cast<int32_t>(rng() % 20),
                                      .tons = static_cast<int32_t>(rng() % 20)}));
        }
        // Between 0 and 139 filters, so counts above 63 and an empty list both occur.
        std::vector<FILTER> filters(rng() % 140);
        for (FILTER& f : filters) {
            for (std::string* text : {&f.country_from, &f.country_to, &f.state_from, &f.state_to,
                                      &f.city_from, &f.city_to})
                *text = wanted();
            f.type = rng() % 4 ? "" : pick({"solo", "zestaw"});
            // The body test looks for the ad's body inside the filter's text, so the list-like
            // "plandeka, chłodnia" accepts several bodies.
            f.body = rng() % 4 ? "" : pick({"plandeka, chłodnia", "plan", "izoterma"});
            f.adr = rng() % 4 ? "" : pick({"T", "N"});
            f.vehicles = rng() % 4 != 0;
            f.cargo = rng() % 4 != 0;
            f.tons_min = static_cast<int32_t>(rng() % 10);
            f.length_max = static_cast<int32_t>(10 + rng() % 20);
            f.capacity_min = static_cast<int32_t>(rng() % 4);
            f.active = rng() % 5 != 0;
        }

        FilterScan scan(ActiveFilters(filters), store);
        for (int i = 0; i < store.ads_count(); ++i) {
            // The expected answer comes from every filter, with the inactive ones skipped here
            // rather than before the scan.
            const bool expected = std::ranges::any_of(
                filters, [&](const FILTER& f) { return f.active && f.Matches(store[i]); });
            ASSERT_EQ(scan.Matches(i), expected) << "round " << round << ", record " << i;
        }
    }
}

}  // namespace
}  // namespace kgl
