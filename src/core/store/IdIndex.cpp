#include "core/store/IdIndex.h"

#include <algorithm>
#include <bit>

namespace kgl {

namespace {
constexpr std::size_t kLeastSlots = 16;
}  // namespace

std::size_t IdIndex::HomeOf(int32_t id) const {
    // Ids that follow one another land side by side, so that filing a store's ads in the order
    // the service numbered them walks the table instead of missing the cache at every ad; each
    // run of 4096 ids starts at a place its high bits pick (Fibonacci hashing).
    const auto bits = static_cast<std::uint32_t>(id);
    return (bits + ((bits >> 12) * 0x9E3779B1u >> shift_)) & mask_;
}

std::size_t IdIndex::SlotOf(int32_t id) const {
    std::size_t at = HomeOf(id);
    while (slots_[at].position != kEmpty && slots_[at].id != id)
        at = (at + 1) & mask_;
    return at;
}

void IdIndex::Reserve(std::size_t count) {
    const std::size_t wanted = std::max(kLeastSlots, std::bit_ceil(2 * count));
    if (wanted > slots_.size())
        Grow(wanted);
}

void IdIndex::Grow(std::size_t slots) {
    std::vector<Slot> old(slots, Slot{});
    old.swap(slots_);
    shift_ = 32u - static_cast<unsigned>(std::countr_zero(slots));
    mask_ = slots - 1;
    for (const Slot& slot : old) {
        if (slot.position != kEmpty)
            slots_[SlotOf(slot.id)] = slot;
    }
}

std::pair<int, bool> IdIndex::FindOrAdd(int32_t id, int position) {
    if (2 * (used_ + 1) > slots_.size())
        Grow(std::max(kLeastSlots, 2 * slots_.size()));
    Slot& slot = slots_[SlotOf(id)];
    if (slot.position != kEmpty)
        return {slot.position, false};
    slot = Slot{id, position};
    ++used_;
    return {position, true};
}

int IdIndex::Find(int32_t id) const {
    if (slots_.empty())
        return -1;
    return slots_[SlotOf(id)].position;
}

void IdIndex::Erase(int32_t id) {
    if (slots_.empty())
        return;
    const std::size_t mask = mask_;
    std::size_t hole = SlotOf(id);
    if (slots_[hole].position == kEmpty)
        return;
    // Backward shift: every later entry of the run that may sit in the hole moves into it, so
    // that no probe stops early at the gap.
    for (std::size_t next = (hole + 1) & mask; slots_[next].position != kEmpty;
         next = (next + 1) & mask) {
        const std::size_t home = HomeOf(slots_[next].id);
        // It may move back when its home does not lie cyclically in (hole, next].
        const bool homeAfterHole = ((home - hole - 1) & mask) < ((next - hole) & mask);
        if (!homeAfterHole) {
            slots_[hole] = slots_[next];
            hole = next;
        }
    }
    slots_[hole] = Slot{};
    --used_;
}

void IdIndex::Clear() {
    std::fill(slots_.begin(), slots_.end(), Slot{});
    used_ = 0;
}

}  // namespace kgl
