#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace kgl {

// The ad store's index: the first position of each id, in one flat table (open addressing,
// linear probing). Filing the ids of a whole store allocates once, and a probe reads one or two
// cache lines instead of following a node per ad.
class IdIndex {
public:
    // Room for `count` ids without growing.
    void Reserve(std::size_t count);
    // The position filed for `id`; when there is none, files `position` and says so (.second).
    std::pair<int, bool> FindOrAdd(int32_t id, int position);
    // The position filed for `id`, or -1.
    int Find(int32_t id) const;
    void Erase(int32_t id);
    void Clear();

private:
    struct Slot {
        int32_t id = 0;
        int32_t position = kEmpty;
    };
    static constexpr int32_t kEmpty = -1;

    std::size_t HomeOf(int32_t id) const;
    // The slot of `id`, or the empty slot where it would go.
    std::size_t SlotOf(int32_t id) const;
    void Grow(std::size_t slots);

    std::vector<Slot> slots_;  // a power of two of them, at most half in use
    std::size_t used_ = 0;
    std::size_t mask_ = 0;  // the table's size less one
    unsigned shift_ = 0;    // 32 minus the table's bits
};

}  // namespace kgl
