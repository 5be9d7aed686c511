#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/filters/Filter.h"
#include "core/filters/FilterForm.h"
#include "core/store/FieldTableChecks.h"

namespace kgl {

enum class FilterFieldKind : uint8_t {
    ChosenText,  // a text the editor offers in a drop-down list
    TypedText,   // a text the user types; the editor strips white space at either end
    Minimum,     // a lower bound: 0 or less puts no condition
    Maximum,     // an upper bound: INT32_MAX puts no condition
    Flag,
};

// One field of the filter record: its key, its member, and the editor's form field that shows
// it (none for `active`, which the manager sets).
struct FilterField {
    const char* key;
    FilterFieldKind kind;
    std::string FILTER::*text = nullptr;
    int32_t FILTER::*bound = nullptr;
    bool FILTER::*flag = nullptr;
    std::string FilterForm::*formText = nullptr;
    bool FilterForm::*formFlag = nullptr;
};

constexpr FilterField TextField(const char* key, FilterFieldKind kind, std::string FILTER::*text,
                                std::string FilterForm::*formText) {
    return {.key = key, .kind = kind, .text = text, .formText = formText};
}
constexpr FilterField BoundField(const char* key, FilterFieldKind kind, int32_t FILTER::*bound,
                                 std::string FilterForm::*formText) {
    return {.key = key, .kind = kind, .bound = bound, .formText = formText};
}
constexpr FilterField FlagField(const char* key, bool FILTER::*flag, bool FilterForm::*formFlag) {
    return {.key = key, .kind = FilterFieldKind::Flag, .flag = flag, .formFlag = formFlag};
}

// Every field of the filter record, in its order, which is also the order of filters.dat.
inline constexpr auto kFilterFields = std::to_array<FilterField>({
    TextField("name", FilterFieldKind::TypedText, &FILTER::name, &FilterForm::name),
    TextField("country_from", FilterFieldKind::ChosenText, &FILTER::country_from,
              &FilterForm::country_from),
    TextField("country_to", FilterFieldKind::ChosenText, &FILTER::country_to,
              &FilterForm::country_to),
    TextField("state_from", FilterFieldKind::ChosenText, &FILTER::state_from,
              &FilterForm::state_from),
    TextField("state_to", FilterFieldKind::ChosenText, &FILTER::state_to, &FilterForm::state_to),
    TextField("city_from", FilterFieldKind::TypedText, &FILTER::city_from, &FilterForm::city_from),
    TextField("city_to", FilterFieldKind::TypedText, &FILTER::city_to, &FilterForm::city_to),
    BoundField("capacity_min", FilterFieldKind::Minimum, &FILTER::capacity_min,
               &FilterForm::capacity_min),
    BoundField("capacity_max", FilterFieldKind::Maximum, &FILTER::capacity_max,
               &FilterForm::capacity_max),
    BoundField("tons_min", FilterFieldKind::Minimum, &FILTER::tons_min, &FilterForm::tons_min),
    BoundField("tons_max", FilterFieldKind::Maximum, &FILTER::tons_max, &FilterForm::tons_max),
    BoundField("length_min", FilterFieldKind::Minimum, &FILTER::length_min,
               &FilterForm::length_min),
    BoundField("length_max", FilterFieldKind::Maximum, &FILTER::length_max,
               &FilterForm::length_max),
    FlagField("vehicles", &FILTER::vehicles, &FilterForm::vehicles),
    FlagField("cargo", &FILTER::cargo, &FilterForm::cargo),
    TextField("type", FilterFieldKind::ChosenText, &FILTER::type, &FilterForm::type),
    TextField("body", FilterFieldKind::ChosenText, &FILTER::body, &FilterForm::body),
    TextField("adr", FilterFieldKind::ChosenText, &FILTER::adr, &FilterForm::adr),
    FlagField("active", &FILTER::active, nullptr),
});

// The row of `key`; a key the table lacks does not compile.
consteval const FilterField& FilterFieldNamed(std::string_view key) {
    for (const FilterField& field : kFilterFields) {
        if (key == field.key)
            return field;
    }
    throw "the filter's table has no field of that key";
}

namespace detail {

// Whether each row names the members its kind asks for and no member is named by two rows.
consteval bool FilterMembersOnce() {
    std::size_t i = 0;
    for (const FilterField& field : kFilterFields) {
        const bool isFlag = field.kind == FilterFieldKind::Flag;
        const bool isBound =
            field.kind == FilterFieldKind::Minimum || field.kind == FilterFieldKind::Maximum;
        const bool isText = !isFlag && !isBound;
        if ((field.text != nullptr) != isText || (field.bound != nullptr) != isBound ||
            (field.flag != nullptr) != isFlag || (field.formText != nullptr && isFlag) ||
            (field.formFlag != nullptr && !isFlag))
            return false;
        std::size_t j = 0;
        for (const FilterField& other : kFilterFields) {
            if (j++ >= i)
                break;
            if ((isText && field.text == other.text) || (isBound && field.bound == other.bound) ||
                (isFlag && field.flag == other.flag) ||
                (field.formText != nullptr && field.formText == other.formText) ||
                (field.formFlag != nullptr && field.formFlag == other.formFlag))
                return false;
        }
        ++i;
    }
    return true;
}

// How many rows the filter editor shows.
consteval std::size_t FilterFormFieldCount() {
    std::size_t count = 0;
    for (const FilterField& field : kFilterFields)
        count += field.formText != nullptr || field.formFlag != nullptr ? 1 : 0;
    return count;
}

}  // namespace detail

static_assert(KeysUnique(kFilterFields) && detail::FilterMembersOnce());
static_assert(kFilterFields.size() == MemberCount<FILTER>(), "every member of FILTER has its row");
static_assert(detail::FilterFormFieldCount() == MemberCount<FilterForm>(),
              "every field of the filter form has its row");

}  // namespace kgl
