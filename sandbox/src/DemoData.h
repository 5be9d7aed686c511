#pragma once

#include <span>

namespace kgl::sandbox {

// Texts of the demo data, in UTF-8 (converted to Windows-1250 where they are used).
struct Town {
    const char* name;
    const char* region;  // województwo, or the country for a town abroad
};

struct DemoCompany {
    const char* login;
    const char* fullname;
    const char* shortname;
    const char* contact;
    const char* street;
    const char* zipcode;
    const char* city;
    const char* state;
    const char* phone;
    const char* mobile;
};

struct DemoMessage {
    const char* title;
    const char* text;  // lines joined with "|BR|"
};

std::span<const Town> PolishTowns();
std::span<const Town> TownsAbroad();
// The companies of the seeded carriers and forwarders beyond the demo accounts.
std::span<const DemoCompany> DemoCompanies();
std::span<const char* const> DemoComments();
std::span<const char* const> DemoPrizes();
std::span<const DemoMessage> DemoMessages();

}  // namespace kgl::sandbox
