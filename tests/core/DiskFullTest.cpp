/*
 * Simulates a full disk by capping the file size while saving. A first save writes settings, ads
 * and filters, and their bytes are kept. The app then changes, and inside the capped block both
 * SaveData and SaveFilters must fail. Afterwards the three files must still equal the kept bytes,
 * no extra file may remain, and a reload must give the old state. Once the cap is gone, the same
 * saves succeed and a reload gives the new state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app/AppData.h"
#include "core/app/Settings.h"
#include "core/filters/FilterFile.h"
#include "support/AdSpec.h"
#include "support/Fakes.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace kgl {
namespace {

namespace fs = std::filesystem;

// With no room on the disk every save fails, the files of the last good save stay whole and
// readable, and once there is room again the program saves as before.
TEST(DiskFullTest, SavesFailCleanlyAndTheRunGoesOn) {
    test::TempDir dir;
    test::FakePlatform platform;
    AppData app;
    app.data_dir = dir.path();
    app.client_id = 1;
    app.ads.Merge(test::MakeAd({.id = 1, .city_from = "Poznan"}));
    app.filters.emplace_back().name = "stary";
    EXPECT_TRUE(SaveData(app, platform.secrets, platform.clock).ok());
    ASSERT_EQ(SaveFilters(dir.path(), app.filters), FileError::None);
    const std::vector<std::string> names = {"conf.kgl", "advs.kgl", kFiltersFileName};
    std::vector<std::string> old;
    for (const std::string& name : names)
        old.push_back(test::ReadBytes(dir / name));

    app.client_id = 2;
    for (int id = 2; id < 50; ++id)
        app.ads.Merge(test::MakeAd({.id = id, .city_from = "Berlin"}));
    app.filters.emplace_back().name = "nowy";
    {
        test::FileSizeLimit diskFull(16);
        EXPECT_FALSE(SaveData(app, platform.secrets, platform.clock).ok());
        EXPECT_NE(SaveFilters(dir.path(), app.filters), FileError::None);
    }
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(test::ReadBytes(dir / names[i]), old[i]) << names[i];
    // Exactly three entries are expected: conf.kgl, advs.kgl and the filters file. A fourth would
    // be a leftover of the failed writes.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3)
        << "a temporary file was left behind";

    AppData reloaded;
    reloaded.data_dir = dir.path();
    ASSERT_EQ(LoadData(reloaded, platform.secrets, platform.prompter), DataLoad::Loaded);
    EXPECT_EQ(reloaded.client_id, 1);
    EXPECT_EQ(reloaded.ads.ads_count(), 1);
    ASSERT_EQ(LoadFilters(dir.path(), reloaded.filters), FiltersRead::Whole);
    EXPECT_EQ(reloaded.filters.size(), 1u);

    EXPECT_TRUE(SaveData(app, platform.secrets, platform.clock).ok());
    EXPECT_EQ(SaveFilters(dir.path(), app.filters), FileError::None);
    ASSERT_EQ(LoadData(reloaded, platform.secrets, platform.prompter), DataLoad::Loaded);
    EXPECT_EQ(reloaded.client_id, 2);
    // 49 is ad 1 plus ads 2 to 49. Loading into the same reloaded object replaced the one ad from
    // before instead of adding to it.
    EXPECT_EQ(reloaded.ads.ads_count(), 49);
}

}  // namespace
}  // namespace kgl
