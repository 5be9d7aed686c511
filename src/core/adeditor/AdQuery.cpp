/*
 * Builds the add.php request for an ad. It sends the credentials, the kind and the dates as wire
 * stamps, then every form text in kAdFormTexts order, and appends the id last.
 */
#include "core/adeditor/AdQuery.h"

#include <algorithm>

#include "core/adeditor/AdDates.h"
#include "core/service/QueryEscape.h"

namespace kgl {

std::string BuildAddQuery(const AdForm& form, std::string_view login, std::string_view password) {
    // The service keeps "|" where the dictionary's vehicle types have "+".
    std::string type = form.type;
    // Only the copy changes, so the form itself keeps the dictionary's "+".
    std::replace(type.begin(), type.end(), '+', '|');

    std::string query;
    AppendQueryValue(query, "login", login);
    AppendQueryValue(query, "password", password);
    AppendQueryValue(query, "pl", std::string_view(&form.pl, 1));
    AppendQueryValue(query, "date_from", WireStamp(form.date_from));
    AppendQueryValue(query, "date_to", WireStamp(form.date_to));
    for (const AdFormText& text : kAdFormTexts) {
        AppendQueryValue(query, text.key, text.member == &AdForm::type ? type : form.*text.member);
    }
    // The id is a plain decimal, so it is appended without escaping. It must stay last, after
    // every text.
    query += "&id=" + std::to_string(form.id);
    return "add.php?" + query;
}

}  // namespace kgl
