#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/store/Adv.h"
#include "core/store/RecordFields.h"

namespace kgl {

// The text fields of an ad that filters test.
enum class KeyText : uint8_t {
    CountryFrom,
    CountryTo,
    StateFrom,
    StateTo,
    CityFrom,
    CityTo,
    Type,
    Body,
    Adr,
};

constexpr std::size_t kKeyTextCount = 9;

// The record keys of those fields, in the order of KeyText.
inline constexpr FieldKeys<kKeyTextCount> kKeyTextKeys = {
    "country_from", "country_to", "state_from", "state_to", "city_from",
    "city_to",      "type",       "body",       "adr",
};

// The field's text, up to its NUL.
std::string_view KeyTextOf(const ADV& ad, KeyText field);

// What filters test of one ad, some 50 bytes where the record takes 2 KB: a scan of the full
// store through these stays in the cache. Texts are given by their number in the store's
// dictionary of that field.
struct AdKeys {
    std::array<uint32_t, kKeyTextCount> text;
    int32_t length;
    int32_t capacity;
    int32_t tons;
    char pl;
};

}  // namespace kgl
