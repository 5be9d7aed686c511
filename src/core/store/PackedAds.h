#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/store/Adv.h"
#include "core/store/HugePages.h"

namespace kgl {

// Packed ads (PackedAd.h) one after another in blocks of 8 MB, each found again by the place
// Append gave it; a full download or the full store held this way takes a fraction of what the
// same 2 KB records take. Growing adds a block and never moves what is held, so places stay
// valid; a plain copy is a working copy of its own.
class PackedAds {
public:
    // Where a packed ad lies: its block and its offset in it.
    using Place = std::uint32_t;

    Place Append(const ADV& ad);
    // Appends the packed ad at `packed`, held by another PackedAds, as it is.
    Place AppendPacked(const std::uint8_t* packed);
    const std::uint8_t* At(Place place) const {
        return blocks_[place >> kBlockBits].data() + Offset(place);
    }
    // An ad overwritten here by a shorter one leaves bytes a Cursor would misread: a holder that
    // does so finds its ads by their places, never by a Cursor.
    std::uint8_t* At(Place place) { return blocks_[place >> kBlockBits].data() + Offset(place); }

    // Ads appended so far.
    int size() const { return count_; }
    // The bytes the packed ads take: a block's room not written yet takes no memory.
    std::size_t bytes() const;

    // Hands out the ads in the order they were appended.
    class Cursor {
    public:
        explicit Cursor(const PackedAds& ads) : ads_(ads) {}
        // False once every ad has been handed out.
        bool Next(ADV& ad);
        int position() const { return position_; }

    private:
        const PackedAds& ads_;
        std::size_t block_ = 0;
        std::size_t offset_ = 0;
        int position_ = 0;
    };

private:
    // Large enough for huge pages: filling a full store through 4 KB pages would take thousands
    // of page faults.
    static constexpr unsigned kBlockBits = 23;
    static constexpr std::size_t kBlockBytes = std::size_t{1} << kBlockBits;
    static std::size_t Offset(Place place) { return place & (kBlockBytes - 1); }

    // Room for `bytes` more at the end of the last block, starting a new one when it lacks it:
    // an ad never spans two blocks.
    Place RoomFor(std::size_t bytes);
    Place Put(const std::uint8_t* packed, std::size_t bytes);

    using Block = std::vector<std::uint8_t, HugePageAllocator<std::uint8_t>>;
    std::vector<Block> blocks_;  // each within kBlockBytes, never regrown
    int count_ = 0;
};

}  // namespace kgl
