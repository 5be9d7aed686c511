/*
 * Moves a filter between its stored record and the editor's text form, and checks the form.
 * FilterToForm and StoreFilterForm walk kFilterFields. Texts copy across, with typed ones stripped
 * on store. Bounds become text with their open values shown empty, and they parse back with that
 * open value for empty text. The form-less active flag is left alone. CheckFilterForm rejects an
 * empty or taken name and a form allowing neither kind, and FilterFormMessage gives each
 * rejection's text.
 */
#include "core/filters/FilterForm.h"

#include <algorithm>
#include <limits>

#include "core/filters/FilterFields.h"
#include "core/filters/FilterList.h"
#include "core/store/AsciiCase.h"

namespace kgl {

namespace {

constexpr int32_t kOpenMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();

}  // namespace

FilterForm FilterToForm(const FILTER& filter, bool temporary) {
    FilterForm form;
    for (const FilterField& field : kFilterFields) {
        switch (field.kind) {
            case FilterFieldKind::ChosenText:
            case FilterFieldKind::TypedText:
                form.*field.formText = filter.*field.text;
                break;
            case FilterFieldKind::Minimum:
                form.*field.formText = MinBoundText(filter.*field.bound);
                break;
            case FilterFieldKind::Maximum:
                form.*field.formText = MaxBoundText(filter.*field.bound);
                break;
            case FilterFieldKind::Flag:
                if (field.formFlag != nullptr)
                    form.*field.formFlag = filter.*field.flag;
                break;
        }
    }
    // A temporary filter is shown without a name; StoreFilterForm likewise leaves its name
    // unchanged.
    if (temporary)
        form.name.clear();
    return form;
}

FilterFormError CheckFilterForm(const FilterForm& form, const FILTER& edited,
                                const std::vector<FILTER>& filters, bool temporary) {
    if (!temporary) {
        const std::string name = StripWhiteSpace(form.name);
        if (name.empty())
            return FilterFormError::EmptyName;
        // A name equal to the edited filter's own, ignoring ASCII case, is no clash, so a filter
        // can keep its name or change only its case.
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
    for (const FilterField& field : kFilterFields) {
        // The temporary filter keeps its empty name.
        if (temporary && field.text == &FILTER::name)
            continue;
        switch (field.kind) {
            case FilterFieldKind::ChosenText:
                filter.*field.text = form.*field.formText;
                break;
            case FilterFieldKind::TypedText:
                filter.*field.text = StripWhiteSpace(form.*field.formText);
                break;
            case FilterFieldKind::Minimum:
                // Empty text stores 0 for a minimum and INT32_MAX for a maximum, the values that
                // put no condition.
                filter.*field.bound = ParseBound(form.*field.formText, 0);
                break;
            case FilterFieldKind::Maximum:
                filter.*field.bound = ParseBound(form.*field.formText, kOpenMax);
                break;
            case FilterFieldKind::Flag:
                if (field.formFlag != nullptr)
                    filter.*field.flag = form.*field.formFlag;
                break;
        }
    }
}

std::string ChosenEntry(std::span<const std::string> entries, int index) {
    // Index 0 and any index past the end give the empty text, so the list's first entry never
    // becomes a stored value.
    if (index < 1 || static_cast<std::size_t>(index) >= entries.size())
        return {};
    return entries[static_cast<std::size_t>(index)];
}

bool CountryHasStates(std::string_view country) {
    return country == "Polska";
}

std::string MinBoundText(int32_t value) {
    // A minimum of 0 or less shows empty, so a negative minimum is stored back as 0 after editing.
    return value > 0 ? std::to_string(value) : std::string();
}

std::string MaxBoundText(int32_t value) {
    return value == kOpenMax ? std::string() : std::to_string(value);
}

// Reads an optional '-' and then digits up to the first non-digit. "-12ab" gives -12; "abc" and
// "-" give 0; "99999999999" is capped at 2^32 and clamped to INT32_MAX.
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
    // All-white-space text gives the empty string; otherwise the span from the first to the last
    // non-space character is kept.
    constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(kWhiteSpace);
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace kgl
