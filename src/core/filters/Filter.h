#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/store/AdKeys.h"
#include "core/store/Adv.h"

namespace kgl {

// A saved route-and-vehicle filter. Texts are Windows-1250 bytes of any length; an empty text,
// a minimum of 0 and a maximum of INT32_MAX put no condition on their field.
struct FILTER {
    std::string name;
    std::string country_from;
    std::string country_to;
    std::string state_from;
    std::string state_to;
    std::string city_from;
    std::string city_to;
    int32_t capacity_min = 0;
    int32_t capacity_max = INT32_MAX;
    int32_t tons_min = 0;
    int32_t tons_max = INT32_MAX;
    int32_t length_min = 0;
    int32_t length_max = INT32_MAX;
    bool vehicles = true;
    bool cargo = true;
    std::string type;
    std::string body;
    std::string adr;
    bool active = false;

    bool Matches(const ADV& ad) const;

    // The conditions Matches joins, one by one, for a scan that decides each text only once.
    bool AcceptsKind(char pl) const;
    bool AcceptsSizes(int32_t length, int32_t tons, int32_t capacity) const {
        return length_min <= length && length <= length_max && tons_min <= tons &&
               tons <= tons_max && capacity_min <= capacity && capacity <= capacity_max;
    }
    // `text` is the field's text up to its NUL.
    bool AcceptsText(KeyText field, std::string_view text) const;
    // Whether the filter puts a condition on the field's text at all.
    bool TestsText(KeyText field) const { return !WantedText(field).empty(); }

    bool operator==(const FILTER&) const = default;

private:
    const std::string& WantedText(KeyText field) const;
};

}  // namespace kgl
