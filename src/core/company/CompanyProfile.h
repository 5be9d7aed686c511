#pragma once

#include <string>

namespace kgl {

// A company profile as the service holds it: Windows-1250 texts, one per key of "company.php"
// and "edit.company.php". `country` and `state` are the texts of the lists' entries.
struct CompanyProfile {
    std::string fullname;
    std::string shortname;
    std::string contact;
    std::string phone;
    std::string country;
    std::string state;
    std::string mobile;
    std::string zipcode;
    std::string fax;
    std::string city;
    std::string email;
    std::string street;
    std::string www;
    std::string nip;
};

}  // namespace kgl
