/*
 * Tests FILTER::Matches with a named table of cases and a random check against a reference. A 'P'
 * ad needs vehicles and an 'L' ad needs cargo; other kinds pass. Each route text of the filter
 * must occur in the ad's field, with letter case kept. Type and ADR must be equal. The ad's body
 * must occur within the filter's body text. Each number must lie within its inclusive signed
 * bounds, which by default run from 0 to the largest int.
 */
#include "core/filters/Filter.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>
#include <string>

#include "core/store/KeyValue.h"
#include "support/AdSpec.h"

namespace kgl {
namespace {

using test::AdSpec;
using test::MakeAd;

// One named table row: the setter that shapes a default filter, the ad spec and the expected
// decision.
struct MatchCase {
    std::string name;
    std::function<void(FILTER&)> setFilter;
    AdSpec ad;
    bool expected;
};

// A null setter leaves every default in place.
FILTER With(const std::function<void(FILTER&)>& set) {
    FILTER f;
    if (set)
        set(f);
    return f;
}

class MatchesTable : public testing::TestWithParam<MatchCase> {};

TEST_P(MatchesTable, Decides) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(With(c.setFilter).Matches(MakeAd(c.ad)), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Filter, MatchesTable, testing::Values(
    MatchCase{"DefaultsAcceptVehicle", nullptr, {.pl = 'P', .length = 13, .capacity = 90, .tons = 24}, true},
    MatchCase{"DefaultsAcceptZeroes", nullptr, {.pl = 'L'}, true},
    MatchCase{"DefaultsAcceptLargestValues", nullptr, {.length = INT_MAX, .capacity = INT_MAX, .tons = INT_MAX}, true},
    MatchCase{"DefaultsRefuseNegativeLength", nullptr, {.length = -1}, false},
    MatchCase{"DefaultsRefuseNegativeTons", nullptr, {.tons = -1}, false},
    MatchCase{"DefaultsRefuseNegativeCapacity", nullptr, {.capacity = -5}, false},
    MatchCase{"VehiclesClearedRefusesP", [](FILTER& f) { f.vehicles = false; }, {.pl = 'P'}, false},
    MatchCase{"VehiclesClearedAcceptsL", [](FILTER& f) { f.vehicles = false; }, {.pl = 'L'}, true},
    MatchCase{"CargoClearedRefusesL", [](FILTER& f) { f.cargo = false; }, {.pl = 'L'}, false},
    MatchCase{"BothClearedAcceptOtherKind", [](FILTER& f) { f.vehicles = f.cargo = false; }, {.pl = 'X'}, true},
    MatchCase{"VehiclesClearedBeatsMatchingRoute",
              [](FILTER& f) { f.vehicles = false; f.country_from = "Polska"; },
              {.pl = 'P', .country_from = "Polska"}, false},
    MatchCase{"ExactTenTonsAccepted", [](FILTER& f) { f.tons_min = f.tons_max = 10; }, {.tons = 10}, true},
    MatchCase{"NineTonsRefusedByExactTen", [](FILTER& f) { f.tons_min = f.tons_max = 10; }, {.tons = 9}, false},
    MatchCase{"ElevenTonsRefusedByExactTen", [](FILTER& f) { f.tons_min = f.tons_max = 10; }, {.tons = 11}, false},
    MatchCase{"NegativeBoundsSigned", [](FILTER& f) { f.length_min = -10; f.length_max = -2; }, {.length = -3}, true},
    MatchCase{"CapacityUpperBoundInclusive", [](FILTER& f) { f.capacity_max = 50; }, {.capacity = 50}, true},
    MatchCase{"CapacityAboveUpperBound", [](FILTER& f) { f.capacity_max = 50; }, {.capacity = 51}, false},
    MatchCase{"CityPieceSameCase", [](FILTER& f) { f.city_from = "ars"; }, {.city_from = "Warszawa"}, true},
    MatchCase{"CityPieceOtherCase", [](FILTER& f) { f.city_from = "ARS"; }, {.city_from = "Warszawa"}, false},
    MatchCase{"CityToMissing", [](FILTER& f) { f.city_to = "Berlin"; }, {.city_to = "Bonn"}, false},
    MatchCase{"CountryFromSubstring", [](FILTER& f) { f.country_from = "Polska"; }, {.country_from = "Polska"}, true},
    MatchCase{"CountryToDiffers", [](FILTER& f) { f.country_to = "Niemcy"; }, {.country_to = "Polska"}, false},
    MatchCase{"StateFromPolishBytes", [](FILTER& f) { f.state_from = "\xA3\xF3\x64zkie"; },
              {.state_from = "\xA3\xF3\x64zkie"}, true},
    MatchCase{"StateToRefused", [](FILTER& f) { f.state_to = "Mazowieckie"; }, {.state_to = "Lubelskie"}, false},
    MatchCase{"RouteFilterTextLongerThanAdText", [](FILTER& f) { f.country_from = "Polska"; }, {.country_from = "Pol"}, false},
    MatchCase{"TypeEqual", [](FILTER& f) { f.type = "TIR"; }, {.type = "TIR"}, true},
    MatchCase{"TypeOnlyContained", [](FILTER& f) { f.type = "TIR"; }, {.type = "TIRX"}, false},
    MatchCase{"TypeEmptyInAd", [](FILTER& f) { f.type = "TIR"; }, {.type = ""}, false},
    MatchCase{"BodyWhole", [](FILTER& f) { f.body = "Plandeka"; }, {.body = "Plandeka"}, true},
    MatchCase{"BodyPartOfFilter", [](FILTER& f) { f.body = "Plandeka"; }, {.body = "lande"}, true},
    MatchCase{"BodyEmptyInAd", [](FILTER& f) { f.body = "Plandeka"; }, {.body = ""}, true},
    MatchCase{"BodyLongerThanFilter", [](FILTER& f) { f.body = "Plandeka"; }, {.body = "Plandeka XL"}, false},
    MatchCase{"AdrEqual", [](FILTER& f) { f.adr = "TAK"; }, {.adr = "TAK"}, true},
    MatchCase{"AdrDiffers", [](FILTER& f) { f.adr = "TAK"; }, {.adr = "NIE"}, false},
    MatchCase{"AllConditionsTogether",
              [](FILTER& f) {
                  // For example, the ad's "Berlin-Mitte" contains "Berlin", length 13 is at least
                  // 12, and tons 20 lies within 10 to 24. So every condition holds.
                  f.country_from = "Polska"; f.country_to = "Niemcy"; f.city_to = "Berlin";
                  f.type = "TIR"; f.body = "Plandeka"; f.adr = "NIE";
                  f.tons_min = 10; f.tons_max = 24; f.length_min = 12;
              },
              {.pl = 'L', .country_from = "Polska", .country_to = "Niemcy", .city_to = "Berlin-Mitte",
               .type = "TIR", .body = "Plandeka", .adr = "NIE", .length = 13, .tons = 20},
              true}),
    [](const testing::TestParamInfo<MatchCase>& info) { return info.param.name; });
// clang-format on

TEST(Filter, CopyKeepsEveryField) {
    FILTER f;
    f.name = "Trasa";
    f.city_to = "Berlin";
    f.tons_max = 24;
    f.cargo = false;
    f.active = true;
    FILTER copy = f;
    // Copying must carry the name, the route text, the bounds and both flags.
    EXPECT_EQ(copy, f);
}

// The conditions must decide exactly as the plain definitions on the fields' texts do, whatever
// bytes a field holds (full width, no NUL, bytes after the NUL) and whatever a filter text holds
// (a NUL inside, longer than the field).
namespace reference {

// An empty wanted text is no condition and always holds.
bool Contains(std::string_view text, const std::string& wanted) {
    return wanted.empty() || text.find(wanted) != std::string_view::npos;
}

// The plain definition that the fast Matches must agree with on every random round.
bool Matches(const FILTER& f, const ADV& ad) {
    if ((ad.pl == 'P' && !f.vehicles) || (ad.pl == 'L' && !f.cargo))
        return false;
    // Both ends are inclusive and signed, so negative bounds work as in the NegativeBoundsSigned
    // row.
    auto inBounds = [](int32_t v, int32_t lo, int32_t hi) { return lo <= v && v <= hi; };
    return Contains(FieldText(ad.country_from), f.country_from) &&
           Contains(FieldText(ad.country_to), f.country_to) &&
           Contains(FieldText(ad.state_from), f.state_from) &&
           Contains(FieldText(ad.state_to), f.state_to) &&
           Contains(FieldText(ad.city_from), f.city_from) &&
           Contains(FieldText(ad.city_to), f.city_to) &&
           (f.type.empty() || f.type == FieldText(ad.type)) &&
           (f.body.empty() || f.body.find(FieldText(ad.body)) != std::string::npos) &&
           (f.adr.empty() || f.adr == FieldText(ad.adr)) &&
           inBounds(ad.length, f.length_min, f.length_max) &&
           inBounds(ad.tons, f.tons_min, f.tons_max) &&
           inBounds(ad.capacity, f.capacity_min, f.capacity_max);
}

}  // namespace reference

TEST(Filter, FieldTestsDecideAsTheirTextsSay) {
    std::mt19937 rng(7);
    // Two letters and a NUL: matches, near misses and early ends all come often.
    auto byte = [&] { return "ab\0"[rng() % 3]; };
    auto text = [&](std::size_t maxSize) {
        std::string s(rng() % (maxSize + 1), ' ');
        for (char& c : s)
            c = byte();
        // One in three texts is empty regardless of its drawn size.
        return rng() % 3 == 0 ? std::string() : s;
    };
    // Every byte of the fixed field is drawn, so some fields have no NUL at all and others have
    // bytes after one.
    auto fill = [&](auto& field) {
        for (char& c : field)
            c = byte();
    };
    for (int round = 0; round < 20000; ++round) {
        ADV ad{};
        ad.pl = "PL"[rng() % 2];
        for (auto* field : {&ad.country_from, &ad.country_to, &ad.city_from, &ad.city_to})
            fill(*field);
        fill(ad.state_from);
        fill(ad.state_to);
        fill(ad.type);
        fill(ad.body);
        fill(ad.adr);
        FILTER f;
        for (std::string* s : {&f.country_from, &f.country_to, &f.state_from, &f.state_to,
                               &f.city_from, &f.city_to, &f.body})
            *s = text(rng() % 2 ? 3 : 26);
        f.type = text(rng() % 2 ? 3 : 11);
        f.adr = text(rng() % 2 ? 2 : 5);
        ASSERT_EQ(f.Matches(ad), reference::Matches(f, ad)) << "round " << round;
    }
}

}  // namespace
}  // namespace kgl
