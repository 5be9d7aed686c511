// The service's reply to the account check (passchk.php).
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/app/AppData.h"
#include "core/app/CheckAccount.h"
#include "support/Fakes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    kgl::test::FakePlatform platform;
    platform.transport.replies.emplace_back(reinterpret_cast<const char*>(data), size);
    kgl::AppData app;
    // Any result will do: the reply must only be read without a fault.
    static_cast<void>(kgl::CheckAccount(app, platform.session, "login", "password"));
    return 0;
}
