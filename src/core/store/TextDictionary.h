#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kgl {

// Gives each distinct text a small number, from 0 in the order the texts were first seen, so that
// a decision about a text can be taken once and looked up by its number afterwards. Plain values
// throughout, so that a copy of the store is a working dictionary of its own.
class TextDictionary {
public:
    uint32_t Intern(std::string_view text);
    // Valid until the next Intern.
    std::string_view Text(uint32_t id) const {
        const Span span = spans_[id];
        return std::string_view(bytes_).substr(span.offset, span.size);
    }
    std::size_t size() const { return spans_.size(); }
    void Clear();

private:
    struct Span {
        std::size_t offset;
        std::size_t size;
    };

    // The slot holding `text`, or the free slot where it belongs.
    std::size_t SlotOf(std::string_view text) const;
    void Grow();

    std::string bytes_;        // every text, one after another
    std::vector<Span> spans_;  // by number
    // Open addressing: the number + 1 of the text placed in each slot, 0 for a free slot. At most
    // half full, so a search ends soon; the size is a power of two.
    std::vector<uint32_t> slots_;
};

}  // namespace kgl
