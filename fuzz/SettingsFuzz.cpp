// conf.kgl of the data directory, read at start-up.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/app/AppData.h"
#include "core/app/Settings.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // The directory outlives every input; each input overwrites conf.kgl in it, so LoadData reads
    // only this input's bytes.
    static const kgl::test::TempDir dir;
    kgl::test::WriteBytes(dir / "conf.kgl",
                          std::string_view(reinterpret_cast<const char*>(data), size));
    kgl::AppData app;
    // LoadData reads conf.kgl of data_dir, so it must point at the fuzz directory before the call.
    app.data_dir = dir.path();
    kgl::test::FakeSecretStore secrets;
    kgl::test::RecordingPrompter prompter;
    kgl::LoadData(app, secrets, prompter);
    return 0;
}
