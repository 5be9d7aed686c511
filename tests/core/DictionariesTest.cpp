/*
 * Checks that each Dictionaries list spans the entries from the previous end index up to its own,
 * so two neighbouring ends of 3 give no types.
 */
#include <gtest/gtest.h>

#include "core/store/Dictionaries.h"

namespace kgl {
namespace {

TEST(DictionariesTest, ListsAreTheRangesBetweenEndIndices) {
    Dictionaries d;
    d.entries = {"Polska", "Niemcy", "mazowieckie", "Plandeka"};
    d.end = {2, 3, 3, 4};
    ASSERT_EQ(d.countries().size(), 2u);
    EXPECT_EQ(d.states()[0], "mazowieckie");
    EXPECT_TRUE(d.types().empty());
    EXPECT_EQ(d.bodies()[0], "Plandeka");
}

}  // namespace
}  // namespace kgl
