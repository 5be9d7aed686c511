#include "core/filters/Filter.h"

#include <array>

#include "core/filters/FilterFields.h"

namespace kgl {

namespace {

// The filter's text for each tested field of an ad, in the order of KeyText.
consteval std::array<std::string FILTER::*, kFilterTextCount> WantedTextMembers() {
    std::array<std::string FILTER::*, kFilterTextCount> members{};
    for (std::size_t i = 0; i < kFilterTextCount; ++i) {
        for (const FilterField& field : kFilterFields) {
            if (kKeyTextKeys[i] == field.key)
                members[i] = field.text;
        }
        if (members[i] == nullptr)
            throw "a tested field of an ad has no text in the filter";
    }
    return members;
}
constexpr auto kWantedTexts = WantedTextMembers();

}  // namespace

bool FILTER::Matches(const ADV& ad) const {
    if (!AcceptsKind(ad.pl) || !AcceptsSizes(ad.length, ad.tons, ad.capacity))
        return false;
    for (std::size_t field = 0; field < kFilterTextCount; ++field) {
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
    static const std::string kNothing;
    const auto index = static_cast<std::size_t>(field);
    return index < kFilterTextCount ? this->*kWantedTexts[index] : kNothing;
}

}  // namespace kgl
