/*
 * Compares IdIndex with a std::map through thousands of random files, erasures, lookups and
 * clears. IdIndex maps an int32 id to a position. FindOrAdd keeps an existing position and reports
 * whether it added the id, and Find gives -1 for a missing id. A second test covers an empty index
 * and Reserve.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

#include "core/store/IdIndex.h"

namespace kgl {
namespace {

// Filing, finding and erasing in random turns, against a map: ids from a narrow range collide
// and form long runs, so the erasures' shifting back is tried across runs and the table's wrap.
TEST(IdIndexTest, AgreesWithAMapThroughFilesErasuresAndGrowth) {
    // Range 24 packs ids densely so they collide often, while 70000 spreads them and makes the
    // table grow.
    for (const int32_t range : {24, 300, 70000}) {
        std::mt19937 random(static_cast<unsigned>(range));
        std::uniform_int_distribution<int32_t> anyId(-range, range);
        // Draws 0–4 file, 5–7 erase, and 8 looks up. A draw of 9 clears only on steps that are
        // multiples of 997.
        std::uniform_int_distribution<int> anyStep(0, 9);
        IdIndex index;
        std::map<int32_t, int> model;
        for (int step = 0; step < 20000; ++step) {
            const int32_t id = anyId(random);
            const int choice = anyStep(random);
            if (choice < 5) {
                const auto [position, added] = index.FindOrAdd(id, step);
                // try_emplace keeps the first value, as FindOrAdd must keep the first position of
                // an id.
                const auto [at, modelAdded] = model.try_emplace(id, step);
                ASSERT_EQ(added, modelAdded) << id;
                ASSERT_EQ(position, at->second) << id;
            } else if (choice < 8) {
                index.Erase(id);
                model.erase(id);
            } else if (choice == 8) {
                const auto at = model.find(id);
                ASSERT_EQ(index.Find(id), at == model.end() ? -1 : at->second) << id;
            } else if (step % 997 == 0) {
                index.Clear();
                model.clear();
            }
        }
        // A final sweep over every id in range checks the entries that survived, including those
        // beside erasures.
        for (int32_t id = -range; id <= range; ++id) {
            const auto at = model.find(id);
            ASSERT_EQ(index.Find(id), at == model.end() ? -1 : at->second) << id;
        }
    }
}

TEST(IdIndexTest, AnEmptyIndexFindsNothingAndErasesNothing) {
    IdIndex index;
    EXPECT_EQ(index.Find(7), -1);
    index.Erase(7);
    index.Reserve(50001);
    EXPECT_EQ(index.Find(0), -1);
    // The second FindOrAdd finds id 0 and returns its first position, 3, not the new 4.
    EXPECT_EQ(index.FindOrAdd(0, 3), std::make_pair(3, true));
    EXPECT_EQ(index.FindOrAdd(0, 4), std::make_pair(3, false));
}

}  // namespace
}  // namespace kgl
