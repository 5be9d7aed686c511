#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/company/CompanyProfile.h"
#include "core/store/FieldTableChecks.h"

namespace kgl {

// One field of the company profile: its key in "company.php" and "edit.company.php". Every
// field is a text of any length.
struct CompanyField {
    const char* key;
    std::string CompanyProfile::*member;
};

// The profile's fields in the order the reply's names are tested and the query sends them.
inline constexpr auto kCompanyFields = std::to_array<CompanyField>({
    {"fullname", &CompanyProfile::fullname},
    {"shortname", &CompanyProfile::shortname},
    {"contact", &CompanyProfile::contact},
    {"phone", &CompanyProfile::phone},
    {"country", &CompanyProfile::country},
    {"state", &CompanyProfile::state},
    {"mobile", &CompanyProfile::mobile},
    {"zipcode", &CompanyProfile::zipcode},
    {"fax", &CompanyProfile::fax},
    {"city", &CompanyProfile::city},
    {"email", &CompanyProfile::email},
    {"street", &CompanyProfile::street},
    {"www", &CompanyProfile::www},
    {"nip", &CompanyProfile::nip},
});

// The row of `key`; a key the table lacks does not compile.
consteval const CompanyField& CompanyFieldNamed(std::string_view key) {
    for (const CompanyField& field : kCompanyFields) {
        if (key == field.key)
            return field;
    }
    throw "the profile's table has no field of that key";
}

namespace detail {

consteval bool CompanyMembersOnce() {
    for (std::size_t i = 0; i < kCompanyFields.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (kCompanyFields[i].member == kCompanyFields[j].member)
                return false;
        }
    }
    return true;
}

}  // namespace detail

static_assert(KeysUnique(kCompanyFields) && detail::CompanyMembersOnce());
static_assert(kCompanyFields.size() == MemberCount<CompanyProfile>(),
              "every member of the profile has its row");

}  // namespace kgl
