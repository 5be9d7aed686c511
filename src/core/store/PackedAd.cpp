#include "core/store/PackedAd.h"

#include <cstring>
#include <type_traits>

namespace kgl {

namespace {

static_assert(std::is_trivially_copyable_v<ADV>, "an ad is packed byte by byte");
static_assert(sizeof(ADV) <= 0xFFFF, "a text's length fits in two bytes");

std::size_t TextLength(const std::uint8_t* at) {
    return static_cast<std::size_t>(at[0]) | (static_cast<std::size_t>(at[1]) << 8);
}

// Walks the packed fields up to `stop` (the table's end for the whole ad); the bytes before it.
std::size_t BytesBefore(const std::uint8_t* packed, const RecordField* stop) {
    std::size_t at = 0;
    for (const RecordField* field = std::begin(kAdFields); field != stop; ++field)
        at += field->kind == FieldKind::Text ? 2 + TextLength(packed + at) : field->width;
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
        const std::size_t length = strnlen(bytes, field.width);
        out[at] = static_cast<std::uint8_t>(length & 0xFF);
        out[at + 1] = static_cast<std::uint8_t>(length >> 8);
        std::memcpy(out + at + 2, bytes, length);
        at += 2 + length;
    }
    return at;
}

std::size_t UnpackAd(const std::uint8_t* packed, ADV& ad) {
    std::memset(&ad, 0, sizeof ad);
    auto* record = reinterpret_cast<char*>(&ad);
    std::size_t at = 0;
    for (const RecordField& field : kAdFields) {
        char* bytes = record + field.offset;
        if (field.kind != FieldKind::Text) {
            std::memcpy(bytes, packed + at, field.width);
            at += field.width;
            continue;
        }
        const std::size_t length = TextLength(packed + at);
        std::memcpy(bytes, packed + at + 2, length);
        at += 2 + length;
    }
    return at;
}

std::size_t PackedAdSize(const std::uint8_t* packed) {
    return BytesBefore(packed, std::end(kAdFields));
}

std::string_view PackedAdText(const std::uint8_t* packed, const RecordField& field) {
    const std::uint8_t* at = packed + BytesBefore(packed, &field);
    return {reinterpret_cast<const char*>(at + 2), TextLength(at)};
}

PackedAdFields::PackedAdFields(const std::uint8_t* packed)
    : bytes_(reinterpret_cast<const char*>(packed)) {
    std::size_t at = 0;
    for (std::size_t index = 0; index < kFieldCount; ++index) {
        const RecordField& field = kAdFields[index];
        if (field.kind == FieldKind::Text) {
            length_[index] = static_cast<std::uint16_t>(TextLength(packed + at));
            at += 2;
        }
        at_[index] = static_cast<std::uint16_t>(at);
        at += field.kind == FieldKind::Text ? length_[index] : field.width;
    }
}

int32_t PackedAdId(const std::uint8_t* packed) {
    int32_t id;
    std::memcpy(&id, packed + kPackedIdOffset, sizeof id);
    return id;
}

}  // namespace kgl
