#include "store/AdKeys.h"

#include "store/KeyValue.h"

namespace kgl {

std::string_view KeyTextOf(const ADV& ad, KeyText field) {
    switch (field) {
        case KeyText::CountryFrom:
            return FieldText(ad.country_from);
        case KeyText::CountryTo:
            return FieldText(ad.country_to);
        case KeyText::StateFrom:
            return FieldText(ad.state_from);
        case KeyText::StateTo:
            return FieldText(ad.state_to);
        case KeyText::CityFrom:
            return FieldText(ad.city_from);
        case KeyText::CityTo:
            return FieldText(ad.city_to);
        case KeyText::Type:
            return FieldText(ad.type);
        case KeyText::Body:
            return FieldText(ad.body);
        case KeyText::Adr:
            return FieldText(ad.adr);
    }
    return {};
}

}  // namespace kgl
