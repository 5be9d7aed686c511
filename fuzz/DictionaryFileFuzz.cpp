// combo.kgl: the dictionaries of countries, states, ad types and bodies.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/store/DictionaryFile.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

// The directory outlives every input; each input overwrites combo.kgl in it, so the load reads
// only this input's bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const kgl::test::TempDir dir;
    kgl::test::WriteBytes(dir / "combo.kgl",
                          std::string_view(reinterpret_cast<const char*>(data), size));
    kgl::Dictionaries dictionaries;
    kgl::test::RecordingPrompter prompter;
    // Only faults count; neither the loaded dictionaries nor the prompter's records are checked.
    kgl::LoadDictionaries(dir.path(), dictionaries, prompter);
    return 0;
}
