#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/store/Adv.h"

namespace kgl {

// Ads kept compactly, in the order they were added: a record's runs of zero bytes (the unused
// ends of its text fields, most of its 2 KB) are counted, not stored. A full download held this
// way takes a fraction of what the same records take in the store.
class PackedAds {
public:
    void Append(const ADV& ad);
    int size() const { return count_; }
    // The memory the packed records take.
    std::size_t bytes() const { return blocks_.size() * kBlockBytes; }

    // Hands out the records in the order they were added.
    class Cursor {
    public:
        explicit Cursor(const PackedAds& ads) : ads_(ads) {}
        // False once every record has been handed out.
        bool Next(ADV& ad);
        int position() const { return position_; }

    private:
        const PackedAds& ads_;
        std::size_t block_ = 0;
        std::size_t offset_ = 0;
        int position_ = 0;
    };

private:
    // Records never span two blocks; growing adds a block and never moves what is held.
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

    std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
    std::size_t used_ = 0;                // bytes used in the last block
    std::vector<std::size_t> blockEnds_;  // bytes used in each block
    int count_ = 0;
};

}  // namespace kgl
