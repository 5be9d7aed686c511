#include "filters/Filter.h"

namespace kgl {

bool FILTER::Matches(const ADV& ad) const {
    if (!AcceptsKind(ad.pl) || !AcceptsSizes(ad.length, ad.tons, ad.capacity))
        return false;
    for (std::size_t field = 0; field < kKeyTextCount; ++field) {
        const auto key = static_cast<KeyText>(field);
        if (!AcceptsText(key, KeyTextOf(ad, key)))
            return false;
    }
    return true;
}

bool FILTER::AcceptsKind(char pl) const {
    return !(pl == 'P' && !vehicles) && !(pl == 'L' && !cargo);
}

bool FILTER::AcceptsText(KeyText field, std::string_view text) const {
    const std::string& wanted = WantedText(field);
    if (wanted.empty())
        return true;
    switch (field) {
        case KeyText::Type:
        case KeyText::Adr:
            return text == wanted;
        case KeyText::Body:
            // The filter's body lists what is acceptable, so the ad's body must lie within it; an
            // ad without a body passes.
            return wanted.find(text) != std::string::npos;
        default:
            return text.find(wanted) != std::string_view::npos;
    }
}

const std::string& FILTER::WantedText(KeyText field) const {
    // In the order of KeyText.
    const std::string* const wanted[kKeyTextCount] = {
        &country_from, &country_to, &state_from, &state_to, &city_from,
        &city_to,      &type,       &body,       &adr,
    };
    return *wanted[static_cast<std::size_t>(field)];
}

}  // namespace kgl
