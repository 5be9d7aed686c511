#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/store/KeyValue.h"

namespace kgl {

// The record rule (MatchRecordKey) over a fixed list of names, with the keys the writers produce,
// the whole names, found by one probe of a table: only other keys pay for the scan. The table's
// slot is a hash of a key's length and its first and last byte, with factors chosen when compiled
// so that no two names share a slot.
template <std::size_t N>
class RecordKeyMatcher {
public:
    consteval explicit RecordKeyMatcher(const std::array<const char*, N>& names) : names_(names) {
        for (factors_ = {1, 1}; !Place(); NextFactors()) {
        }
    }

    int operator()(std::string_view key) const {
        if (!key.empty()) {
            const Slot& slot = slots_[SlotOf(key, factors_)];
            if (slot.name.size() == key.size() && SameBytes(slot.name, key))
                return slot.field;
        }
        return MatchRecordKey(key, names_);
    }

private:
    static constexpr std::size_t kSlots = 256;
    static_assert(N <= kSlots / 4, "a sparse table finds its factors quickly");

    struct Factors {
        std::size_t length;
        std::size_t front;
    };
    struct Slot {
        std::string_view name;  // empty: no name here
        int field = -1;
    };

    static constexpr std::size_t SlotOf(std::string_view key, Factors f) {
        const auto front = static_cast<unsigned char>(key.front());
        const auto back = static_cast<unsigned char>(key.back());
        return (key.size() * f.length + front * f.front + back) % kSlots;
    }

    // A few bytes compared in place: cheaper than a call for names this short.
    static bool SameBytes(std::string_view a, std::string_view b) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i])
                return false;
        }
        return true;
    }

    // Fills the table under the current factors; false when two names meet in a slot.
    consteval bool Place() {
        slots_ = {};
        for (std::size_t i = 0; i < N; ++i) {
            const std::string_view name = names_[i];
            if (name.empty())
                continue;  // an empty name is found by the scan
            Slot& slot = slots_[SlotOf(name, factors_)];
            if (slot.name == name)
                continue;  // a repeated name keeps its first place
            if (!slot.name.empty())
                return false;
            slot = {name, MatchRecordKey(name, names_)};
        }
        return true;
    }

    consteval void NextFactors() {
        if (++factors_.front == kSlots) {
            factors_.front = 1;
            if (++factors_.length == kSlots)
                throw "no factors place these names apart";
        }
    }

    std::array<const char*, N> names_;
    Factors factors_{};
    std::array<Slot, kSlots> slots_{};
};

}  // namespace kgl
