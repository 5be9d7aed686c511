#include "filters/Filter.h"
#include "store/KeyValue.h"

#include <algorithm>
#include <string_view>

namespace kgl {

namespace {

// An empty filter text puts no condition on its field. The field is searched where it lies, as
// the list runs every active filter over every ad of the store.
template <std::size_t N>
bool RouteTextMatches(const std::string& wanted, const char (&field)[N]) {
    if (wanted.empty())
        return true;
    const char* end = std::find(field, field + N, '\0');
    return std::search(field, end, wanted.begin(), wanted.end()) != end;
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
    if (!type.empty() && type != FieldText(ad.type))
        return false;
    if (!adr.empty() && adr != FieldText(ad.adr))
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
