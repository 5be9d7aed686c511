#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/filters/Filter.h"

namespace kgl {

// The filter editor's fields as the user sees them (Windows-1250 bytes): number bounds as the
// digits of their edits, empty for an open bound; drop-down choices as the chosen entry's text,
// empty for no condition.
struct FilterForm {
    std::string name;
    std::string country_from;
    std::string country_to;
    std::string state_from;
    std::string state_to;
    std::string city_from;
    std::string city_to;
    std::string capacity_min;
    std::string capacity_max;
    std::string tons_min;
    std::string tons_max;
    std::string length_min;
    std::string length_max;
    bool vehicles = true;
    bool cargo = true;
    std::string type;
    std::string body;
    std::string adr;
};

enum class FilterFormError { None, EmptyName, NameTaken, NoKind };

// What the editor shows for a record; the temporary filter shows no name.
FilterForm FilterToForm(const FILTER& filter, bool temporary);

// Why "Ok" must keep the editor open, if it must. `edited` is the record as it stands, so a
// filter may keep its own name in any letter case.
FilterFormError CheckFilterForm(const FilterForm& form, const FILTER& edited,
                                const std::vector<FILTER>& filters, bool temporary);

// The message shown for an error (UTF-8); empty for None.
std::string FilterFormMessage(FilterFormError error);

// Writes a checked form into the record; the temporary filter's name is left alone.
void StoreFilterForm(const FilterForm& form, bool temporary, FILTER& filter);

// The condition a drop-down list's selection stands for: its first entry ("---", or the states'
// empty entry) and no selection (-1) mean none.
std::string ChosenEntry(std::span<const std::string> entries, int index);

// The voivodeships are Poland's: a route end in another country, or in any, has none to choose.
bool CountryHasStates(std::string_view country);

// A bound's edit text: empty for an open bound (a minimum of 0 or less, a maximum of INT32_MAX).
std::string MinBoundText(int32_t value);
std::string MaxBoundText(int32_t value);

// A bound from its edit text: `open` when empty, else the value of the leading digits (with an
// optional minus sign, so a stored negative bound survives), clamped to 32 bits.
int32_t ParseBound(std::string_view text, int32_t open);

// Without space, tab, line feed, vertical tab, form feed and carriage return at either end.
std::string StripWhiteSpace(std::string_view text);

}  // namespace kgl
