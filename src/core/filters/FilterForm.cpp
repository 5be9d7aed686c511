#include "filters/FilterForm.h"

#include <algorithm>
#include <limits>

#include "filters/FilterList.h"
#include "store/AsciiCase.h"

namespace kgl {

namespace {

constexpr int32_t kOpenMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();

}  // namespace

FilterForm FilterToForm(const FILTER& filter, bool temporary) {
    FilterForm form;
    form.name = temporary ? std::string() : filter.name;
    form.country_from = filter.country_from;
    form.country_to = filter.country_to;
    form.state_from = filter.state_from;
    form.state_to = filter.state_to;
    form.city_from = filter.city_from;
    form.city_to = filter.city_to;
    form.capacity_min = MinBoundText(filter.capacity_min);
    form.capacity_max = MaxBoundText(filter.capacity_max);
    form.tons_min = MinBoundText(filter.tons_min);
    form.tons_max = MaxBoundText(filter.tons_max);
    form.length_min = MinBoundText(filter.length_min);
    form.length_max = MaxBoundText(filter.length_max);
    form.vehicles = filter.vehicles;
    form.cargo = filter.cargo;
    form.type = filter.type;
    form.body = filter.body;
    form.adr = filter.adr;
    return form;
}

FilterFormError CheckFilterForm(const FilterForm& form, const FILTER& edited,
                                const std::vector<FILTER>& filters, bool temporary) {
    if (!temporary) {
        const std::string name = StripWhiteSpace(form.name);
        if (name.empty())
            return FilterFormError::EmptyName;
        if (!EqualIgnoringAsciiCase(name, edited.name) && FindFilterByName(filters, name) >= 0) {
            return FilterFormError::NameTaken;
        }
    }
    if (!form.vehicles && !form.cargo)
        return FilterFormError::NoKind;
    return FilterFormError::None;
}

std::string FilterFormMessage(FilterFormError error) {
    switch (error) {
        case FilterFormError::EmptyName:
            return "Proszę podać nazwę filtru.";
        case FilterFormError::NameTaken:
            return "Filtr o tej nazwie już istnieje.";
        case FilterFormError::NoKind:
            return "Filtr nie został przypisany ani do samochodu, ani do ładunku!";
        case FilterFormError::None:
            break;
    }
    return {};
}

void StoreFilterForm(const FilterForm& form, bool temporary, FILTER& filter) {
    if (!temporary)
        filter.name = StripWhiteSpace(form.name);
    filter.country_from = form.country_from;
    filter.country_to = form.country_to;
    filter.state_from = form.state_from;
    filter.state_to = form.state_to;
    filter.city_from = StripWhiteSpace(form.city_from);
    filter.city_to = StripWhiteSpace(form.city_to);
    filter.capacity_min = ParseBound(form.capacity_min, 0);
    filter.capacity_max = ParseBound(form.capacity_max, kOpenMax);
    filter.tons_min = ParseBound(form.tons_min, 0);
    filter.tons_max = ParseBound(form.tons_max, kOpenMax);
    filter.length_min = ParseBound(form.length_min, 0);
    filter.length_max = ParseBound(form.length_max, kOpenMax);
    filter.vehicles = form.vehicles;
    filter.cargo = form.cargo;
    filter.type = form.type;
    filter.body = form.body;
    filter.adr = form.adr;
}

std::string ChosenEntry(std::span<const std::string> entries, int index) {
    if (index < 1 || static_cast<std::size_t>(index) >= entries.size())
        return {};
    return entries[static_cast<std::size_t>(index)];
}

std::string MinBoundText(int32_t value) {
    return value > 0 ? std::to_string(value) : std::string();
}

std::string MaxBoundText(int32_t value) {
    return value == kOpenMax ? std::string() : std::to_string(value);
}

int32_t ParseBound(std::string_view text, int32_t open) {
    if (text.empty())
        return open;
    const bool negative = text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    // Capped well above the 32-bit range, so any number of digits clamps without overflow.
    int64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        magnitude = std::min<int64_t>(magnitude * 10 + (c - '0'), int64_t{1} << 32);
    }
    return static_cast<int32_t>(
        std::clamp<int64_t>(negative ? -magnitude : magnitude, kLowest, kOpenMax));
}

std::string StripWhiteSpace(std::string_view text) {
    constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(kWhiteSpace);
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace kgl
