#include "filters/Filter.h"
#include "store/KeyValue.h"

#include <cstring>
#include <string_view>

namespace kgl {

namespace {

// The list runs every active filter over every ad of the store, so the fields are read where they
// lie, with plain loops: they are a few bytes long, too short for the library's calls to pay.
bool SameBytes(const char* a, const char* b, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// Whether the field's text equals `wanted`.
template <std::size_t N>
bool TextEquals(const char (&field)[N], std::string_view wanted) {
    const std::size_t size = wanted.size();
    if (size > N || (size < N && field[size] != '\0'))
        return false;
    // A NUL inside the compared bytes would end the field's text early.
    return SameBytes(field, wanted.data(), size) && !std::memchr(field, '\0', size);
}

// Whether the field's text contains `wanted`; an empty filter text puts no condition on it.
template <std::size_t N>
bool RouteTextMatches(const std::string& wanted, const char (&field)[N]) {
    if (wanted.empty())
        return true;
    const char first = wanted.front();
    const std::size_t rest = wanted.size() - 1;
    for (std::size_t i = 0; i + rest < N && field[i] != '\0'; ++i) {
        // Bytes compared past the field's NUL matched a NUL of `wanted`: no text contains that.
        if (field[i] == first && SameBytes(field + i + 1, wanted.data() + 1, rest))
            return !std::memchr(wanted.data(), '\0', wanted.size());
    }
    return false;
}

bool InBounds(int32_t value, int32_t min, int32_t max) {
    return min <= value && value <= max;
}

}  // namespace

bool FILTER::Matches(const ADV& ad) const {
    // Every condition must hold; the cheap ones are tried first, as the list runs each active
    // filter over every ad of the store.
    if (ad.pl == 'P' && !vehicles)
        return false;
    if (ad.pl == 'L' && !cargo)
        return false;
    if (!InBounds(ad.length, length_min, length_max) || !InBounds(ad.tons, tons_min, tons_max) ||
        !InBounds(ad.capacity, capacity_min, capacity_max))
        return false;
    if (!type.empty() && !TextEquals(ad.type, type))
        return false;
    if (!adr.empty() && !TextEquals(ad.adr, adr))
        return false;

    if (!RouteTextMatches(country_from, ad.country_from))
        return false;
    if (!RouteTextMatches(country_to, ad.country_to))
        return false;
    if (!RouteTextMatches(state_from, ad.state_from))
        return false;
    if (!RouteTextMatches(state_to, ad.state_to))
        return false;
    if (!RouteTextMatches(city_from, ad.city_from))
        return false;
    if (!RouteTextMatches(city_to, ad.city_to))
        return false;

    // The filter's body lists what is acceptable, so the ad's body must lie within it; an ad
    // without a body passes.
    return body.empty() || body.find(FieldText(ad.body)) != std::string::npos;
}

}  // namespace kgl
