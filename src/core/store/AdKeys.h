#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/store/Adv.h"
#include "core/store/RecordFields.h"

namespace kgl {

// The text fields of an ad kept beside its record: first those that filters test, then those the
// list's modes and sorts read besides them.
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
    DateTo,
    DateDownload,
    Login,
};

constexpr std::size_t kFilterTextCount = 9;  // CountryFrom up to Adr
constexpr std::size_t kKeyTextCount = 12;

// The record keys of those fields, in the order of KeyText.
inline constexpr FieldKeys<kKeyTextCount> kKeyTextKeys = {
    "country_from", "country_to", "state_from", "state_to", "city_from",     "city_to",
    "type",         "body",       "adr",        "date_to",  "date_download", "login",
};

// The field's text, up to its NUL.
std::string_view KeyTextOf(const ADV& ad, KeyText field);

// What filters, the list's modes and its sorts read of one ad: one cache line where the record
// takes 2 KB, so that a scan or a sort of the full store reads 3 MB instead of 100. Texts are
// given by their number in the store's dictionary of that field.
struct alignas(64) AdKeys {
    std::array<uint32_t, kKeyTextCount> text;
    int32_t length;
    int32_t capacity;
    int32_t tons;
    char pl;
};
static_assert(sizeof(AdKeys) <= 64, "the keys of an ad fit one cache line");

}  // namespace kgl
