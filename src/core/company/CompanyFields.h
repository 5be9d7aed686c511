#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "core/company/CompanyProfile.h"

namespace kgl {

// One field of the company profile: its key in "company.php" and "edit.company.php". Every
// field is a text of any length.
struct CompanyField {
    const char* key;
    std::string CompanyProfile::*member;
};

// The profile's fields in the order the reply's names are tested and the query sends them.
inline constexpr std::array<CompanyField, 14> kCompanyFields{{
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
}};
static_assert(sizeof(CompanyProfile) == kCompanyFields.size() * sizeof(std::string),
              "every field of the profile is in the table");

}  // namespace kgl
