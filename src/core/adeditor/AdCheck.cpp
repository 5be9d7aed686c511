#include "core/adeditor/AdCheck.h"

#include "core/adeditor/AdDates.h"
#include "core/store/BlankText.h"

namespace kgl {

std::vector<AdProblem> CheckAdForm(const AdForm& form, std::time_t now) {
    std::vector<AdProblem> problems;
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
    if (IsBlank(form.city_to))
        problems.push_back({AdField::CityTo, kNoCityToText});
    return problems;
}

std::string AdProblemsText(const std::vector<AdProblem>& problems) {
    std::string text;
    for (const AdProblem& problem : problems) {
        if (!text.empty())
            text += "\r\n";
        text += problem.text;
    }
    return text;
}

}  // namespace kgl
