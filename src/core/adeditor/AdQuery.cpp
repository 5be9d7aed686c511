#include "adeditor/AdQuery.h"

#include <algorithm>

#include "adeditor/AdDates.h"
#include "service/QueryEscape.h"

namespace kgl {

namespace {

void Append(std::string& query, std::string_view key, std::string_view value) {
    if (!query.empty())
        query += '&';
    query += key;
    query += '=';
    query += EscapeQueryValue(value);
}

}  // namespace

std::string BuildAddQuery(const AdForm& form, std::string_view login, std::string_view password) {
    // The service keeps "|" where the dictionary's vehicle types have "+".
    std::string type = form.type;
    std::replace(type.begin(), type.end(), '+', '|');

    std::string query;
    Append(query, "login", login);
    Append(query, "password", password);
    Append(query, "pl", std::string_view(&form.pl, 1));
    Append(query, "date_from", WireStamp(form.date_from));
    Append(query, "date_to", WireStamp(form.date_to));
    Append(query, "country_from", form.country_from);
    Append(query, "country_to", form.country_to);
    Append(query, "city_from", form.city_from);
    Append(query, "city_to", form.city_to);
    Append(query, "type", type);
    Append(query, "length", form.length);
    Append(query, "capacity", form.capacity);
    Append(query, "tons", form.tons);
    Append(query, "body", form.body);
    Append(query, "adr", form.adr);
    Append(query, "prize", form.prize);
    Append(query, "comment", form.comment);
    Append(query, "state_from", form.state_from);
    Append(query, "state_to", form.state_to);
    query += "&id=" + std::to_string(form.id);
    return "add.php?" + query;
}

}  // namespace kgl
