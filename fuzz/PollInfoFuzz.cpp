// The service's reply to the poll (info.php): counts of new ads and messages.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/app/AppData.h"
#include "core/app/UpdateCycle.h"
#include "support/Fakes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    kgl::test::FakePlatform platform;
    platform.transport.replies.emplace_back(reinterpret_cast<const char*>(data), size);
    kgl::AppData app;
    kgl::UpdateCycle cycle(app, platform.session, platform.clock, platform.observer);
    cycle.PollInfo();
    return 0;
}
