/*
 * Packs an ad record into a compact byte form and reads it back. PackAd writes the fields in
 * kAdFields order: numbers as their raw bytes, texts as a two-byte length (low byte first)
 * followed by their bytes. Every reader goes through WalkPackedAd, which works out each field's
 * position from the lengths before it. A field can only be found by walking from the start, so
 * PackedAdFields does that walk once and remembers every position.
 */
#include "core/store/PackedAd.h"

#include <cstring>
#include <iterator>
#include <type_traits>
#include <utility>

namespace kgl {

namespace {

static_assert(std::is_trivially_copyable_v<ADV>, "an ad is packed byte by byte");
static_assert(sizeof(ADV) <= 0xFFFF, "a text's length fits in two bytes");

// Low byte first, so the bytes 0x2A, 0x01 give 42 + 256 = 298.
std::size_t TextLength(const std::uint8_t* at) {
    return static_cast<std::size_t>(at[0]) | (static_cast<std::size_t>(at[1]) << 8);
}

// Walks the packed fields in order, unrolled so that each field's kind and width are constants:
// `visit(index, at, length)` gets each field's index, where its bytes begin and how many there
// are (a text's length, a number's width), and returns whether to go on. The bytes walked.
template <class Visit>
std::size_t WalkPackedAd(const std::uint8_t* packed, Visit&& visit) {
    std::size_t at = 0;
    const auto step = [&]<std::size_t I>(std::integral_constant<std::size_t, I>) {
        constexpr const RecordField& field = kAdFields[I];
        std::size_t length = field.width;
        // Only a text carries the two length bytes; a number's length is its fixed width from the
        // table.
        if constexpr (field.kind == FieldKind::Text) {
            length = TextLength(packed + at);
            at += 2;
        }
        const bool goOn = visit(I, at, length);
        at += length;
        return goOn;
    };
    // The && fold stops at the first visit that returns false, so later fields are neither visited
    // nor counted in the size returned.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (step(std::integral_constant<std::size_t, I>{}) && ...);
    }
    (std::make_index_sequence<std::size(kAdFields)>());
    return at;
}

}  // namespace

std::size_t PackAd(const ADV& ad, std::uint8_t* out) {
    const auto* record = reinterpret_cast<const char*>(&ad);
    std::size_t at = 0;
    for (const RecordField& field : kAdFields) {
        const char* bytes = record + field.offset;
        if (field.kind != FieldKind::Text) {
            std::memcpy(out + at, bytes, field.width);
            at += field.width;
            continue;
        }
        // strnlen caps the length at the field's width, so a text that fills its field without a
        // NUL packs all of its width bytes.
        const std::size_t length = strnlen(bytes, field.width);
        out[at] = static_cast<std::uint8_t>(length & 0xFF);
        out[at + 1] = static_cast<std::uint8_t>(length >> 8);
        std::memcpy(out + at + 2, bytes, length);
        at += 2 + length;
    }
    return at;
}

std::size_t UnpackAd(const std::uint8_t* packed, ADV& ad) {
    // The zeroing is what brings back the bytes after each text's NUL, and the padding, as zeros,
    // since only each text's own bytes are copied.
    std::memset(&ad, 0, sizeof ad);
    auto* record = reinterpret_cast<char*>(&ad);
    return WalkPackedAd(packed, [&](std::size_t index, std::size_t at, std::size_t length) {
        std::memcpy(record + kAdFields[index].offset, packed + at, length);
        return true;
    });
}

std::size_t PackedAdSize(const std::uint8_t* packed) {
    return WalkPackedAd(packed, [](std::size_t, std::size_t, std::size_t) { return true; });
}

std::string_view PackedAdText(const std::uint8_t* packed, const RecordField& field) {
    // The field must be an element of kAdFields itself, because its index is taken from its
    // address in the table. When no index matches, the text stays empty.
    const auto wanted = static_cast<std::size_t>(&field - kAdFields);
    std::string_view text;
    WalkPackedAd(packed, [&](std::size_t index, std::size_t at, std::size_t length) {
        if (index != wanted)
            return true;
        text = {reinterpret_cast<const char*>(packed + at), length};
        return false;
    });
    return text;
}

PackedAdFields::PackedAdFields(const std::uint8_t* packed)
    : bytes_(reinterpret_cast<const char*>(packed)) {
    WalkPackedAd(packed, [&](std::size_t index, std::size_t at, std::size_t length) {
        at_[index] = static_cast<std::uint16_t>(at);
        length_[index] = static_cast<std::uint16_t>(length);
        return true;
    });
}

int32_t PackedAdId(const std::uint8_t* packed) {
    int32_t id;
    // memcpy reads the id regardless of how the packed bytes are aligned.
    std::memcpy(&id, packed + kPackedIdOffset, sizeof id);
    return id;
}

}  // namespace kgl
