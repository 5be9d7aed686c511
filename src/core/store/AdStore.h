#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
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
// never scans the store per record, and beside each record the keys the list reads.
// A record stays in the place it was put; the store's order is a list of those places, so that a
// sort moves 4-byte places and the keys instead of 2 KB records. Positions (`index`) are in the
// store's order throughout. Records change only through the calls below, which keep the index,
// the places and the keys in step.
class AdStore {
public:
    static constexpr int kMaxAds = 50001;

    // The records in the store's order, as a range of const ADV&.
    class Records {
    public:
        class iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = ADV;
            using difference_type = std::ptrdiff_t;
            using pointer = const ADV*;
            using reference = const ADV&;
            iterator() = default;
            iterator(const ADV* slots, const int* place) : slots_(slots), place_(place) {}
            const ADV& operator*() const { return slots_[*place_]; }
            iterator& operator++() {
                ++place_;
                return *this;
            }
            iterator operator++(int) {
                iterator before = *this;
                ++place_;
                return before;
            }
            bool operator==(const iterator& other) const { return place_ == other.place_; }

        private:
            const ADV* slots_ = nullptr;
            const int* place_ = nullptr;
        };

        Records(const ADV* slots, std::span<const int> places) : slots_(slots), places_(places) {}
        iterator begin() const { return {slots_, places_.data()}; }
        iterator end() const { return {slots_, places_.data() + places_.size()}; }
        std::size_t size() const { return places_.size(); }

    private:
        const ADV* slots_;
        std::span<const int> places_;
    };

    int ads_count() const { return static_cast<int>(places_.size()); }
    bool empty() const { return places_.empty(); }
    const ADV& operator[](int i) const {
        return slots_[static_cast<std::size_t>(places_[static_cast<std::size_t>(i)])];
    }
    Records records() const { return {slots_.data(), places_}; }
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
    // Moves records down into the places not `kept`, so that the places in use are 0..n-1 again.
    void CompactSlots(const std::vector<char>& kept);

    std::vector<ADV> slots_;    // the records, each where it was put
    std::vector<int> places_;   // by position in the store's order: the record's slot
    std::vector<AdKeys> keys_;  // by position
    std::array<TextDictionary, kKeyTextCount> dictionaries_;
    std::unordered_map<int32_t, int> firstById_;
    bool indexValid_ = true;
    std::uint64_t revision_ = 0;
};

template <class Pred>
void AdStore::RemoveIf(Pred expired) {
    // In place: a full store is about 100 MB, too much to copy for a purge.
    std::vector<char> kept(slots_.size(), 0);
    std::size_t next = 0;
    for (std::size_t i = 0; i < places_.size(); ++i) {
        const auto slot = static_cast<std::size_t>(places_[i]);
        if (expired(std::as_const(slots_[slot])))
            continue;
        kept[slot] = 1;
        places_[next] = places_[i];
        keys_[next] = keys_[i];
        ++next;
    }
    if (next == places_.size())
        return;
    places_.resize(next);
    keys_.resize(next);
    CompactSlots(kept);
    indexValid_ = false;
    ++revision_;
}

}  // namespace kgl
