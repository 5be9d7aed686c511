/*
 * Checks an ad form before it is sent and joins the problems into one message. CheckAdForm
 * collects every problem rather than stopping at the first, each tied to its field, and
 * AdProblemsText puts their sentences on separate lines.
 */
#include "core/adeditor/AdCheck.h"

#include <string_view>

#include "core/adeditor/AdDates.h"
#include "core/store/BlankText.h"

namespace kgl {

namespace {

// The largest number the service's record holds.
constexpr std::string_view kLargestMeasure = "2147483647";

// An empty text passes. Otherwise only digits are allowed; the leading zeros are dropped and the
// rest is compared with the largest value, first by length and then, at equal length, as text,
// which orders digit strings numerically. "0024" passes, and "2147483648" fails.
bool IsWholeMeasure(std::string_view text) {
    if (text.empty())
        return true;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    // Stops at one character, so "000" becomes "0" rather than empty.
    while (text.size() > 1 && text.front() == '0')
        text.remove_prefix(1);
    return text.size() < kLargestMeasure.size() ||
           (text.size() == kLargestMeasure.size() && text <= kLargestMeasure);
}

}  // namespace

std::vector<AdProblem> CheckAdForm(const AdForm& form, std::time_t now) {
    std::vector<AdProblem> problems;
    // The two validity problems exclude each other, and both point at DateTo.
    switch (CheckValidity(form.date_from, form.date_to)) {
        case ValidityCheck::EndBeforeStart:
            problems.push_back({AdField::DateTo, kEndBeforeStartText});
            break;
        case ValidityCheck::TooLong:
            problems.push_back({AdField::DateTo, kTooLongValidityText});
            break;
        case ValidityCheck::Ok:
            break;
    }
    // "%Y-%m-%d" compares as the days do.
    if (DayText(form.date_to) < DayText(now))
        problems.push_back({AdField::DateTo, kEndInPastText});
    if (IsBlank(form.country_from))
        problems.push_back({AdField::CountryFrom, kNoCountryFromText});
    if (IsBlank(form.country_to))
        problems.push_back({AdField::CountryTo, kNoCountryToText});
    if (IsBlank(form.city_from))
        problems.push_back({AdField::CityFrom, kNoCityFromText});
    // The "to" city is required unless pl is 'P'.
    if (form.pl != 'P' && IsBlank(form.city_to))
        problems.push_back({AdField::CityTo, kNoCityToText});
    if (!IsWholeMeasure(form.tons))
        problems.push_back({AdField::Tons, kTonsNotWholeText});
    if (!IsWholeMeasure(form.length))
        problems.push_back({AdField::Length, kLengthNotWholeText});
    if (!IsWholeMeasure(form.capacity))
        problems.push_back({AdField::Capacity, kCapacityNotWholeText});
    return problems;
}

std::string AdProblemsText(const std::vector<AdProblem>& problems) {
    std::string text;
    for (const AdProblem& problem : problems) {
        // CR LF goes only between sentences, none after the last; no problems give an empty text.
        if (!text.empty())
            text += "\r\n";
        text += problem.text;
    }
    return text;
}

}  // namespace kgl
