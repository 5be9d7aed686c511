#include "core/store/PackedAds.h"

#include <cstring>
#include <type_traits>

namespace kgl {
namespace {

static_assert(std::is_trivially_copyable_v<ADV>, "an ad is packed byte by byte");
static_assert(sizeof(ADV) <= 0xFFFF, "a run's length fits in two bytes");

// A record is a sequence of pieces: two bytes counting zero bytes to skip, two bytes counting
// the literal bytes that follow, then those bytes. Zero runs shorter than this stay literal, so
// that the numbers between the texts do not cost a piece each.
constexpr std::size_t kShortestZeroRun = 4;
// The most a record can take packed: every byte literal, in one piece.
constexpr std::size_t kMostPackedBytes = sizeof(ADV) + 4;

std::size_t ZeroRun(const std::uint8_t* bytes, std::size_t from, std::size_t end) {
    std::size_t at = from;
    while (at < end && bytes[at] == 0)
        ++at;
    return at - from;
}

void PutCount(std::uint8_t* out, std::size_t count) {
    out[0] = static_cast<std::uint8_t>(count & 0xFF);
    out[1] = static_cast<std::uint8_t>(count >> 8);
}

std::size_t GetCount(const std::uint8_t* in) {
    return static_cast<std::size_t>(in[0]) | (static_cast<std::size_t>(in[1]) << 8);
}

// Packs `ad` into `out`, which has room for kMostPackedBytes; returns the bytes written.
std::size_t Pack(const ADV& ad, std::uint8_t* out) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&ad);
    constexpr std::size_t end = sizeof(ADV);
    std::size_t written = 0;
    std::size_t at = 0;
    while (at < end) {
        const std::size_t zeros = ZeroRun(bytes, at, end);
        const std::size_t literalStart = at + zeros;
        std::size_t literalEnd = literalStart;
        while (literalEnd < end) {
            const std::size_t run = ZeroRun(bytes, literalEnd, end);
            if (run >= kShortestZeroRun || literalEnd + run == end)
                break;
            literalEnd += run == 0 ? 1 : run;
        }
        PutCount(out + written, zeros);
        PutCount(out + written + 2, literalEnd - literalStart);
        std::memcpy(out + written + 4, bytes + literalStart, literalEnd - literalStart);
        written += 4 + (literalEnd - literalStart);
        at = literalEnd;
    }
    return written;
}

}  // namespace

void PackedAds::Append(const ADV& ad) {
    if (blocks_.empty() || kBlockBytes - used_ < kMostPackedBytes) {
        if (!blocks_.empty())
            blockEnds_.push_back(used_);
        blocks_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(kBlockBytes));
        used_ = 0;
    }
    used_ += Pack(ad, blocks_.back().get() + used_);
    ++count_;
}

bool PackedAds::Cursor::Next(ADV& ad) {
    if (position_ >= ads_.count_)
        return false;
    const std::size_t blockEnd =
        block_ < ads_.blockEnds_.size() ? ads_.blockEnds_[block_] : ads_.used_;
    if (offset_ >= blockEnd) {
        ++block_;
        offset_ = 0;
    }
    const std::uint8_t* in = ads_.blocks_[block_].get() + offset_;
    auto* bytes = reinterpret_cast<std::uint8_t*>(&ad);
    std::size_t at = 0;
    std::size_t read = 0;
    while (at < sizeof(ADV)) {
        const std::size_t zeros = GetCount(in + read);
        const std::size_t literal = GetCount(in + read + 2);
        std::memset(bytes + at, 0, zeros);
        std::memcpy(bytes + at + zeros, in + read + 4, literal);
        at += zeros + literal;
        read += 4 + literal;
    }
    offset_ += read;
    ++position_;
    return true;
}

}  // namespace kgl
