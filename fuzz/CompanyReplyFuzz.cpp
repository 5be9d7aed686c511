// The service's company profile reply (company.php), downloaded, read and shown in the dialog's
// lists, then sent back as the dialog would send it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/company/CompanyLists.h"
#include "core/company/CompanyService.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const kgl::test::TempDir dir;
    kgl::test::FakePlatform platform;
    platform.transport.downloads.emplace_back(
        std::string(reinterpret_cast<const char*>(data), size));
    const auto profile = kgl::LoadCompanyProfile("login", dir.path(), platform.session);
    if (!profile)
        return 0;

    static const std::array<std::string, 3> countries{"Niemcy", "Polska", "Polska Zachodnia"};
    kgl::FindProfileListEntry(countries, profile->country);
    kgl::FindProfileListEntry(countries, profile->state);
    static_cast<void>(kgl::SaveCompanyProfile(*profile, platform.SignedIn("login", "password")));
    return 0;
}
