#include "core/store/TextDictionary.h"

#include <functional>

namespace kgl {

namespace {

std::size_t HashOf(std::string_view text) {
    return std::hash<std::string_view>{}(text);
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
    while (slots_[slot] != 0 && Text(slots_[slot] - 1) != text)
        slot = (slot + 1) & mask;
    return slot;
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
