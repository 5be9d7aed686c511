#include "core/adlist/Columns.h"

#include <algorithm>

#include "core/adlist/Ownership.h"
#include "core/store/KeyValue.h"

namespace kgl {

namespace {

// "Ładunek" in Windows-1250.
constexpr std::string_view kCargoText =
    "\xA3"
    "adunek";
constexpr std::string_view kVehicleText = "Pojazd";
constexpr std::string_view kOwnText = "Moje";
constexpr std::string_view kStaleText = "Stale";
constexpr std::string_view kLastDatedYear = "2037";

// An open end of a route (a vehicle offered in any direction) shows its country alone.
std::string Route(std::string_view country, std::string_view city) {
    std::string text(country);
    if (city.empty())
        return text;
    text += ", ";
    text += city;
    return text;
}

}  // namespace

std::string ValidityText(const ADV& ad) {
    std::string_view date = FieldText(ad.date_to);
    // The year is compared as text, character by character.
    if (date.substr(0, kLastDatedYear.size()) > kLastDatedYear)
        return std::string(kStaleText);
    auto at = [&](std::size_t i) { return i < date.size() ? date[i] : '\0'; };
    std::string text = {at(0), at(1), at(2), at(3), '-', at(4), at(5), '-', at(6), at(7)};
    // A date_to that ends early shows as far as it goes.
    text.resize(std::min(text.find('\0'), text.size()));
    return text;
}

std::string CellText(const ADV& ad, int column, std::string_view login) {
    switch (column) {
        case 0:
            return ValidityText(ad);
        case 1:
            return std::to_string(ad.tons);
        case 2:
            return Route(FieldText(ad.country_from), FieldText(ad.city_from));
        case 3:
            return Route(FieldText(ad.country_to), FieldText(ad.city_to));
        case 4:
            return std::string(FieldText(ad.body));
        case 5:
            return std::string(FieldText(ad.type));
        case 6:
            if (ad.pl == 'L')
                return std::string(kCargoText);
            if (ad.pl == 'P')
                return std::string(kVehicleText);
            return {};
        case 7:
            return IsMarkedOwn(ad, login) ? std::string(kOwnText) : std::string();
        default:
            return {};
    }
}

}  // namespace kgl
