/*
 * Tests AdStore, which keeps ADV records unique by id. Beside each record it keeps AdKeys: the
 * kind, length, capacity, tons and, per key text, an index into that key's dictionary. These must
 * stay in step through Merge, RemoveAt, RemoveIf, Reorder, Clear and copying. A plain vector with
 * a front-to-back merge serves as the model to compare against. Further tests cover the kMaxAds
 * cap, ignored bad indices and orders, the pruning of dictionary texts and the repacking of
 * records left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/store/AdFields.h"
#include "core/store/AdStore.h"
#include "core/store/KeyValue.h"
#include "support/Fakes.h"

namespace kgl {
namespace {

// length serves as a tag that tells two versions of one id apart in IdsAndTags.
ADV Ad(int32_t id, int32_t tag = 0, int32_t read = 0) {
    ADV ad{};
    ad.id = id;
    ad.length = tag;
    ad.read = read;
    return ad;
}

// The keys beside each record say what the record says.
void ExpectKeysInStep(const AdStore& store) {
    ASSERT_EQ(store.keys().size(), static_cast<std::size_t>(store.ads_count()));
    for (int i = 0; i < store.ads_count(); ++i) {
        const ADV& ad = store[i];
        const AdKeys& keys = store.keys()[static_cast<std::size_t>(i)];
        ASSERT_EQ(keys.pl, ad.pl);
        ASSERT_EQ(keys.length, ad.length);
        ASSERT_EQ(keys.capacity, ad.capacity);
        ASSERT_EQ(keys.tons, ad.tons);
        for (std::size_t field = 0; field < kKeyTextCount; ++field) {
            const auto key = static_cast<KeyText>(field);
            ASSERT_EQ(store.dictionary(key).Text(keys.text[field]), KeyTextOf(ad, key))
                << "record " << i << ", field " << field;
        }
    }
}

// Pairs of id and tag in store order.
std::vector<std::pair<int32_t, int32_t>> IdsAndTags(const AdStore& store) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const ADV& ad : store.records())
        out.emplace_back(ad.id, ad.length);
    return out;
}

// A known id is replaced where it stands, and the read flag comes from the merged ad: ids 1 and 3
// end up with read 0, while id 2 keeps 1. New ids are appended.
TEST(AdStoreTest, MergeReplacesInPlaceAndAppendsNewAdsAtTheEnd) {
    AdStore store;
    store.Merge(Ad(1, 10, 1));
    store.Merge(Ad(2, 20, 1));
    store.Merge(Ad(3, 30, 1));
    store.Merge(Ad(3, 31));  // the last stored ad, its read flag reset
    store.Merge(Ad(1, 11));
    store.Merge(Ad(4, 40));
    const std::vector<std::pair<int32_t, int32_t>> expected = {{1, 11}, {2, 20}, {3, 31}, {4, 40}};
    EXPECT_EQ(IdsAndTags(store), expected);
    EXPECT_EQ(store.ads_count(), 4);
    EXPECT_EQ(store[0].read, 0);
    EXPECT_EQ(store[1].read, 1);
    EXPECT_EQ(store[2].read, 0);

    // MarkRead takes a position, and -1 and 4 lie outside the four records, so only index 2
    // changes.
    store.MarkRead(2);
    store.MarkRead(-1);
    store.MarkRead(4);
    EXPECT_EQ(store[2].read, 1);
}

// Once full, Merge returns false for a new id and adds nothing, but still replaces an existing id
// and returns true.
TEST(AdStoreTest, FullStoreDropsEachNewAdButStillReplaces) {
    AdStore store;
    for (int i = 0; i < AdStore::kMaxAds; ++i)
        ASSERT_TRUE(store.Merge(Ad(i)));
    ASSERT_EQ(store.ads_count(), AdStore::kMaxAds);

    EXPECT_FALSE(store.Merge(Ad(AdStore::kMaxAds)));
    EXPECT_FALSE(store.Merge(Ad(AdStore::kMaxAds + 1)));
    EXPECT_TRUE(store.Merge(Ad(AdStore::kMaxAds - 1, 7)));
    EXPECT_EQ(store.ads_count(), AdStore::kMaxAds);
    EXPECT_EQ(store[AdStore::kMaxAds - 1].length, 7);
}

// The merge as a scan from the front would do it, for comparison.
void ScanMerge(std::vector<ADV>& model, const ADV& ad) {
    auto it = std::find_if(model.begin(), model.end(), [&](const ADV& a) { return a.id == ad.id; });
    if (it != model.end()) {
        *it = ad;
    } else if (static_cast<int>(model.size()) < AdStore::kMaxAds) {
        model.push_back(ad);
    }
}

// The fixed seed makes each run repeat the same 4000 steps. About 60% merge one of 60 ids, and 10%
// each remove one record, shuffle, or remove every id sharing a residue mod 7. A rare 9 clears the
// store or swaps it with a copy. After every step the store must match the model record for
// record, with its keys in step.
TEST(AdStoreTest, IndexAndKeysFollowRemovalsReordersAndPurges) {
    AdStore store;
    std::vector<ADV> model;
    std::mt19937 random(12345);
    for (int step = 0; step < 4000; ++step) {
        const int op = static_cast<int>(random() % 10);
        if (op < 6) {
            ADV ad = Ad(static_cast<int32_t>(random() % 60), step);
            // Ever new towns, so that replaced records leave many texts behind; a few kinds.
            const std::string town = "m" + std::to_string(step % 1500);
            std::copy_n(town.c_str(), town.size() + 1, ad.city_from);
            ad.pl = "PLX"[step % 3];
            ad.tons = step % 5;
            store.Merge(ad);
            ScanMerge(model, ad);
        } else if (op == 6 && !model.empty()) {
            const int at = static_cast<int>(random() % model.size());
            store.RemoveAt(at);
            model.erase(model.begin() + at);
        } else if (op == 7) {
            std::vector<int> order(model.size());
            std::iota(order.begin(), order.end(), 0);
            std::shuffle(order.begin(), order.end(), random);
            store.Reorder(order);
            std::vector<ADV> reordered;
            for (int from : order)
                reordered.push_back(model[static_cast<std::size_t>(from)]);
            model.swap(reordered);
        } else if (op == 8) {
            const int32_t cut = static_cast<int32_t>(random() % 60);
            const auto drop = [&](const ADV& ad) { return ad.id % 7 == cut % 7; };
            // The predicate gets a position and reads the record through store[i] while RemoveIf
            // runs.
            store.RemoveIf([&](int i) { return drop(store[i]); });
            std::erase_if(model, drop);
        } else if (op == 9 && random() % 50 == 0) {
            store.Clear();
            model.clear();
        } else if (op == 9 && random() % 10 == 0) {
            // A copy must work on its own once the store it came from is gone.
            auto copy = std::make_unique<AdStore>(store);
            store = *copy;
            copy.reset();
        }
        std::vector<std::pair<int32_t, int32_t>> expected;
        for (const ADV& ad : model)
            expected.emplace_back(ad.id, ad.length);
        ASSERT_EQ(IdsAndTags(store), expected) << "step " << step;
        ExpectKeysInStep(store);
        // Texts no record holds any more are dropped before they pile up.
        ASSERT_LE(store.dictionary(KeyText::CityFrom).size(), 2 * model.size() + 1025);
    }
}

// Replaced records that outgrow their room and removed ones leave bytes behind; once those
// outweigh the records in use the store packs its records afresh, every record and read flag
// kept, so that downloads that keep replacing ads do not grow its memory without end.
TEST(AdStoreTest, RecordsLeftBehindAreRepackedWithoutLosingAny) {
    // 3000 records start with 900-byte comments. Each of ten rounds replaces all of them with
    // comments 50 bytes longer, so no replacement fits its old room. Memory must stay within three
    // times the first load. Read flags start as id % 2, and merges reset them to 0.
    AdStore store;
    std::vector<ADV> model;
    const auto withRemarks = [](int32_t id, std::size_t length, int32_t read) {
        ADV ad = Ad(id, static_cast<int32_t>(length), read);
        CopyField(ad.comment, std::string(length, static_cast<char>('a' + id % 26)));
        CopyField(ad.city_to, "m" + std::to_string(length));
        return ad;
    };
    for (int32_t id = 0; id < 3000; ++id) {
        model.push_back(withRemarks(id, 900, id % 2));
        store.Merge(model.back());
    }
    const std::size_t loaded = store.MemoryBytes();
    for (std::size_t length = 950; length < 1450; length += 50) {
        for (ADV& ad : model) {
            ad = withRemarks(ad.id, length, 0);
            store.Merge(ad);
        }
        // MarkRead marks position 7; after each RemoveAt(5) a different id sits there, and the
        // model marks the same position.
        store.MarkRead(7);
        model[7].read = 1;
        store.RemoveAt(5);
        model.erase(model.begin() + 5);
        ASSERT_LE(store.MemoryBytes(), 3 * loaded) << "remarks of " << length;
    }
    // IdAt reads a record's id by position, here removing every id divisible by 3.
    store.RemoveIf([&](int i) { return store.IdAt(i) % 3 == 0; });
    std::erase_if(model, [](const ADV& ad) { return ad.id % 3 == 0; });
    ASSERT_EQ(store.ads_count(), static_cast<int>(model.size()));
    for (int i = 0; i < store.ads_count(); ++i) {
        const ADV ad = store[i];
        const ADV& expected = model[static_cast<std::size_t>(i)];
        ASSERT_EQ(ad.id, expected.id);
        ASSERT_EQ(ad.read, expected.read) << ad.id;
        ASSERT_EQ(ad.length, expected.length) << ad.id;
        ASSERT_STREQ(ad.comment, expected.comment) << ad.id;
        ASSERT_EQ(store.IdAt(i), expected.id);
        // TextAt reads one field's text of a record by its RecordField.
        ASSERT_EQ(store.TextAt(i, FieldNamed(kAdFields, "city_to")), FieldText(expected.city_to));
    }
    ExpectKeysInStep(store);
}

// A wrong length, a repeated, too-large or negative index each leave the order as it was;
// RemoveAt(3) and RemoveAt(-1) on three records remove nothing.
TEST(AdStoreTest, ReorderIgnoresAnythingButAPermutation) {
    AdStore store;
    for (int32_t id : {5, 6, 7})
        store.Merge(Ad(id));
    const std::vector<std::vector<int>> bad = {{0, 1}, {0, 1, 1}, {0, 1, 3}, {-1, 0, 1}};
    for (const std::vector<int>& order : bad)
        store.Reorder(order);
    const std::vector<std::pair<int32_t, int32_t>> unchanged = {{5, 0}, {6, 0}, {7, 0}};
    EXPECT_EQ(IdsAndTags(store), unchanged);
    store.RemoveAt(3);
    store.RemoveAt(-1);
    EXPECT_EQ(store.ads_count(), 3);
}

}  // namespace
}  // namespace kgl
