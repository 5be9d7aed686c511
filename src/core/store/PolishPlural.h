#pragma once

#include <string>
#include <string_view>

namespace kgl {

// The three Polish forms of a counted noun: 1 ogłoszenie, 2-4 ogłoszenia (also 22-24, 32-34,
// ... but not 12-14), 0 and 5+ ogłoszeń.
struct PluralForms {
    std::string_view one;   // 1
    std::string_view few;   // 2-4, 22-24, ...
    std::string_view many;  // 0, 5-21, 25-31, ...
};

inline constexpr PluralForms kAdsForms{"ogłoszenie", "ogłoszenia", "ogłoszeń"};
inline constexpr PluralForms kFilterForms{"filtr", "filtry", "filtrów"};

// The form that goes with `count`; negative counts take the form of their magnitude.
[[nodiscard]] std::string_view PluralForm(long long count, const PluralForms& forms);

// "<count> <form>", e.g. "4 ogłoszenia".
[[nodiscard]] std::string CountWithNoun(long long count, const PluralForms& forms);

}  // namespace kgl
