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

TEST(AdListsTest, ListsOfferAnEmptyEntryFirstAndTheirDictionary) {
    const Dictionaries d = Sample();
    using Entries = std::vector<std::string>;
    EXPECT_EQ(AdListEntries(AdList::CountryTo, d), (Entries{"", "Polska", "Niemcy"}));
    EXPECT_EQ(AdListEntries(AdList::StateFrom, d).size(), 4u);
    EXPECT_EQ(AdListEntries(AdList::Adr, d), (Entries{"", "TAK", "NIE"}));
    EXPECT_EQ(AdListEntries(AdList::Body, Dictionaries{}), Entries{""});

    // Nothing the user did not choose goes out but the country and "no dangerous goods".
    EXPECT_EQ(AdListDefault(AdList::CountryFrom), "Polska");
    EXPECT_EQ(AdListDefault(AdList::Adr), "NIE");
    for (const AdList list : {AdList::StateFrom, AdList::StateTo, AdList::Type, AdList::Body})
        EXPECT_EQ(AdListDefault(list), "");
}

TEST(AdListsTest, StoredTextSelectsByPrefixElseTheEmptyEntry) {
    // The empty entry first; the first entry that begins with a stored text is selected.
    const std::vector<std::string> shown = {"", "dolno\x9cl\xb9skie", "\xb6l\xb9skie2",
                                            "\xb6l\xb9skie"};
    struct Case {
        const char* stored;
        int selected;
    };
    const Case cases[] = {{"DOLNO", 1}, {"\xb6l\xb9skie", 2}, {"", 0}, {"mazowieckie", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(StoredAdListSelection(shown, c.stored), c.selected) << c.stored;
    EXPECT_EQ(StoredAdListSelection({}, "opolskie"), -1);
}

TEST(AdListsTest, NewAdSelectsItsDefaultElseTheEmptyEntry) {
    const std::vector<std::string> countries = {"", "Niemcy", "Polska"};
    EXPECT_EQ(NewAdListSelection(countries, "Polska"), 2);
    EXPECT_EQ(NewAdListSelection(countries, ""), 0);
    // "Polska" stands in by prefix where the dictionary spells it longer, else nothing is chosen.
    EXPECT_EQ(NewAdListSelection(std::vector<std::string>{"", "Niemcy", "Polska (PL)"}, "Polska"),
              2);
    EXPECT_EQ(NewAdListSelection(std::vector<std::string>{"", "Niemcy"}, "Polska"), 0);
}

}  // namespace
}  // namespace kgl
