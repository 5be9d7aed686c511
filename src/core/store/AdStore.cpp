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
            ads_.push_back(ad);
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
    ads_[static_cast<std::size_t>(found)] = ad;
    keys_[static_cast<std::size_t>(found)] = MakeKeys(ad);
    DropStaleTexts();
    return true;
}

PagesFaultedAhead AdStore::FaultInAhead(int count) {
    if (count <= 0)
        return PagesFaultedAhead(nullptr, 0);
    ReserveWholeLimit();
    const std::size_t room = ads_.capacity() - ads_.size();
    const std::size_t ahead = std::min(static_cast<std::size_t>(std::max(count, 0)), room);
    return PagesFaultedAhead(ads_.data() + ads_.size(), ahead * sizeof(ADV));
}

void AdStore::ReserveWholeLimit() {
    // The whole limit at once: untouched pages cost no memory, and the store never moves its
    // records (some 100 MB when full) to grow. A copy holds only its records until it grows.
    if (ads_.capacity() >= static_cast<std::size_t>(kMaxAds))
        return;
    ads_.reserve(kMaxAds);
    keys_.reserve(kMaxAds);
    firstById_.reserve(kMaxAds);
    AdviseHugePages(ads_.data(), ads_.capacity() * sizeof(ADV));
}

void AdStore::MarkRead(int index) {
    if (index >= 0 && index < ads_count()) {
        ads_[static_cast<std::size_t>(index)].read = 1;
        ++revision_;
    }
}

void AdStore::RemoveAt(int index) {
    if (index < 0 || index >= ads_count())
        return;
    ads_.erase(ads_.begin() + index);
    keys_.erase(keys_.begin() + index);
    indexValid_ = false;
    ++revision_;
}

void AdStore::Reorder(std::span<const int> order) {
    const std::size_t n = ads_.size();
    if (order.size() != n)
        return;
    std::vector<bool> seen(n, false);
    for (int from : order) {
        if (from < 0 || static_cast<std::size_t>(from) >= n || seen[static_cast<std::size_t>(from)])
            return;  // not a permutation of the store
        seen[static_cast<std::size_t>(from)] = true;
    }
    const std::vector<AdKeys> keys = keys_;
    for (std::size_t i = 0; i < n; ++i)
        keys_[i] = keys[static_cast<std::size_t>(order[i])];
    // Follow each cycle of the permutation with one spare record instead of copying the store.
    std::vector<bool> placed(n, false);
    for (std::size_t start = 0; start < n; ++start) {
        if (placed[start])
            continue;
        ADV spare = ads_[start];
        std::size_t to = start;
        while (true) {
            placed[to] = true;
            const auto from = static_cast<std::size_t>(order[to]);
            if (from == start) {
                ads_[to] = spare;
                break;
            }
            ads_[to] = ads_[from];
            to = from;
        }
    }
    indexValid_ = false;
    ++revision_;
}

void AdStore::Clear() {
    ads_.clear();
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
    const auto stale = [&](const TextDictionary& d) { return d.size() > 2 * ads_.size() + 1024; };
    if (!std::ranges::any_of(dictionaries_, stale))
        return;
    for (TextDictionary& dictionary : dictionaries_)
        dictionary.Clear();
    for (std::size_t i = 0; i < ads_.size(); ++i)
        keys_[i] = MakeKeys(ads_[i]);
}

void AdStore::RebuildIndex() {
    firstById_.clear();
    firstById_.reserve(ads_.size());
    // emplace keeps the first position of an id, as a scan from the front would find it.
    for (int i = 0; i < ads_count(); ++i)
        firstById_.emplace(ads_[static_cast<std::size_t>(i)].id, i);
    indexValid_ = true;
}

}  // namespace kgl
