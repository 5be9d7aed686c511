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
// Given the order in which the writers put the names, a record's line is first tried as the line
// that follows the one before it, by its first bytes alone.
template <std::size_t N>
class RecordKeyMatcher {
public:
    consteval explicit RecordKeyMatcher(const std::array<const char*, N>& names)
        : RecordKeyMatcher(names, names) {}
    // `written`: the same names in the order the writers put them in a record.
    consteval RecordKeyMatcher(const std::array<const char*, N>& names,
                               const std::array<const char*, N>& written)
        : names_(names) {
        for (factors_ = {1, 1}; !Place(); NextFactors()) {
        }
        PlaceFollowers(written);
    }

    struct Line {
        int field;
        std::string_view value;
    };
    // The field a record's line ("key=value\n") names and its value, as SplitKeyValue and the rule
    // give them. `previous` is the field the line before named (-1 at a record's start): when the
    // line begins with the name written after it and "=", no search for the separator is needed.
    Line MatchLine(std::string_view line, int previous) const {
        const auto at = static_cast<std::size_t>(previous + 1);
        if (at < followers_.size()) {
            const Slot& next = followers_[at];
            const std::size_t n = next.name.size();
            if (n != 0 && line.size() > n && line[n] == '=' && SameBytes(next.name, line))
                return {next.field, ValueAfter(line, n)};
        }
        const KeyValueView split = SplitKeyValue(line, '=');
        return {(*this)(split.key), split.value};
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

    // The first a.size() bytes of two texts (b at least as long) compared in place, a word at a
    // time, the last word reaching back over the one before when the size is no multiple of it:
    // cheaper than a call for names this short.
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

    // For each field (and -1, a record's start) the name written after it and the field the rule
    // gives that name; none after the last, nor where a name holds the separator.
    consteval void PlaceFollowers(const std::array<const char*, N>& written) {
        followers_ = {};
        for (std::size_t previous = 0; previous <= N; ++previous) {
            std::size_t next = 0;
            if (previous > 0) {
                const std::string_view name = names_[previous - 1];
                while (next < N && name != written[next])
                    ++next;
                ++next;  // past the name found, or past the end
            }
            if (next >= N)
                continue;
            const std::string_view name = written[next];
            if (name.empty() || name.find('=') != std::string_view::npos)
                continue;
            followers_[previous] = {name, MatchRecordKey(name, names_)};
        }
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
    std::array<Slot, N + 1> followers_{};  // by the previous line's field + 1
};

}  // namespace kgl
