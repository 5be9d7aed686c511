/*
 * Splits the given filters into groups of at most 63, with one bit per filter, and a record
 * matches when any group matches it. A group narrows its candidate bits first by the record's kind
 * and then by each text field that some filter tests, using a mask per text that is computed on
 * first sight and kept. Only the candidates that survive have their size bounds checked. The kept
 * masks are why the store and the filters must stay fixed while the scan is in use.
 */
#include "core/filters/FilterScan.h"

#include <algorithm>
#include <bit>
#include <span>
#include <utility>

#include "core/store/AdStore.h"

namespace kgl {

namespace {

// 63 filters leave the mask's top bit free for kDecided.
constexpr std::size_t kGroupSize = 63;
// Set in every computed mask, so that a text no filter accepts still reads as nonzero and is not
// tested again. The kind masks never have this bit, so the AND of the candidates drops it.
constexpr uint64_t kDecided = uint64_t{1} << kGroupSize;

std::size_t KindSlot(char pl) {
    return pl == 'P' ? 0 : pl == 'L' ? 1 : 2;
}

}  // namespace

FilterScan::FilterScan(const std::vector<const FILTER*>& filters, const AdStore& store)
    : store_(store) {
    const std::span<const FILTER* const> all(filters);
    for (std::size_t first = 0; first < all.size(); first += kGroupSize) {
        // Example: 130 filters make groups of 63, 63 and 4.
        const auto part = all.subspan(first, std::min(kGroupSize, all.size() - first));
        groups_.emplace_back(std::vector<const FILTER*>(part.begin(), part.end()), store);
    }
}

bool FilterScan::Matches(int index) {
    const AdKeys& keys = store_.keys()[static_cast<std::size_t>(index)];
    for (Group& group : groups_) {
        if (group.Matches(keys))
            return true;
    }
    return false;
}

FilterScan::Group::Group(std::vector<const FILTER*> filters, const AdStore& store)
    : filters_(std::move(filters)), store_(store) {
    for (std::size_t i = 0; i < filters_.size(); ++i) {
        const uint64_t bit = uint64_t{1} << i;
        for (char pl : {'P', 'L', '\0'}) {
            if (filters_[i]->AcceptsKind(pl))
                kindMasks_[KindSlot(pl)] |= bit;
        }
    }
    for (std::size_t field = 0; field < kFilterTextCount; ++field) {
        const auto key = static_cast<KeyText>(field);
        if (std::ranges::any_of(filters_, [&](const FILTER* f) { return f->TestsText(key); }))
            testedTexts_.push_back(key);
    }
}

bool FilterScan::Group::Matches(const AdKeys& keys) {
    // The tables are sized at the first match, so each one fits the dictionary as the scan reads
    // it.
    if (!sized_) {
        for (KeyText field : testedTexts_)
            decided_[static_cast<std::size_t>(field)].assign(store_.dictionary(field).size(), 0);
        sized_ = true;
    }
    uint64_t candidates = kindMasks_[KindSlot(keys.pl)];
    for (KeyText field : testedTexts_) {
        // Once no candidate is left, the remaining fields are not looked up.
        if (candidates == 0)
            return false;
        const uint32_t id = keys.text[static_cast<std::size_t>(field)];
        const uint64_t mask = decided_[static_cast<std::size_t>(field)][id];
        // A zero entry means the text has not been decided yet.
        candidates &= mask != 0 ? mask : Decide(field, id);
    }
    // Each round clears the lowest set bit, so candidates are tried in list order until one
    // accepts the sizes.
    for (; candidates != 0; candidates &= candidates - 1) {
        const FILTER& filter = *filters_[static_cast<std::size_t>(std::countr_zero(candidates))];
        if (filter.AcceptsSizes(keys.length, keys.tons, keys.capacity))
            return true;
    }
    return false;
}

uint64_t FilterScan::Group::Decide(KeyText field, uint32_t id) {
    uint64_t mask = kDecided;
    const std::string_view text = store_.dictionary(field).Text(id);
    for (std::size_t i = 0; i < filters_.size(); ++i) {
        if (filters_[i]->AcceptsText(field, text))
            mask |= uint64_t{1} << i;
    }
    decided_[static_cast<std::size_t>(field)][id] = mask;
    return mask;
}

}  // namespace kgl
