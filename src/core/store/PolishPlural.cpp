/*
 * Chooses a noun form from the count's last digits and puts the number before it.
 */
#include "core/store/PolishPlural.h"

namespace kgl {

std::string_view PluralForm(long long count, const PluralForms& forms) {
    // Negating in unsigned gives the magnitude even of the lowest long long, without overflow.
    const unsigned long long n = count < 0 ? 0ULL - static_cast<unsigned long long>(count)
                                           : static_cast<unsigned long long>(count);
    if (n == 1)
        return forms.one;
    const unsigned long long lastDigit = n % 10;
    const unsigned long long lastTwo = n % 100;
    // 23 ends in 3 and not in 13, so it takes few; 113 ends in 13, so it takes many.
    if (lastDigit >= 2 && lastDigit <= 4 && !(lastTwo >= 12 && lastTwo <= 14))
        return forms.few;
    return forms.many;
}

std::string CountWithNoun(long long count, const PluralForms& forms) {
    std::string text = std::to_string(count);
    text += ' ';
    text += PluralForm(count, forms);
    return text;
}

}  // namespace kgl
