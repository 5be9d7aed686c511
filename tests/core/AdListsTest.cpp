#include "core/adeditor/AdLists.h"

#include <gtest/gtest.h>

#include <vector>

namespace kgl {
namespace {

Dictionaries Sample() {
    Dictionaries d;
    d.entries = {"Polska",         "Niemcy",  // countries
                 "\xb6l\xb9skie",  "dolno\x9cl\xb9skie",
                 "\xb6l\xb9skie2",                // states
                 "Bus+HDS",        "Ci\xb9gnik",  // types
                 "Firanka"};                      // bodies
    d.end = {2, 5, 7, 8};
    return d;
}

TEST(AdListsTest, ListsOfferTheirDictionaryAndDefaults) {
    const Dictionaries d = Sample();
    EXPECT_EQ(AdListEntries(AdList::CountryTo, d).size(), 2u);
    EXPECT_EQ(AdListEntries(AdList::StateFrom, d).size(), 3u);
    EXPECT_EQ(AdListEntries(AdList::Body, d).front(), "Firanka");
    EXPECT_EQ(std::vector<std::string>(AdListEntries(AdList::Adr, d).begin(),
                                       AdListEntries(AdList::Adr, d).end()),
              (std::vector<std::string>{"TAK", "NIE"}));

    EXPECT_EQ(AdListDefault(AdList::CountryFrom, d), "Polska");
    EXPECT_EQ(AdListDefault(AdList::StateTo, d), "\xb6l\xb9skie");  // first in file order
    EXPECT_EQ(AdListDefault(AdList::Type, d), "Bus+HDS");
    EXPECT_EQ(AdListDefault(AdList::Adr, d), "NIE");
    EXPECT_EQ(AdListDefault(AdList::Body, Dictionaries{}), "");
}

TEST(AdListsTest, StoredTextSelectsByPrefixAndEmptyTextSelectsTheDefault) {
    // Shown sorted: the default is not the first shown entry, and another entry begins with it.
    const std::vector<std::string> shown = {"dolno\x9cl\xb9skie", "\xb6l\xb9skie2",
                                            "\xb6l\xb9skie"};
    EXPECT_EQ(AdListSelection(shown, "", "\xb6l\xb9skie"), 2);
    EXPECT_EQ(AdListSelection(shown, "DOLNO", "\xb6l\xb9skie"), 0);
    EXPECT_EQ(AdListSelection(shown, "mazowieckie", "\xb6l\xb9skie"), -1);
    EXPECT_EQ(AdListSelection(shown, "", "Polska"), -1);
    EXPECT_EQ(AdListSelection({}, "", ""), -1);
    // "Polska" stands in by prefix where the dictionary spells it longer.
    const std::vector<std::string> countries = {"Niemcy", "Polska (PL)"};
    EXPECT_EQ(AdListSelection(countries, "", "Polska"), 1);
}

}  // namespace
}  // namespace kgl
