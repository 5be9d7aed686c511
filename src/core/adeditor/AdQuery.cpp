#include "adeditor/AdQuery.h"

#include <algorithm>

#include "adeditor/AdDates.h"
#include "service/QueryEscape.h"

namespace kgl {

std::string BuildAddQuery(const AdForm& form, std::string_view login, std::string_view password) {
    // The service keeps "|" where the dictionary's vehicle types have "+".
    std::string type = form.type;
    std::replace(type.begin(), type.end(), '+', '|');

    std::string query;
    AppendQueryValue(query, "login", login);
    AppendQueryValue(query, "password", password);
    AppendQueryValue(query, "pl", std::string_view(&form.pl, 1));
    AppendQueryValue(query, "date_from", WireStamp(form.date_from));
    AppendQueryValue(query, "date_to", WireStamp(form.date_to));
    AppendQueryValue(query, "country_from", form.country_from);
    AppendQueryValue(query, "country_to", form.country_to);
    AppendQueryValue(query, "city_from", form.city_from);
    AppendQueryValue(query, "city_to", form.city_to);
    AppendQueryValue(query, "type", type);
    AppendQueryValue(query, "length", form.length);
    AppendQueryValue(query, "capacity", form.capacity);
    AppendQueryValue(query, "tons", form.tons);
    AppendQueryValue(query, "body", form.body);
    AppendQueryValue(query, "adr", form.adr);
    AppendQueryValue(query, "prize", form.prize);
    AppendQueryValue(query, "comment", form.comment);
    AppendQueryValue(query, "state_from", form.state_from);
    AppendQueryValue(query, "state_to", form.state_to);
    query += "&id=" + std::to_string(form.id);
    return "add.php?" + query;
}

}  // namespace kgl
