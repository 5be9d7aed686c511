/*
 * Tests CheckAdForm, which checks an ad form at a given moment and returns its problems, each one
 * a field and a text. It also tests AdProblemsText, which joins those texts. Each case starts from
 * Complete() and one lambda changes it. The case then compares both the fields and the texts in
 * order, so the order in which problems are reported is part of what is tested.
 */
#include "core/adeditor/AdCheck.h"

#include <gtest/gtest.h>

#include "support/LocalTime.h"

namespace kgl {
namespace {

using test::Local;

// Sent at 2026-12-16 12:30; the dialog was opened at 12:00.
const std::time_t kNow = Local(2026, 12, 16, 12, 30);
// kOpened is half an hour before kNow. A start at kOpened is thus already past when checked, and
// it must not be refused for that.
const std::time_t kOpened = Local(2026, 12, 16, 12);

// A form that passes with no problems. The city is given in Windows-1250 bytes, as the form holds
// it.
AdForm Complete() {
    AdForm form;
    form.pl = 'L';
    form.date_from = kOpened;
    form.date_to = Local(2026, 12, 20);
    form.country_from = "Polska";
    form.country_to = "Niemcy";
    form.city_from = "\xa3\xf3\x64\x9f";  // Łódź
    form.city_to = "Berlin";
    return form;
}

std::vector<AdField> FieldsOf(const std::vector<AdProblem>& problems) {
    std::vector<AdField> fields;
    for (const AdProblem& problem : problems)
        fields.push_back(problem.field);
    return fields;
}

TEST(AdCheck, NamesEachMissingOrImpossibleField) {
    struct Case {
        const char* name;
        void (*change)(AdForm&);
        std::vector<AdField> fields;
        std::vector<std::string> texts;
    };
    // Worked limit: from the start, 2026-12-16 12:00, to 2028-12-18 12:00 is 365 + 366 + 2 = 733
    // days, which is refused. One day less, 732 days, passes. "End before start and past" gives
    // two DateTo problems, with before-start listed first.
    const Case cases[] = {
        {"complete", [](AdForm&) {}, {}, {}},
        {"untouched dates: valid until today", [](AdForm& f) { f.date_to = kOpened; }, {}, {}},
        {"end picked as today: its last second",
         [](AdForm& f) { f.date_to = Local(2026, 12, 16, 23, 59, 59); },
         {},
         {}},
        {"end a second before the start",
         [](AdForm& f) { f.date_to = Local(2026, 12, 16, 11, 59, 59); },
         {AdField::DateTo},
         {kEndBeforeStartText}},
        {"end yesterday",
         [](AdForm& f) {
             // The start is moved back so that only the past-end check can fire.
             f.date_from = Local(2026, 12, 1);
             f.date_to = Local(2026, 12, 15, 23, 59);
         },
         {AdField::DateTo},
         {kEndInPastText}},
        {"end before start and past",
         [](AdForm& f) { f.date_to = Local(2026, 12, 15); },
         {AdField::DateTo, AdField::DateTo},
         {kEndBeforeStartText, kEndInPastText}},
        {"733 days",
         [](AdForm& f) { f.date_to = Local(2028, 12, 18, 12); },
         {AdField::DateTo},
         {kTooLongValidityText}},
        {"732 days", [](AdForm& f) { f.date_to = Local(2028, 12, 17, 12); }, {}, {}},
        {"older start in edit mode", [](AdForm& f) { f.date_from = Local(2026, 1, 1); }, {}, {}},
        {"only tons typed",
         [](AdForm& f) {
             // Tons alone do not make a form: both cities are still reported missing.
             f.city_from.clear();
             f.city_to.clear();
             f.tons = "7";
         },
         {AdField::CityFrom, AdField::CityTo},
         {kNoCityFromText, kNoCityToText}},
        {"blank cities",
         [](AdForm& f) {
             // Blank characters, including the Windows-1250 non-breaking space, count as an empty
             // city.
             f.city_from = " \t";
             f.city_to = "\xa0\r\n";
         },
         {AdField::CityFrom, AdField::CityTo},
         {kNoCityFromText, kNoCityToText}},
        {"no countries (no dictionary)",
         [](AdForm& f) {
             f.country_from.clear();
             f.country_to.clear();
         },
         {AdField::CountryFrom, AdField::CountryTo},
         {kNoCountryFromText, kNoCountryToText}},
        {"vehicle offered in any direction",
         [](AdForm& f) {
             // For a vehicle ('P') a blank destination city is accepted, but the destination
             // country is still required.
             f.pl = 'P';
             f.city_to = " ";
         },
         {},
         {}},
        {"vehicle without a destination country",
         [](AdForm& f) {
             f.pl = 'P';
             f.city_to.clear();
             f.country_to.clear();
         },
         {AdField::CountryTo},
         {kNoCountryToText}},
        {"measures with a decimal comma, a sign, a unit",
         [](AdForm& f) {
             f.tons = "24,5";
             f.length = "13.6";
             f.capacity = "-90";
         },
         {AdField::Tons, AdField::Length, AdField::Capacity},
         {kTonsNotWholeText, kLengthNotWholeText, kCapacityNotWholeText}},
        {"measures beyond the record's number",
         [](AdForm& f) {
             // 2147483648 is one past 2147483647, which is accepted. Leading zeros are accepted as
             // well.
             f.tons = "2147483648";
             f.length = "2147483647";
             f.capacity = "00000000000090";
         },
         {AdField::Tons},
         {kTonsNotWholeText}},
        {"measures whole or empty",
         [](AdForm& f) {
             f.tons = "24";
             f.length = "";
             f.capacity = "0";
         },
         {},
         {}},
        {"nothing at all",
         [](AdForm& f) {
             // A default form's end date counts as in the past, so DateTo comes first among the
             // five problems.
             f = AdForm{};
             f.pl = 'L';
         },
         {AdField::DateTo, AdField::CountryFrom, AdField::CountryTo, AdField::CityFrom,
          AdField::CityTo},
         {kEndInPastText, kNoCountryFromText, kNoCountryToText, kNoCityFromText, kNoCityToText}},
    };
    for (const Case& c : cases) {
        AdForm form = Complete();
        c.change(form);
        const std::vector<AdProblem> problems = CheckAdForm(form, kNow);
        EXPECT_EQ(FieldsOf(problems), c.fields) << c.name;
        std::vector<std::string> texts;
        for (const AdProblem& problem : problems)
            texts.push_back(problem.text);
        EXPECT_EQ(texts, c.texts) << c.name;
    }
}

TEST(AdCheck, TextPutsOneProblemALine) {
    // Problems are joined with CR LF and no trailing break. No problems give an empty string.
    EXPECT_EQ(AdProblemsText({}), "");
    EXPECT_EQ(AdProblemsText({{AdField::CityTo, kNoCityToText}}), kNoCityToText);
    EXPECT_EQ(AdProblemsText({{AdField::CityFrom, "a"}, {AdField::CityTo, "b"}}), "a\r\nb");
}

}  // namespace
}  // namespace kgl
