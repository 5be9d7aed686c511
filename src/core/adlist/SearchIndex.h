#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/adlist/SearchText.h"

namespace kgl {

class AdStore;
struct ADV;

// The folded texts the quick search looks through, for every ad of the store: the route
// (countries, states, cities), type, body, login, id and remarks. Built once after each change
// of the store, so that a keystroke only compares bytes. Remarks are kept only while the whole
// index stays within a fifth of the store's own memory; remarks left out are folded on the spot.
// Beside each ad's texts, which pairs and which triples of neighbouring bytes they hold, each
// hashed into 256 bits: a word can occur only in an ad that holds all of its pairs and triples,
// so a keystroke reads 64 bytes of most ads and the texts of the few that may hold the word.
class SearchIndex {
public:
    void Rebuild(const AdStore& ads);

    // For each ad of `ads` (the store as of the latest Rebuild), 1 when every word occurs in
    // its searched texts. Empty words find every ad.
    std::vector<char> Find(const AdStore& ads, const SearchWords& words) const;

    int size() const { return static_cast<int>(starts_.empty() ? 0 : starts_.size() - 1); }
    std::size_t MemoryBytes() const;

private:
    using Bits = std::array<uint64_t, 4>;
    // The pairs and triples of neighbouring bytes that a text holds.
    struct Neighbours {
        Bits pairs{};
        Bits triples{};
        void Add(std::string_view text);
        bool HoldsAll(const Neighbours& wanted) const;
        bool operator==(const Neighbours&) const = default;
    };

    std::string_view TextsOf(std::size_t ad) const;
    bool Holds(const AdStore& ads, std::size_t ad, std::string_view word) const;
    // Every ad that holds all the words, found through the whole index text at once: for words
    // of one letter, which have no neighbours to look for.
    void ScanAll(const AdStore& ads, const SearchWords& words, std::vector<char>& found) const;

    std::string text_;              // each ad's texts, one after another, '\n' between fields
    std::vector<uint32_t> starts_;  // ad i is text_[starts_[i], starts_[i + 1])
    std::vector<bool> remarksIndexed_;
    std::vector<Neighbours> neighbours_;  // by ad: what its texts hold
};

// What the quick search narrowed the list to: the typed text (UTF-8) and, for each ad of the
// store, 1 when the ad holds every typed word.
struct SearchNarrowing {
    std::string text;
    std::vector<char> found;
};

// The narrowing for `typed`; nothing when it holds no word, so the list shows its whole mode.
std::optional<SearchNarrowing> NarrowBySearch(const SearchIndex& index, const AdStore& ads,
                                              std::string_view typed);

}  // namespace kgl
