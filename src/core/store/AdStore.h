#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "store/Adv.h"

namespace kgl {

class Prompter;

// The ad store: records by value, at most kMaxAds of them, with an index by id so that a merge
// never scans the store per record.
class AdStore {
public:
    static constexpr int kMaxAds = 50001;

    int ads_count() const { return static_cast<int>(ads_.size()); }
    bool empty() const { return ads_.empty(); }
    ADV& operator[](int i) { return ads_[static_cast<std::size_t>(i)]; }
    const ADV& operator[](int i) const { return ads_[static_cast<std::size_t>(i)]; }
    std::span<ADV> records() { return ads_; }
    std::span<const ADV> records() const { return ads_; }

    // The id of a stored record changes only through Merge (the index relies on it).
    // The merge of one incoming record: replaces the first stored ad with the same id in place,
    // else appends while below kMaxAds, else tells the user "Przekroczono limit ogłoszeń."
    // and drops it.
    void Merge(const ADV& ad, Prompter& prompter);
    void RemoveAt(int index);
    // Removes every record for which `expired` holds, keeping the order of the rest.
    template <class Pred>
    void RemoveIf(Pred expired);
    // Reorders the store so that position i holds the record that was at order[i].
    // Anything but a permutation of the store leaves it unchanged.
    void Reorder(std::span<const int> order);
    void Clear();

private:
    int FindById(int32_t id);
    void RebuildIndex();

    std::vector<ADV> ads_;
    std::unordered_map<int32_t, int> firstById_;
    bool indexValid_ = true;
};

template <class Pred>
void AdStore::RemoveIf(Pred expired) {
    // In place: a full store is about 100 MB, too much to copy for a purge.
    if (std::erase_if(ads_, expired) > 0)
        indexValid_ = false;
}

}  // namespace kgl
