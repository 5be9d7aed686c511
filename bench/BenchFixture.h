#pragma once

#include <filesystem>
#include <string>

#include "BenchData.h"
#include "core/app/AppData.h"
#include "core/platform/Clock.h"
#include "core/platform/Prompter.h"
#include "core/platform/SecretStore.h"

namespace kgl::bench {

// The generated data directory, made once per run and removed at exit.
struct BenchFiles {
    std::filesystem::path dir;      // advs.kgl, dwd.kgl, filters.dat, conf.kgl
    std::filesystem::path scratch;  // where the saving benchmarks write
    BenchData data;
};
const BenchFiles& Files();

// How long each floor runs before it is measured. A floor is warmed up so that it never pays for
// the machine's cold start while its figure does not: on a virtual machine the first two or three
// seconds of the start-up bench's process ran up to four times slower (processor time, on memory
// freshly handed over), and its floor came out at up to five times its worth, which made the
// ratio prove nothing. Figures are not warmed up: a cold start may only ever count against them.
constexpr double kFloorWarmUpSeconds = 3.0;

// advs.kgl read into `ads`, in file order.
void ReadStoredAds(AdStore& ads);

// The program's start-up over the generated directory: settings, the store sorted by the first
// column, and the filters.
void LoadApp(AppData& app);

// The "Przekroczono limit ogłoszeń." boxes of a merge into a full store cost nothing here.
class SilentPrompter : public Prompter {
public:
    void ShowMessage(const std::string&, const std::string&, MessageIcon) override {}
    bool AskYesNo(const std::string&, const std::string&, MessageIcon) override { return false; }
};

class NoSecrets : public SecretStore {
public:
    std::optional<std::string> Load(const std::string&) override { return std::nullopt; }
    bool Store(const std::string&, const std::string&) override { return false; }
    void RemoveAll() override {}
};

class TodayClock : public Clock {
public:
    std::tm LocalNow() const override { return LocalToday(); }
};

// Writes the bytes with a single write and makes them durable, as every save of the program
// does: the floor of any save.
bool WriteOnce(const std::filesystem::path& file, const std::string& bytes);

}  // namespace kgl::bench
