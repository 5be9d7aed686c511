/*
 * Tests that PluralForm picks one of three noun forms from the count's last digits. It gives the
 * singular for 1 and -1 and the few-form when the last digit is 2 to 4, unless the last two digits
 * are 12 to 14; it gives the many-form otherwise, so 22 and 102 take the few-form while 12 and 21
 * do not. CountWithNoun puts the number, a space and that form together.
 */
#include "core/store/PolishPlural.h"

#include <gtest/gtest.h>

#include <climits>

namespace kgl {
namespace {

TEST(PolishPlural, ChoosesTheFormByTheLastDigits) {
    const struct {
        long long count;
        std::string_view form;
    } cases[] = {
        {0, "ogłoszeń"},       {1, "ogłoszenie"},  {2, "ogłoszenia"},   {4, "ogłoszenia"},
        {5, "ogłoszeń"},       {11, "ogłoszeń"},   {12, "ogłoszeń"},    {14, "ogłoszeń"},
        {21, "ogłoszeń"},      {22, "ogłoszenia"}, {25, "ogłoszeń"},    {101, "ogłoszeń"},
        {102, "ogłoszenia"},   {112, "ogłoszeń"},  {122, "ogłoszenia"}, {333, "ogłoszenia"},
        {1000000, "ogłoszeń"}, {-1, "ogłoszenie"}, {-3, "ogłoszenia"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PluralForm(c.count, kAdsForms), c.form) << c.count;
}

TEST(PolishPlural, CountWithNounPutsTheNumberFirst) {
    EXPECT_EQ(CountWithNoun(4, kAdsForms), "4 ogłoszenia");
    EXPECT_EQ(CountWithNoun(1, {"wiadomość", "wiadomości", "wiadomości"}), "1 wiadomość");
    // LLONG_MIN has no positive counterpart in long long, yet the full negative number must still
    // be printed.
    EXPECT_EQ(CountWithNoun(LLONG_MIN, kAdsForms).substr(0, 5), "-9223");
}

}  // namespace
}  // namespace kgl
