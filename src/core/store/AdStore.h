#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "core/store/AdFields.h"
#include "core/store/AdKeys.h"
#include "core/store/Adv.h"
#include "core/store/IdIndex.h"
#include "core/store/PackedAd.h"
#include "core/store/PackedAds.h"
#include "core/store/TextDictionary.h"

namespace kgl {

// The ad store: at most kMaxAds records, with an index by id so that a merge never scans the
// store per record, and beside each record the keys the list reads.
// The records are kept packed (PackedAds: a quarter of their 2 KB each), each where it was put;
// the store's order is a list of those places, so that a sort moves 4-byte places and the keys.
// Positions (`index`) are in the store's order throughout. A record is handed out as a copy of
// the whole ADV; its id and its texts can be read without one. Records change only through the
// calls below, which keep the index, the places and the keys in step.
class AdStore {
public:
    static constexpr int kMaxAds = 50001;

    // The records in the store's order, each handed out as a copy.
    class Records {
    public:
        class iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = ADV;
            using difference_type = std::ptrdiff_t;
            using pointer = void;
            using reference = ADV;
            iterator() = default;
            iterator(const PackedAds* packed, const PackedAds::Place* place)
                : packed_(packed), place_(place) {}
            ADV operator*() const;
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
            const PackedAds* packed_ = nullptr;
            const PackedAds::Place* place_ = nullptr;
        };

        Records(const PackedAds& packed, std::span<const PackedAds::Place> places)
            : packed_(packed), places_(places) {}
        iterator begin() const { return {&packed_, places_.data()}; }
        iterator end() const { return {&packed_, places_.data() + places_.size()}; }
        std::size_t size() const { return places_.size(); }

    private:
        const PackedAds& packed_;
        std::span<const PackedAds::Place> places_;
    };

    int ads_count() const { return static_cast<int>(places_.size()); }
    bool empty() const { return places_.empty(); }
    // A copy of the record at i.
    ADV operator[](int i) const;
    int32_t IdAt(int i) const;
    // The text of `field` (a text field of kAdFields) of the record at i, valid until the store
    // changes.
    std::string_view TextAt(int i, const RecordField& field) const;
    Records records() const { return {packed_, places_}; }
    // The fields of the record at i as they lie packed, for a writer; valid until the store
    // changes.
    PackedAdFields FieldsAt(int i) const {
        return PackedAdFields(packed_.At(places_[static_cast<std::size_t>(i)]));
    }
    // Starts the processor reading the record at i (if there is one) ahead of a walk over the
    // store that reads it soon. A record is some 500 bytes, and the processor's own read-ahead
    // stops at each 4 KB page: a walk that asks for records a few positions ahead takes a third
    // of the time.
    // Inlined by force: GCC takes a function that only prefetches for one without effect and
    // drops the calls to it.
    [[gnu::always_inline]] void Prefetch(int i) const {
        if (i < ads_count())
            PrefetchLines(packed_.At(places_[static_cast<std::size_t>(i)]),
                          std::make_index_sequence<kPrefetchedLines>());
    }
    // How far ahead a walk asks for records.
    static constexpr int kPrefetchDistance = 8;
    // The memory the records take, packed.
    std::size_t MemoryBytes() const { return packed_.bytes(); }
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
    // else appends while below kMaxAds. False when the store was full and the ad was dropped. An
    // ad withdrawn from this store is skipped (true: nothing was dropped).
    bool Merge(const ADV& ad);
    void MarkRead(int index);
    void RemoveAt(int index);
    // Removes the ad at `index`, which the service has deleted at the user's request, for good: a
    // download made before the deletion still holds it, and merging it would bring it back.
    void Withdraw(int index);
    // Whether the store has held any ad since it was made or cleared: an empty store that did
    // (its last ads deleted or expired) is saved as empty, one that never did (advs.kgl could not
    // be read) leaves the file alone.
    bool heldAds() const { return heldAds_; }
    // Removes every record for which `expired(index)` holds, keeping the order of the rest. It is
    // asked of each position in turn, before the record there or any after it moves.
    template <class Pred>
    void RemoveIf(Pred expired);
    // Reorders the store so that position i holds the record that was at order[i].
    // Anything but a permutation of the store leaves it unchanged.
    void Reorder(std::span<const int> order);
    void Clear();

private:
    // The cache lines of a typical record.
    static constexpr std::size_t kPrefetchedLines = 8;
    template <std::size_t... Line>
    [[gnu::always_inline]] static void PrefetchLines(const std::uint8_t* record,
                                                     std::index_sequence<Line...>) {
        constexpr std::size_t kCacheLine = 64;
        (__builtin_prefetch(record + kCacheLine * Line), ...);
    }
    void ReserveWholeLimit();
    int FindById(int32_t id);
    void RebuildIndex();
    AdKeys MakeKeys(const ADV& ad);
    void DropStaleTexts();
    // Puts `ad` in the place of the record at `index`, or at the end when it needs more room.
    void Replace(std::size_t index, const ADV& ad);
    // Counts the bytes of the record at `place` as freed.
    void Free(PackedAds::Place place);
    // Once the freed bytes outweigh those in use, packs the records afresh in the store's order.
    void RepackWhenMostlyFreed();

    PackedAds packed_;                      // the records, each where it was put
    std::vector<PackedAds::Place> places_;  // by position in the store's order
    std::vector<AdKeys> keys_;              // by position
    std::size_t freedBytes_ = 0;            // of replaced and removed records, still in packed_
    std::array<TextDictionary, kKeyTextCount> dictionaries_;
    IdIndex firstById_;
    bool indexValid_ = true;
    std::uint64_t revision_ = 0;
    bool heldAds_ = false;
    std::vector<int32_t> withdrawn_;  // ids; a few a day
};

template <class Pred>
void AdStore::RemoveIf(Pred expired) {
    // The places and keys close up in place; the records stay where they are until repacked.
    std::size_t next = 0;
    for (std::size_t i = 0; i < places_.size(); ++i) {
        Prefetch(static_cast<int>(i) + kPrefetchDistance);
        if (expired(static_cast<int>(i))) {
            Free(places_[i]);
            continue;
        }
        places_[next] = places_[i];
        keys_[next] = keys_[i];
        ++next;
    }
    if (next == places_.size())
        return;
    places_.resize(next);
    keys_.resize(next);
    RepackWhenMostlyFreed();
    indexValid_ = false;
    ++revision_;
}

}  // namespace kgl
