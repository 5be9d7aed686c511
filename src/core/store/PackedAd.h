#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

#include "core/store/AdFields.h"
#include "core/store/Adv.h"

namespace kgl {

// One ad in few bytes: field after field in the record's own order, each number and the letter
// as its bytes, each text as two bytes of length and its bytes up to its NUL. An ad as the
// exchange sends it takes a quarter of its 2 KB record; every field comes back as it was.
// What lies after a text's NUL and the record's alignment padding are no field and come back
// as zeros.

// The most bytes one packed ad takes: every text at its full width.
inline constexpr std::size_t kMostPackedAdBytes = [] {
    std::size_t bytes = 0;
    for (const RecordField& field : kAdFields)
        bytes += field.kind == FieldKind::Text ? 2 + field.width : field.width;
    return bytes;
}();

// The id and the read flag lie first in the record and so at fixed places of every packed ad.
inline constexpr std::size_t kPackedIdOffset = 0;
inline constexpr std::size_t kPackedReadOffset = 4;
static_assert(std::string_view(kAdFields[0].key) == "id" &&
              std::string_view(kAdFields[1].key) == "read");

// Writes `ad` packed into `out`, which has room for kMostPackedAdBytes; the bytes written.
std::size_t PackAd(const ADV& ad, std::uint8_t* out);
// Fills `ad` from the packed ad at `packed`; the bytes it took.
std::size_t UnpackAd(const std::uint8_t* packed, ADV& ad);
// The bytes the packed ad at `packed` takes.
std::size_t PackedAdSize(const std::uint8_t* packed);
// The text of `field` (a text field of kAdFields) in the packed ad at `packed`.
std::string_view PackedAdText(const std::uint8_t* packed, const RecordField& field);

int32_t PackedAdId(const std::uint8_t* packed);

// Where each field of one packed ad lies, found in one walk over it, so that a writer reads the
// fields in any order as it reads them from an ADV (TextOf, NumberOf and FieldBytes below).
class PackedAdFields {
public:
    explicit PackedAdFields(const std::uint8_t* packed);
    const char* Bytes(const RecordField& field) const { return bytes_ + at_[IndexOf(field)]; }
    std::string_view Text(const RecordField& field) const {
        const std::size_t index = IndexOf(field);
        return {bytes_ + at_[index], length_[index]};
    }

private:
    static constexpr std::size_t kFieldCount = std::size(kAdFields);
    static std::size_t IndexOf(const RecordField& field) {
        return static_cast<std::size_t>(&field - kAdFields);
    }

    const char* bytes_;
    std::array<std::uint16_t, kFieldCount> at_;      // where the field's bytes begin
    std::array<std::uint16_t, kFieldCount> length_;  // a text's length, a number's width
};

inline const char* FieldBytes(const PackedAdFields& ad, const RecordField& field) {
    return ad.Bytes(field);
}
inline std::string_view TextOf(const PackedAdFields& ad, const RecordField& field) {
    return ad.Text(field);
}
inline int32_t NumberOf(const PackedAdFields& ad, const RecordField& field) {
    int32_t number;
    std::memcpy(&number, ad.Bytes(field), sizeof number);
    return number;
}

}  // namespace kgl
