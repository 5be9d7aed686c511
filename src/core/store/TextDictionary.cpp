#include "store/TextDictionary.h"

#include <functional>
#include <utility>

namespace kgl {

namespace {

std::size_t HashOf(std::string_view text) {
    return std::hash<std::string_view>{}(text);
}

}  // namespace

uint32_t TextDictionary::Intern(std::string_view text) {
    if (2 * (spans_.size() + 1) > slots_.size())
        Grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = HashOf(text) & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] == 0) {
            const auto id = static_cast<uint32_t>(spans_.size());
            spans_.push_back({bytes_.size(), text.size()});
            bytes_.append(text);
            slots_[slot] = id + 1;
            return id;
        }
        if (Text(slots_[slot] - 1) == text)
            return slots_[slot] - 1;
    }
}

void TextDictionary::Grow() {
    std::vector<uint32_t> slots(slots_.empty() ? 64 : 2 * slots_.size(), 0);
    const std::size_t mask = slots.size() - 1;
    for (uint32_t id = 0; id < spans_.size(); ++id) {
        std::size_t slot = HashOf(Text(id)) & mask;
        while (slots[slot] != 0)
            slot = (slot + 1) & mask;
        slots[slot] = id + 1;
    }
    slots_ = std::move(slots);
}

void TextDictionary::Clear() {
    bytes_.clear();
    spans_.clear();
    slots_.clear();
}

}  // namespace kgl
