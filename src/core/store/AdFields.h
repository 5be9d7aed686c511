#pragma once

#include <cstddef>

#include "core/store/Adv.h"
#include "core/store/RecordFields.h"

namespace kgl {

// Every field of the ad record, in the record's own order, with its key and stored width.
inline constexpr RecordField kAdFields[] = {
    {"id", FieldKind::Number, offsetof(ADV, id), sizeof(ADV::id)},
    {"read", FieldKind::Number, offsetof(ADV, read), sizeof(ADV::read)},
    {"pl", FieldKind::Letter, offsetof(ADV, pl), sizeof(ADV::pl)},
    {"date_from", FieldKind::Text, offsetof(ADV, date_from), sizeof(ADV::date_from)},
    {"date_to", FieldKind::Text, offsetof(ADV, date_to), sizeof(ADV::date_to)},
    {"country_from", FieldKind::Text, offsetof(ADV, country_from), sizeof(ADV::country_from)},
    {"country_to", FieldKind::Text, offsetof(ADV, country_to), sizeof(ADV::country_to)},
    {"city_from", FieldKind::Text, offsetof(ADV, city_from), sizeof(ADV::city_from)},
    {"city_to", FieldKind::Text, offsetof(ADV, city_to), sizeof(ADV::city_to)},
    {"type", FieldKind::Text, offsetof(ADV, type), sizeof(ADV::type)},
    {"length", FieldKind::Number, offsetof(ADV, length), sizeof(ADV::length)},
    {"capacity", FieldKind::Number, offsetof(ADV, capacity), sizeof(ADV::capacity)},
    {"tons", FieldKind::Number, offsetof(ADV, tons), sizeof(ADV::tons)},
    {"body", FieldKind::Text, offsetof(ADV, body), sizeof(ADV::body)},
    {"adr", FieldKind::Text, offsetof(ADV, adr), sizeof(ADV::adr)},
    {"ocp", FieldKind::Text, offsetof(ADV, ocp), sizeof(ADV::ocp)},
    {"date_add", FieldKind::Text, offsetof(ADV, date_add), sizeof(ADV::date_add)},
    {"date_download", FieldKind::Text, offsetof(ADV, date_download), sizeof(ADV::date_download)},
    {"prize", FieldKind::Text, offsetof(ADV, prize), sizeof(ADV::prize)},
    {"num_of_z", FieldKind::Number, offsetof(ADV, num_of_z), sizeof(ADV::num_of_z)},
    {"num_of_r", FieldKind::Number, offsetof(ADV, num_of_r), sizeof(ADV::num_of_r)},
    {"card_id", FieldKind::Number, offsetof(ADV, card_id), sizeof(ADV::card_id)},
    {"login", FieldKind::Text, offsetof(ADV, login), sizeof(ADV::login)},
    {"comment", FieldKind::Text, offsetof(ADV, comment), sizeof(ADV::comment)},
    {"state_from", FieldKind::Text, offsetof(ADV, state_from), sizeof(ADV::state_from)},
    {"state_to", FieldKind::Text, offsetof(ADV, state_to), sizeof(ADV::state_to)},
    {"author_name", FieldKind::Text, offsetof(ADV, author_name), sizeof(ADV::author_name)},
    {"author_street", FieldKind::Text, offsetof(ADV, author_street), sizeof(ADV::author_street)},
    {"author_fax", FieldKind::Text, offsetof(ADV, author_fax), sizeof(ADV::author_fax)},
    {"author_mobile", FieldKind::Text, offsetof(ADV, author_mobile), sizeof(ADV::author_mobile)},
};
static_assert(DescribesWholeRecord(kAdFields, sizeof(ADV)) && KeysUnique(kAdFields));

// The order in which the record rule tries the names, as it always has: the table's with these
// four first. No name occurs inside an earlier one ("id" before "card_id").
inline constexpr auto kAdMatchOrder =
    Moved(AllOf(kAdFields), FieldKeys<4>{"id", "card_id", "pl", "read"}, true);

// The lines of one ad in advs.kgl: the card's number and whether it was read come last.
inline constexpr auto kAdFileOrder =
    Moved(AllOf(kAdFields), FieldKeys<2>{"card_id", "read"}, false);
static_assert(EachNameReachable(kAdMatchOrder) && NamesEachFieldOnce(kAdMatchOrder, kAdFields));
static_assert(NamesEachFieldOnce(kAdFileOrder, kAdFields));

// The lines of one ad as the service sends it: the stored order without "read", which only the
// user's opening of an ad sets.
inline constexpr auto kAdDownloadOrder = Without(kAdFileOrder, "read");

}  // namespace kgl
