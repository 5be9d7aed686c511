/*
 * Tests the ad-list column table kAdColumns, which gives a header and a width per column, and the
 * texts CellText and ValidityText make from an ADV built by MakeAd. Columns run from validity
 * date, tons, route start and route end through body, type, the L/P kind and the own-ad marker.
 * Indexes outside 0..kAdColumnCount-1 give an empty text.
 */
#include "core/adlist/Columns.h"

#include <gtest/gtest.h>

#include "support/AdSpec.h"

namespace kgl {
namespace {

using test::AdSpec;
using test::MakeAd;

TEST(Columns, HeadersAndWidths) {
    // Eight pairs are listed, so the loop assumes kAdColumnCount is at most eight.
    const std::pair<std::string_view, int> expected[] = {
        {"Ważne do", 100}, {"Tony", 50}, {"Przejazd od", 190}, {"Przejazd do", 190},
        {"Nadwozie", 100}, {"Typ", 50},  {"Ł/P", 100},         {"Moje", 60}};
    for (int i = 0; i < kAdColumnCount; ++i) {
        EXPECT_EQ(kAdColumns[i].header, expected[i].first);
        EXPECT_EQ(kAdColumns[i].width, expected[i].second);
    }
}

TEST(Columns, CellTextsOfARow) {
    // Tons of -5 are printed as they are, 'L' picks the load text, and date_to yields its date
    // part only.
    ADV ad = MakeAd({.pl = 'L',
                     .date_to = "20270305235959",
                     .country_from = "Polska",
                     .country_to = "Niemcy",
                     .city_from = "\xA3\xF3\x64\xBC",  // Łódź
                     .city_to = "Berlin",
                     .type = "TIR",
                     .body = "Plandeka",
                     .login = "kowalski",
                     .tons = -5});
    const std::string expected[] = {"2027-03-05",
                                    "-5",
                                    "Polska, \xA3\xF3\x64\xBC",
                                    "Niemcy, Berlin",
                                    "Plandeka",
                                    "TIR",
                                    "\xA3\x61\x64unek",  // Ładunek
                                    "Moje"};
    for (int column = 0; column < kAdColumnCount; ++column) {
        // "kowal" is the current login. The ad's login "kowalski" starts with it and is marked
        // "Moje", while "kow" in the test below is not.
        EXPECT_EQ(CellText(ad, column, "kowal"), expected[column]) << "column " << column;
    }
    // Index 8, one past the last column, and -1 both give an empty text rather than failing.
    EXPECT_EQ(CellText(ad, 8, "kowal"), "");
    EXPECT_EQ(CellText(ad, -1, "kowal"), "");
}

TEST(Columns, KindAndOwnTexts) {
    EXPECT_EQ(CellText(MakeAd({.pl = 'P'}), 6, "x"), "Pojazd");
    // A kind letter other than 'L' or 'P' gives no text.
    EXPECT_EQ(CellText(MakeAd({.pl = 'X'}), 6, "x"), "");
    EXPECT_EQ(CellText(MakeAd({.login = "kow"}), 7, "kowal"), "");
    // A route end without a city shows its country alone, and nothing more.
    EXPECT_EQ(CellText(MakeAd({.pl = 'P'}), 2, "x"), "");
    EXPECT_EQ(CellText(MakeAd({.pl = 'P', .country_to = "Niemcy"}), 3, "x"), "Niemcy");
}

TEST(Columns, ValidityDateOrStale) {
    // Up to 20371231235959 the date is shown as year-month-day, and from 2038 on it shows "Stale",
    // even for the bare "2038". Shorter texts are split by position as far as they reach, so
    // "2026121" gives 2026, 12 and 1, and "202612" leaves the day empty.
    const std::pair<const char*, const char*> cases[] = {
        {"20371231235959", "2037-12-31"},
        {"20380101000000", "Stale"},
        {"2038", "Stale"},
        {"99991231000000", "Stale"},
        {"20261216", "2026-12-16"},
        {"2026121", "2026-12-1"},
        {"202612", "2026-12-"},
        {"", ""},
    };
    for (auto [dateTo, text] : cases) {
        EXPECT_EQ(ValidityText(MakeAd({.date_to = dateTo})), text) << dateTo;
    }
}

}  // namespace
}  // namespace kgl
