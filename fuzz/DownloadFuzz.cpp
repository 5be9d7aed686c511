// dwd.kgl, the update the service sends (getdata.php), applied to the stores and saved as the
// window and `kargolek-cli sync` apply it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/app/AppData.h"
#include "core/app/UpdateCycle.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const kgl::test::TempDir dir;
    // The store takes room for its whole limit at once; one record emptied between inputs keeps
    // that cost out of every run.
    static kgl::AppData app;
    app.ads.Clear();
    app.msgs = kgl::MessageStore();
    app.lastupdate.clear();
    app.updatebefore.clear();
    app.data_dir = dir.path();
    std::filesystem::remove_all(dir / "msgs");

    kgl::test::FakePlatform platform;
    kgl::UpdateCycle cycle(app, platform.session, platform.clock, platform.observer);
    kgl::test::DeliverDownload(cycle, app, platform.transport,
                               std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
