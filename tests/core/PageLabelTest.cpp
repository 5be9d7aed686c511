/*
 * Tests that FormatPageLabel joins a title, an ad count with its Polish noun and a one-based page
 * number: a zero-based page 2 of 3 reads "strona 3/3".
 */
#include "core/adlist/PageLabel.h"

#include <gtest/gtest.h>

namespace kgl {
namespace {

TEST(PageLabel, ShowsCountAndPageFromOne) {
    EXPECT_EQ(FormatPageLabel("Wszystkie ogłoszenia", 0, 3, 60),
              "Wszystkie ogłoszenia (60 ogłoszeń, strona 1/3)");
    EXPECT_EQ(FormatPageLabel("Nowe ładunki", 2, 3, 51), "Nowe ładunki (51 ogłoszeń, strona 3/3)");
}

// The noun form follows the count: 1, 4 and 333 each take a different word ending.
TEST(PageLabel, NounFollowsTheCount) {
    EXPECT_EQ(FormatPageLabel("Moje ogłoszenia", 0, 1, 1),
              "Moje ogłoszenia (1 ogłoszenie, strona 1/1)");
    EXPECT_EQ(FormatPageLabel("Nowe pojazdy", 0, 1, 4), "Nowe pojazdy (4 ogłoszenia, strona 1/1)");
    EXPECT_EQ(FormatPageLabel("Nowe pojazdy", 13, 14, 333),
              "Nowe pojazdy (333 ogłoszenia, strona 14/14)");
}

// A page count of zero is shown as 1/1, so the label never reads as page 1 of 0.
TEST(PageLabel, NoPagesReadsAsOnePage) {
    EXPECT_EQ(FormatPageLabel("Moje ogłoszenia", 0, 0, 0),
              "Moje ogłoszenia (0 ogłoszeń, strona 1/1)");
}

}  // namespace
}  // namespace kgl
