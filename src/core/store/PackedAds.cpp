/*
 * Append packs an ADV first and AppendPacked copies bytes that are already packed. Both go through
 * Put, which takes a place from RoomFor and writes at the last block's end. Cursor reads the ads
 * back in the order they were appended.
 */
#include "core/store/PackedAds.h"

#include <limits>
#include <stdexcept>

#include "core/store/PackedAd.h"

namespace kgl {

static_assert(kMostPackedAdBytes <= std::size_t{1} << 20, "an ad fits a block many times");

PackedAds::Place PackedAds::RoomFor(std::size_t bytes) {
    // A block copied from another has no room to spare: appending then starts a new one.
    if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < bytes) {
        // A place holds 9 bits of block index above 23 bits of offset, so the new block's index,
        // which is the current block count, must stay at most 511.
        if (blocks_.size() > std::numeric_limits<Place>::max() >> kBlockBits)
            throw std::length_error("packed ads beyond their places");
        blocks_.emplace_back().reserve(kBlockBytes);
    }
    // The block index sits above the offset: block 2, offset 100 gives 2 << 23 | 100 = 16777316.
    return static_cast<Place>(((blocks_.size() - 1) << kBlockBits) | blocks_.back().size());
}

PackedAds::Place PackedAds::Append(const ADV& ad) {
    std::uint8_t packed[kMostPackedAdBytes];
    return Put(packed, PackAd(ad, packed));
}

PackedAds::Place PackedAds::AppendPacked(const std::uint8_t* packed) {
    return Put(packed, PackedAdSize(packed));
}

PackedAds::Place PackedAds::Put(const std::uint8_t* packed, std::size_t bytes) {
    const Place place = RoomFor(bytes);
    blocks_.back().insert(blocks_.back().end(), packed, packed + bytes);
    ++count_;
    return place;
}

std::size_t PackedAds::bytes() const {
    std::size_t total = 0;
    for (const Block& block : blocks_)
        total += block.size();
    return total;
}

bool PackedAds::Cursor::Next(ADV& ad) {
    if (position_ >= ads_.count_)
        return false;
    // An ad never spans two blocks, so once a block's written bytes are used up, the next ad
    // starts the next block.
    if (offset_ >= ads_.blocks_[block_].size()) {
        ++block_;
        offset_ = 0;
    }
    offset_ += UnpackAd(ads_.blocks_[block_].data() + offset_, ad);
    ++position_;
    return true;
}

}  // namespace kgl
