#include "core/adlist/PageLabel.h"

#include <gtest/gtest.h>

namespace kgl {
namespace {

TEST(PageLabel, ShowsCountAndPageFromOne) {
    EXPECT_EQ(FormatPageLabel("Wszystkie ogłoszenia", 0, 3, 60),
              "Wszystkie ogłoszenia (60 ogłoszeń, strona 1/3)");
    EXPECT_EQ(FormatPageLabel("Nowe ładunki", 2, 3, 51), "Nowe ładunki (51 ogłoszeń, strona 3/3)");
}

TEST(PageLabel, NoPagesReadsAsOnePage) {
    EXPECT_EQ(FormatPageLabel("Moje ogłoszenia", 0, 0, 0),
              "Moje ogłoszenia (0 ogłoszeń, strona 1/1)");
}

}  // namespace
}  // namespace kgl
