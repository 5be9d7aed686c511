#include "core/store/AdStore.h"

#include <algorithm>
#include <cstring>

#include "core/store/PackedAd.h"

namespace kgl {

namespace {
// Freed bytes below this are not worth a repacking.
constexpr std::size_t kLeastRepack = std::size_t{4} << 20;
}  // namespace

ADV AdStore::Records::iterator::operator*() const {
    ADV ad;
    UnpackAd(packed_->At(*place_), ad);
    return ad;
}

ADV AdStore::operator[](int i) const {
    ADV ad;
    UnpackAd(packed_.At(places_[static_cast<std::size_t>(i)]), ad);
    return ad;
}

int32_t AdStore::IdAt(int i) const {
    return PackedAdId(packed_.At(places_[static_cast<std::size_t>(i)]));
}

std::string_view AdStore::TextAt(int i, const RecordField& field) const {
    return PackedAdText(packed_.At(places_[static_cast<std::size_t>(i)]), field);
}

bool AdStore::Merge(const ADV& ad) {
    if (std::find(withdrawn_.begin(), withdrawn_.end(), ad.id) != withdrawn_.end())
        return true;
    ++revision_;
    heldAds_ = true;  // stored now, or the store is full of them
    int found = -1;
    if (ads_count() < kMaxAds) {
        // One probe of the index both finds the id and files a new one at the end.
        if (!indexValid_)
            RebuildIndex();
        ReserveWholeLimit();
        const auto [at, added] = firstById_.FindOrAdd(ad.id, ads_count());
        if (added) {
            // Packing may need a new block and the keys new texts: should either fail, the index
            // must not keep an id for a place that never came.
            AdKeys keys{};
            PackedAds::Place place = 0;
            try {
                keys = MakeKeys(ad);
                place = packed_.Append(ad);
            } catch (...) {
                firstById_.Erase(ad.id);
                throw;
            }
            places_.push_back(place);  // room for the limit is reserved: no throw
            keys_.push_back(keys);
            DropStaleTexts();
            return true;
        }
        found = at;
    } else {
        found = FindById(ad.id);
        if (found < 0)
            return false;
    }
    const auto at = static_cast<std::size_t>(found);
    const AdKeys keys = MakeKeys(ad);
    Replace(at, ad);
    keys_[at] = keys;
    DropStaleTexts();
    return true;
}

void AdStore::Replace(std::size_t index, const ADV& ad) {
    std::uint8_t packed[kMostPackedAdBytes];
    const std::size_t bytes = PackAd(ad, packed);
    std::uint8_t* stored = packed_.At(places_[index]);
    const std::size_t storedBytes = PackedAdSize(stored);
    if (bytes <= storedBytes) {
        std::memcpy(stored, packed, bytes);
        freedBytes_ += storedBytes - bytes;
    } else {
        places_[index] = packed_.AppendPacked(packed);
        freedBytes_ += storedBytes;
    }
    RepackWhenMostlyFreed();
}

void AdStore::Free(PackedAds::Place place) {
    freedBytes_ += PackedAdSize(packed_.At(place));
}

void AdStore::RepackWhenMostlyFreed() {
    if (freedBytes_ < kLeastRepack || 2 * freedBytes_ < packed_.bytes())
        return;
    // Into new blocks and a new list of places, taken over only once whole: a repacking cut short
    // by a failed allocation leaves the store as it was.
    PackedAds repacked;
    std::vector<PackedAds::Place> places;
    places.reserve(places_.capacity());
    for (const PackedAds::Place place : places_)
        places.push_back(repacked.AppendPacked(packed_.At(place)));
    packed_ = std::move(repacked);
    places_.swap(places);
    freedBytes_ = 0;
}

void AdStore::ReserveWholeLimit() {
    // The whole limit at once: the index never rehashes during a load.
    if (places_.capacity() >= static_cast<std::size_t>(kMaxAds))
        return;
    places_.reserve(kMaxAds);
    keys_.reserve(kMaxAds);
    firstById_.Reserve(kMaxAds);
}

void AdStore::MarkRead(int index) {
    if (index >= 0 && index < ads_count()) {
        constexpr int32_t kRead = 1;
        std::memcpy(packed_.At(places_[static_cast<std::size_t>(index)]) + kPackedReadOffset,
                    &kRead, sizeof kRead);
        ++revision_;
    }
}

void AdStore::RemoveAt(int index) {
    if (index < 0 || index >= ads_count())
        return;
    Free(places_[static_cast<std::size_t>(index)]);
    places_.erase(places_.begin() + index);
    keys_.erase(keys_.begin() + index);
    RepackWhenMostlyFreed();
    indexValid_ = false;
    ++revision_;
}

void AdStore::Withdraw(int index) {
    if (index < 0 || index >= ads_count())
        return;
    withdrawn_.push_back(IdAt(index));
    RemoveAt(index);
}

void AdStore::Reorder(std::span<const int> order) {
    const std::size_t n = places_.size();
    if (order.size() != n)
        return;
    std::vector<bool> seen(n, false);
    for (int from : order) {
        if (from < 0 || static_cast<std::size_t>(from) >= n || seen[static_cast<std::size_t>(from)])
            return;  // not a permutation of the store
        seen[static_cast<std::size_t>(from)] = true;
    }
    // Only the places and the keys move; the records stay where they are. Each cycle of the
    // permutation is followed once, in place: no second copy of the keys (3 MB for a full store)
    // is made in fresh memory. `seen` now marks the positions still to be filled.
    // Each step's source is known only from the step before, so the keys are asked for a few
    // steps ahead along the cycle: otherwise every step waits for its own cache miss.
    constexpr int kStepsAhead = 8;
    for (std::size_t start = 0; start < n; ++start) {
        if (!seen[start])
            continue;
        const PackedAds::Place startPlace = places_[start];
        const AdKeys startKeys = keys_[start];
        auto ahead = start;
        for (int step = 0; step < kStepsAhead; ++step) {
            ahead = static_cast<std::size_t>(order[ahead]);
            __builtin_prefetch(&keys_[ahead]);
        }
        std::size_t to = start;
        for (;;) {
            seen[to] = false;
            ahead = static_cast<std::size_t>(order[ahead]);
            __builtin_prefetch(&keys_[ahead]);
            const auto from = static_cast<std::size_t>(order[to]);
            if (from == start) {
                places_[to] = startPlace;
                keys_[to] = startKeys;
                break;
            }
            places_[to] = places_[from];
            keys_[to] = keys_[from];
            to = from;
        }
    }
    indexValid_ = false;
    ++revision_;
}

void AdStore::Clear() {
    packed_ = PackedAds();
    places_.clear();
    keys_.clear();
    freedBytes_ = 0;
    for (TextDictionary& dictionary : dictionaries_)
        dictionary.Clear();
    firstById_.Clear();
    indexValid_ = true;
    heldAds_ = false;
    withdrawn_.clear();
    ++revision_;
}

int AdStore::FindById(int32_t id) {
    if (!indexValid_)
        RebuildIndex();
    return firstById_.Find(id);
}

AdKeys AdStore::MakeKeys(const ADV& ad) {
    AdKeys keys;
    for (std::size_t field = 0; field < kKeyTextCount; ++field)
        keys.text[field] = dictionaries_[field].Intern(KeyTextOf(ad, static_cast<KeyText>(field)));
    keys.length = ad.length;
    keys.capacity = ad.capacity;
    keys.tons = ad.tons;
    keys.pl = ad.pl;
    return keys;
}

void AdStore::DropStaleTexts() {
    // The texts of replaced records stay in the dictionaries. A dictionary never needs more texts
    // than the store has records, so once one holds far more, the texts are numbered afresh:
    // downloads that keep replacing ads with ever new texts cannot grow it without end.
    const auto stale = [&](const TextDictionary& d) {
        return d.size() > 2 * places_.size() + 1024;
    };
    if (!std::ranges::any_of(dictionaries_, stale))
        return;
    for (TextDictionary& dictionary : dictionaries_)
        dictionary.Clear();
    for (int i = 0; i < ads_count(); ++i)
        keys_[static_cast<std::size_t>(i)] = MakeKeys((*this)[i]);
}

void AdStore::RebuildIndex() {
    firstById_.Clear();
    firstById_.Reserve(places_.size());
    // The first position of an id is kept, as a scan from the front would find it.
    for (int i = 0; i < ads_count(); ++i)
        firstById_.FindOrAdd(IdAt(i), i);
    indexValid_ = true;
}

}  // namespace kgl
