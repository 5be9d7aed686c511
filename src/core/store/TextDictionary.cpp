#include "core/store/TextDictionary.h"

#include <cstring>

namespace kgl {

namespace {

uint64_t Word(const char* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The texts here are short (countries, towns, stamps, logins): taken eight bytes at a time and
// mixed by multiplication, they hash for a fraction of what a general hash of bytes costs.
std::size_t HashOf(std::string_view text) {
    constexpr uint64_t kMix = 0x9E3779B97F4A7C15ULL;
    const char* bytes = text.data();
    const std::size_t size = text.size();
    uint64_t hash = size;
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8)
        hash = (hash ^ Word(bytes + at)) * kMix;
    if (at < size) {
        // The rest: the last eight bytes when the text has them, else byte by byte.
        uint64_t rest = 0;
        if (size >= 8) {
            rest = Word(bytes + size - 8);
        } else {
            for (; at < size; ++at)
                rest = (rest << 8) | static_cast<unsigned char>(bytes[at]);
        }
        hash = (hash ^ rest) * kMix;
    }
    // The slot takes the low bits: the high ones, the well-mixed, are folded down into them.
    hash ^= hash >> 32;
    hash *= kMix;
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

}  // namespace

uint32_t TextDictionary::Intern(std::string_view text) {
    if (2 * (spans_.size() + 1) > slots_.size())
        Grow();
    uint32_t& slot = slots_[SlotOf(text)];
    if (slot == 0) {
        spans_.push_back({bytes_.size(), text.size()});
        bytes_.append(text);
        slot = static_cast<uint32_t>(spans_.size());
    }
    return slot - 1;
}

std::size_t TextDictionary::SlotOf(std::string_view text) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = HashOf(text) & mask;
    for (;; slot = (slot + 1) & mask) {
        const uint32_t held = slots_[slot];
        if (held == 0)
            return slot;
        const Span span = spans_[held - 1];
        // An empty view may have no bytes at all, which memcmp must not be given.
        if (span.size == text.size() &&
            (text.empty() ||
             std::memcmp(bytes_.data() + span.offset, text.data(), text.size()) == 0))
            return slot;
    }
}

void TextDictionary::Grow() {
    slots_.assign(slots_.empty() ? 64 : 2 * slots_.size(), 0);
    for (uint32_t id = 0; id < spans_.size(); ++id)
        slots_[SlotOf(Text(id))] = id + 1;
}

void TextDictionary::Clear() {
    bytes_.clear();
    spans_.clear();
    slots_.clear();
}

}  // namespace kgl
