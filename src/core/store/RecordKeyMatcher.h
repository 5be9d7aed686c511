#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

    // Two texts of one size compared in place, a word at a time, the last word reaching back
    // over the one before when the size is no multiple of it: cheaper than a call for names this
    // short.
    template <class Word>
    static Word Load(std::string_view text, std::size_t at) {
        Word word;
        std::memcpy(&word, text.data() + at, sizeof word);
        return word;
    }
    static bool SameBytes(std::string_view a, std::string_view b) {
        const std::size_t n = a.size();
        if (n >= 8) {
            for (std::size_t i = 0; i + 8 < n; i += 8) {
                if (Load<uint64_t>(a, i) != Load<uint64_t>(b, i))
                    return false;
            }
            return Load<uint64_t>(a, n - 8) == Load<uint64_t>(b, n - 8);
        }
        if (n >= 4)
            return Load<uint32_t>(a, 0) == Load<uint32_t>(b, 0) &&
                   Load<uint32_t>(a, n - 4) == Load<uint32_t>(b, n - 4);
        for (std::size_t i = 0; i < n; ++i) {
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
