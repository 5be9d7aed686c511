#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/app/AppData.h"
#include "core/app/Settings.h"
#include "core/filters/FilterFile.h"
#include "core/store/AtomicFile.h"
#include "support/AdSpec.h"
#include "support/ChildProcess.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

namespace kgl {
namespace {

namespace fs = std::filesystem;

const char* const kSavedFiles[] = {"conf.kgl", "advs.kgl", kFiltersFileName};

// One version of everything the program saves, with a large store so that a save takes a while.
struct Version {
    AppData app;
    test::FakeSecretStore secrets;
    test::RecordingPrompter prompter;
    test::FixedClock clock{2026, 12, 16};

    Version(const fs::path& dataDir, int variant) {
        app.data_dir = dataDir;
        app.client_id = 4700 + variant;
        app.login = "trans_" + std::to_string(variant);
        app.lastupdate = "2026121" + std::to_string(variant) + "120000";
        for (int id = 1; id <= 2000; ++id) {
            app.ads.Merge(test::MakeAd({.id = id * (variant + 1),
                                        .city_from = "Poznan " + std::to_string(variant),
                                        .city_to = "Berlin",
                                        .type = "Zestaw"}));
        }
        for (int i = 0; i < 50 + variant; ++i)
            app.filters.emplace_back().name = "filtr " + std::to_string(i);
    }

    void Save() {
        EXPECT_TRUE(SaveData(app, secrets, clock).ok());
        EXPECT_EQ(SaveFilters(app.data_dir, app.filters), FileError::None);
    }
};

// Every saved file as it stands after the whole save of one version.
std::vector<std::string> SavedBytes(int variant) {
    test::TempDir dir;
    Version(dir.path(), variant).Save();
    std::vector<std::string> bytes;
    for (const char* name : kSavedFiles)
        bytes.push_back(test::ReadBytes(dir / name));
    return bytes;
}

// Beside the data directory, so that the directory holds nothing but what the saves leave.
fs::path StartedMarker(const fs::path& dataDir) {
    return fs::path(dataDir).concat(".started");
}

// Saves the two versions in turn until killed, starting with the version after `argument`'s.
void SaveForever(const std::string& argument) {
    const std::size_t bar = argument.rfind('|');
    const std::string dirName = argument.substr(0, bar);
    const fs::path dir = std::u8string(dirName.begin(), dirName.end());
    Version saves[] = {{dir, 0}, {dir, 1}};
    test::WriteBytes(StartedMarker(dir), "");
    for (int turn = std::stoi(argument.substr(bar + 1));; ++turn)
        saves[turn % 2].Save();
}

// The child of KilledSavesLeaveEachFileOldOrNew where processes are started anew.
TEST(SaveCrashTest, DISABLED_SavesUntilKilled) {
    SaveForever(test::ChildArgument());
}

// A process saving the two versions in turn is killed at random moments; every file it leaves
// must be one version or the other, never a mix, a part or nothing.
TEST(SaveCrashTest, KilledSavesLeaveEachFileOldOrNew) {
    const std::vector<std::string> versions[] = {SavedBytes(0), SavedBytes(1)};
    test::TempDir dir;
    Version(dir.path(), 0).Save();

    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> delayMs(0, 60);
    const int kRuns = 25;
    for (int run = 0; run < kRuns; ++run) {
        test::ChildProcess child("SaveCrashTest.DISABLED_SavesUntilKilled",
                                 reinterpret_cast<const char*>(dir.path().u8string().c_str()) +
                                     std::string("|") + std::to_string(run),
                                 SaveForever);
        ASSERT_TRUE(child.started());
        // The moments are counted from the first save, however long the process took to start.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!fs::exists(StartedMarker(dir.path())) &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ASSERT_TRUE(child.Kill());
        fs::remove(StartedMarker(dir.path()));

        for (std::size_t i = 0; i < std::size(kSavedFiles); ++i) {
            const std::string bytes = test::ReadBytes(dir / kSavedFiles[i]);
            EXPECT_TRUE(bytes == versions[0][i] || bytes == versions[1][i])
                << kSavedFiles[i] << " after run " << run << " holds " << bytes.size()
                << " bytes of neither version";
        }
        // A crash may leave a temporary file behind; nothing else is there.
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(IsAtomicTempFile(entry.path()) || name == "conf.kgl" ||
                        name == "advs.kgl" || name == kFiltersFileName)
                << name;
        }
    }
}

}  // namespace
}  // namespace kgl
