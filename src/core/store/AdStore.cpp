#include "core/store/AdStore.h"

#include <algorithm>

#include "core/store/HugePages.h"

namespace kgl {

bool AdStore::Merge(const ADV& ad) {
    ++revision_;
    int found = -1;
    if (ads_count() < kMaxAds) {
        // One probe of the index both finds the id and files a new one at the end.
        if (!indexValid_)
            RebuildIndex();
        ReserveWholeLimit();
        const auto [at, added] = firstById_.try_emplace(ad.id, ads_count());
        if (added) {
            places_.push_back(static_cast<int>(slots_.size()));
            slots_.push_back(ad);
            keys_.push_back(MakeKeys(ad));
            DropStaleTexts();
            return true;
        }
        found = at->second;
    } else {
        found = FindById(ad.id);
        if (found < 0)
            return false;
    }
    const auto at = static_cast<std::size_t>(found);
    slots_[static_cast<std::size_t>(places_[at])] = ad;
    keys_[at] = MakeKeys(ad);
    DropStaleTexts();
    return true;
}

PagesFaultedAhead AdStore::FaultInAhead(int count) {
    if (count <= 0)
        return PagesFaultedAhead(nullptr, 0);
    ReserveWholeLimit();
    const std::size_t room = slots_.capacity() - slots_.size();
    const std::size_t ahead = std::min(static_cast<std::size_t>(std::max(count, 0)), room);
    return PagesFaultedAhead(slots_.data() + slots_.size(), ahead * sizeof(ADV));
}

void AdStore::ReserveWholeLimit() {
    // The whole limit at once: untouched pages cost no memory, and the store never moves its
    // records (some 100 MB when full) to grow. A copy holds only its records until it grows.
    if (slots_.capacity() >= static_cast<std::size_t>(kMaxAds))
        return;
    slots_.reserve(kMaxAds);
    places_.reserve(kMaxAds);
    keys_.reserve(kMaxAds);
    firstById_.reserve(kMaxAds);
    AdviseHugePages(slots_.data(), slots_.capacity() * sizeof(ADV));
}

void AdStore::MarkRead(int index) {
    if (index >= 0 && index < ads_count()) {
        slots_[static_cast<std::size_t>(places_[static_cast<std::size_t>(index)])].read = 1;
        ++revision_;
    }
}

void AdStore::RemoveAt(int index) {
    if (index < 0 || index >= ads_count())
        return;
    // The last slot's record fills the freed slot, so that no other record moves.
    const int freed = places_[static_cast<std::size_t>(index)];
    const int last = static_cast<int>(slots_.size()) - 1;
    places_.erase(places_.begin() + index);
    keys_.erase(keys_.begin() + index);
    if (freed != last) {
        slots_[static_cast<std::size_t>(freed)] = slots_.back();
        *std::ranges::find(places_, last) = freed;
    }
    slots_.pop_back();
    indexValid_ = false;
    ++revision_;
}

void AdStore::CompactSlots(const std::vector<char>& kept) {
    std::vector<int> movedTo(slots_.size(), -1);
    std::size_t next = 0;
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        if (!kept[slot])
            continue;
        if (next != slot)
            slots_[next] = slots_[slot];
        movedTo[slot] = static_cast<int>(next++);
    }
    slots_.resize(next);
    for (int& place : places_)
        place = movedTo[static_cast<std::size_t>(place)];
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
    // Only the places and the keys move; the records stay where they are.
    std::vector<int> places(n);
    std::vector<AdKeys> keys(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto from = static_cast<std::size_t>(order[i]);
        places[i] = places_[from];
        keys[i] = keys_[from];
    }
    places_.swap(places);
    keys_.swap(keys);
    indexValid_ = false;
    ++revision_;
}

void AdStore::Clear() {
    slots_.clear();
    places_.clear();
    keys_.clear();
    for (TextDictionary& dictionary : dictionaries_)
        dictionary.Clear();
    firstById_.clear();
    indexValid_ = true;
    ++revision_;
}

int AdStore::FindById(int32_t id) {
    if (!indexValid_)
        RebuildIndex();
    const auto it = firstById_.find(id);
    return it == firstById_.end() ? -1 : it->second;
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
    firstById_.clear();
    firstById_.reserve(places_.size());
    // emplace keeps the first position of an id, as a scan from the front would find it.
    for (int i = 0; i < ads_count(); ++i)
        firstById_.emplace((*this)[i].id, i);
    indexValid_ = true;
}

}  // namespace kgl
