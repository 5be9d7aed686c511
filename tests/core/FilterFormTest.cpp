/*
 * Tests how a FILTER passes through the editor's text form. ParseBound reads a typed bound and
 * clamps it to the 32-bit range. MinBoundText and MaxBoundText show open bounds as empty text, so
 * FilterToForm followed by StoreFilterForm gives back the same filter. CheckFilterForm checks the
 * name before the kinds and skips the name for a temporary filter. FilterFormMessage gives the
 * editor's text for each check result.
 */
#include "core/filters/FilterForm.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace kgl {
namespace {

// One row of the ParseBound table. open is what empty text reads as, and expected is the parsed
// value.
struct BoundCase {
    std::string text;
    int32_t open;
    int32_t expected;
};

class ParseBoundTest : public ::testing::TestWithParam<BoundCase> {};

TEST_P(ParseBoundTest, ReadsTheLeadingDigits) {
    // The open value is used only for empty text: "abc" with INT32_MAX as open still reads 0.
    // Values past either end clamp to INT32_MAX or INT32_MIN.
    EXPECT_EQ(ParseBound(GetParam().text, GetParam().open), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, ParseBoundTest,
    ::testing::Values(
        BoundCase{"", 0, 0},                               // open minimum
        BoundCase{"", INT32_MAX, INT32_MAX},               // open maximum
        BoundCase{"0", INT32_MAX, 0},                      // a typed 0 is a bound
        BoundCase{"0024", 0, 24},
        BoundCase{"12abc", 0, 12},                         // leading digits only
        BoundCase{"abc", INT32_MAX, 0},                    // no digits at all
        BoundCase{"2147483647", 0, INT32_MAX},
        BoundCase{"2147483648", 0, INT32_MAX},             // too large for 32 bits
        BoundCase{"99999999999999999999999", 0, INT32_MAX},
        BoundCase{"-5", INT32_MAX, -5},                    // a stored negative bound survives
        BoundCase{"-99999999999", 0, INT32_MIN}));
// clang-format on

TEST(BoundTextTest, OpenBoundsShowEmptyAndReadBackOpen) {
    // Any minimum of 0 or below shows as empty, but a maximum shows as empty only at INT32_MAX. So
    // 0 and -5 as maxima stay visible and read back as typed.
    EXPECT_EQ(MinBoundText(0), "");
    EXPECT_EQ(MinBoundText(-3), "");
    EXPECT_EQ(MinBoundText(7), "7");
    EXPECT_EQ(MaxBoundText(INT32_MAX), "");
    EXPECT_EQ(MaxBoundText(0), "0");
    EXPECT_EQ(MaxBoundText(-5), "-5");

    // A max of 0 shows as "0" rather than empty, so it reads back as 0 and not as the open
    // INT32_MAX.
    FILTER filter;
    filter.tons_min = 10;
    filter.length_max = 0;
    FILTER stored;
    StoreFilterForm(FilterToForm(filter, false), false, stored);
    EXPECT_EQ(stored, filter);
}

TEST(StripWhiteSpaceTest, StripsTheSixWhiteSpaceCharactersAtBothEnds) {
    // Only the outer white space goes; the inner space and the non-ASCII letters stay as they are.
    EXPECT_EQ(StripWhiteSpace(" \t\n\v\f\rKraków Płn \r\n"), "Kraków Płn");
    EXPECT_EQ(StripWhiteSpace("   "), "");
    EXPECT_EQ(StripWhiteSpace(""), "");
    // Byte 0xA0 is outside the six ASCII white-space characters, so it is kept at both ends.
    EXPECT_EQ(StripWhiteSpace("\xA0x\xA0"), "\xA0x\xA0");  // no-break space is no white space
}

TEST(ChosenEntryTest, FirstEntryAndNoSelectionMeanNoCondition) {
    // Entry 0 is a placeholder. Choosing it, choosing nothing (-1) or an index past the end (3)
    // all give empty text, meaning no condition.
    const std::vector<std::string> entries = {"---", "Niemcy", "Polska"};
    EXPECT_EQ(ChosenEntry(entries, -1), "");
    EXPECT_EQ(ChosenEntry(entries, 0), "");
    EXPECT_EQ(ChosenEntry(entries, 2), "Polska");
    EXPECT_EQ(ChosenEntry(entries, 3), "");
}

class CheckFilterFormTest : public ::testing::Test {
protected:
    // Two stored filters supply the names that an edited filter may clash with.
    CheckFilterFormTest() {
        filters.resize(2);
        filters[0].name = "Mazowsze";
        filters[1].name = "Niemcy";
    }
    // Builds the form from the edited filter, then overrides the name and the kinds. The edited
    // filter is passed on so its own stored name is not reported as taken.
    FilterFormError Check(const std::string& name, const FILTER& edited, bool temporary = false,
                          bool vehicles = true, bool cargo = true) {
        FilterForm form = FilterToForm(edited, temporary);
        form.name = name;
        form.vehicles = vehicles;
        form.cargo = cargo;
        return CheckFilterForm(form, edited, filters, temporary);
    }
    std::vector<FILTER> filters;
};

TEST_F(CheckFilterFormTest, NameChecks) {
    const FILTER fresh;
    EXPECT_EQ(Check("Śląsk", fresh), FilterFormError::None);
    EXPECT_EQ(Check("  \t ", fresh), FilterFormError::EmptyName);
    EXPECT_EQ(Check("", fresh), FilterFormError::EmptyName);
    // Stripped to "mazowsze" and compared without letter case, this clashes with the stored
    // "Mazowsze".
    EXPECT_EQ(Check(" mazowsze ", fresh), FilterFormError::NameTaken);
    // A filter keeps its own name, in any letter case, but cannot take another's.
    EXPECT_EQ(Check("Mazowsze", filters[0]), FilterFormError::None);
    EXPECT_EQ(Check("MAZOWSZE", filters[0]), FilterFormError::None);
    EXPECT_EQ(Check("niemcy", filters[0]), FilterFormError::NameTaken);
}

TEST_F(CheckFilterFormTest, KindsAreCheckedAfterTheName) {
    const FILTER fresh;
    EXPECT_EQ(Check("Nowy", fresh, false, false, false), FilterFormError::NoKind);
    // With both the name and the kinds wrong, only EmptyName comes back, since the name is checked
    // first.
    EXPECT_EQ(Check("", fresh, false, false, false), FilterFormError::EmptyName);
    EXPECT_EQ(Check("Nowy", fresh, false, false, true), FilterFormError::None);
}

TEST_F(CheckFilterFormTest, TemporaryFilterHasNoNameCheck) {
    // A temporary filter may have an empty or taken name, but it still needs at least one kind.
    EXPECT_EQ(Check("", FILTER{}, true), FilterFormError::None);
    EXPECT_EQ(Check("Niemcy", FILTER{}, true), FilterFormError::None);
    EXPECT_EQ(Check("", FILTER{}, true, false, false), FilterFormError::NoKind);
}

TEST(FilterFormMessageTest, MessagesAreTheEditorsTexts) {
    // None has no message and gives empty text.
    EXPECT_EQ(FilterFormMessage(FilterFormError::EmptyName), "Proszę podać nazwę filtru.");
    EXPECT_EQ(FilterFormMessage(FilterFormError::NameTaken), "Filtr o tej nazwie już istnieje.");
    EXPECT_EQ(FilterFormMessage(FilterFormError::NoKind),
              "Filtr nie został przypisany ani do samochodu, ani do ładunku!");
    EXPECT_EQ(FilterFormMessage(FilterFormError::None), "");
}

// Empty bound texts take their open defaults: tons_min becomes 0 and capacity_max becomes
// INT32_MAX. cargo stays true because the form's default is kept.
TEST(StoreFilterFormTest, StoresStrippedTextsAndKeepsTheTemporaryName) {
    FilterForm form;
    form.name = "  Trasa A4 ";
    form.city_from = "  Kraków ";
    form.city_to = "\tBerlin\r\n";
    form.country_to = "Niemcy";
    form.tons_max = "24";
    form.vehicles = false;
    FILTER filter;
    filter.active = true;
    StoreFilterForm(form, false, filter);
    EXPECT_EQ(filter.name, "Trasa A4");
    EXPECT_EQ(filter.city_from, "Kraków");
    EXPECT_EQ(filter.city_to, "Berlin");
    EXPECT_EQ(filter.country_to, "Niemcy");
    EXPECT_EQ(filter.tons_min, 0);
    EXPECT_EQ(filter.tons_max, 24);
    EXPECT_EQ(filter.capacity_max, INT32_MAX);
    EXPECT_FALSE(filter.vehicles);
    EXPECT_TRUE(filter.cargo);
    EXPECT_TRUE(filter.active);  // not the editor's to change

    // Stored as temporary, the name is not written. FilterToForm with temporary set also shows an
    // empty name.
    FILTER temporary;
    StoreFilterForm(form, true, temporary);
    EXPECT_EQ(temporary.name, "");
    EXPECT_EQ(FilterToForm(filter, true).name, "");
}

}  // namespace
}  // namespace kgl
