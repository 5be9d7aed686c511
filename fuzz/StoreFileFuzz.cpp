// advs.kgl and dwd.kgl: the ad section, then the message section, merged into the stores.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "store/AdStore.h"
#include "store/LineReader.h"
#include "store/MessageStore.h"
#include "store/StoreFile.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const kgl::test::TempDir dir;
    // The store takes room for its whole limit at once; one store emptied between inputs keeps
    // that cost out of every run.
    static kgl::AdStore ads;
    const auto file = dir / "advs.kgl";
    kgl::test::WriteBytes(file, std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto mode : {kgl::LineReader::Mode::Text, kgl::LineReader::Mode::Binary}) {
        ads.Clear();
        kgl::MessageStore msgs;
        kgl::test::RecordingPrompter prompter;
        kgl::LineReader in(file, mode);
        kgl::ReadStoreFile(in, ads, msgs, prompter);
        // What was read must also write out again.
        (void)kgl::FormatStoreFile(ads);
    }
    return 0;
}
