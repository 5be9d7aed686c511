#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/store/AdKeys.h"
#include "core/store/Adv.h"
#include "core/store/PagesAhead.h"
#include "core/store/TextDictionary.h"

namespace kgl {

// The ad store: records by value, at most kMaxAds of them, with an index by id so that a merge
// never scans the store per record, and beside each record the keys filters test.
// Records change only through the calls below, which keep the index and the keys in step.
class AdStore {
public:
    static constexpr int kMaxAds = 50001;

    int ads_count() const { return static_cast<int>(ads_.size()); }
    bool empty() const { return ads_.empty(); }
    const ADV& operator[](int i) const { return ads_[static_cast<std::size_t>(i)]; }
    std::span<const ADV> records() const { return ads_; }
    // keys()[i] belongs to the record at i; its texts are numbers in dictionary(field).
    std::span<const AdKeys> keys() const { return keys_; }
    const TextDictionary& dictionary(KeyText field) const {
        return dictionaries_[static_cast<std::size_t>(field)];
    }

    // Moves on with every change of the store, so that work done on a copy can tell whether the
    // store changed meanwhile.
    std::uint64_t revision() const { return revision_; }

    // The id of a stored record changes only through Merge (the index relies on it).
    // The merge of one incoming record: replaces the first stored ad with the same id in place,
    // else appends while below kMaxAds. False when the store was full and the ad was dropped.
    bool Merge(const ADV& ad);
    // Readies the room of the next `count` new records (within the limit) while the caller goes
    // on to merge them: a load of the full store need not wait for its memory. The store must not
    // be cleared or destroyed before the returned object ends.
    [[nodiscard]] PagesFaultedAhead FaultInAhead(int count);
    void MarkRead(int index);
    void RemoveAt(int index);
    // Removes every record for which `expired` holds, keeping the order of the rest.
    template <class Pred>
    void RemoveIf(Pred expired);
    // Reorders the store so that position i holds the record that was at order[i].
    // Anything but a permutation of the store leaves it unchanged.
    void Reorder(std::span<const int> order);
    void Clear();

private:
    void ReserveWholeLimit();
    int FindById(int32_t id);
    void RebuildIndex();
    AdKeys MakeKeys(const ADV& ad);
    void DropStaleTexts();

    std::vector<ADV> ads_;
    std::vector<AdKeys> keys_;
    std::array<TextDictionary, kKeyTextCount> dictionaries_;
    std::unordered_map<int32_t, int> firstById_;
    bool indexValid_ = true;
    std::uint64_t revision_ = 0;
};

template <class Pred>
void AdStore::RemoveIf(Pred expired) {
    // In place: a full store is about 100 MB, too much to copy for a purge.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < ads_.size(); ++i) {
        if (expired(std::as_const(ads_[i])))
            continue;
        if (kept != i) {
            ads_[kept] = ads_[i];
            keys_[kept] = keys_[i];
        }
        ++kept;
    }
    if (kept == ads_.size())
        return;
    ads_.resize(kept);
    keys_.resize(kept);
    indexValid_ = false;
    ++revision_;
}

}  // namespace kgl
