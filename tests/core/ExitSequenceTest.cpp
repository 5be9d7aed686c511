/*
 * Tests RunExitSequence. It drops ads whose end date has passed, deletes their .kav files under
 * advs, and writes the settings and ads files. It writes the filters file only when
 * filters_unsaved is set. On success it clears that flag; on failure it keeps the flag and lists
 * the file with its cause in the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/app/AppData.h"
#include "core/app/ExitSequence.h"
#include "core/filters/FilterFile.h"
#include "core/store/KeyValue.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

namespace kgl {
namespace {

namespace fs = std::filesystem;

TEST(RunExitSequenceTest, DeletesFilesOfExpiredAdsThenSaves) {
    test::TempDir dir;
    AppData app;
    app.data_dir = dir.path();
    app.client_id = 8;
    test::FakeSecretStore secrets;
    fs::create_directory(dir / "advs");
    // Ad 2 ends at midnight of the clock's day yet survives at 23:59, so only the day is compared.
    // Ad 1 has the date alone, which sorts below the full stamp, and ad 3 has no date, so both
    // expire. Ad 4 lies later.
    const std::pair<int32_t, const char*> ads[] = {
        {1, "20261216"}, {2, "20261216000000"}, {3, ""}, {4, "20270101000000"}};
    for (const auto& [id, dateTo] : ads) {
        ADV ad{};
        ad.id = id;
        CopyField(ad.date_to, dateTo);
        app.ads.Merge(ad);
        test::WriteBytes(dir / "advs" / (std::to_string(id) + ".kav"), "");
    }

    EXPECT_TRUE(RunExitSequence(app, secrets, test::FixedClock(2026, 12, 16, 23, 59)).ok());

    EXPECT_FALSE(fs::exists(dir / "advs" / "1.kav"));
    EXPECT_TRUE(fs::exists(dir / "advs" / "2.kav"));
    EXPECT_FALSE(fs::exists(dir / "advs" / "3.kav"));
    EXPECT_TRUE(fs::exists(dir / "advs" / "4.kav"));
    ASSERT_EQ(app.ads.ads_count(), 2);
    // rfind with position 0 tests that the file starts with these lines: the new id, then an ads
    // count of 2 followed by the first remaining ad, id 2.
    EXPECT_EQ(test::ReadBytes(dir / "conf.kgl").rfind("id=8\n", 0), 0u);
    EXPECT_EQ(test::ReadBytes(dir / "advs.kgl").rfind("advs=2\nid=2\n", 0), 0u);
}

// Filters whose save failed in the filter manager are not lost: the exit writes them, and tells
// when it cannot either; filters saved already are not written again.
TEST(RunExitSequenceTest, WritesTheFiltersAFailedSaveLeftUnwritten) {
    test::TempDir dir;
    AppData app;
    app.data_dir = dir.path();
    test::FakeSecretStore secrets;
    const test::FixedClock clock(2026, 12, 16);
    app.filters.emplace_back().name = "Opole";

    // With filters_unsaved not set, the exit writes no filters file at all.
    EXPECT_TRUE(RunExitSequence(app, secrets, clock).ok());
    EXPECT_FALSE(fs::exists(dir / kFiltersFileName));

    // A directory at the file's path makes the write fail with IsFolder. The flag stays set, so a
    // later exit tries again.
    app.filters_unsaved = true;
    fs::create_directory(dir / kFiltersFileName);  // stands in the file's way
    const std::vector<UnsavedFile> unsaved = {{dir / kFiltersFileName, FileError::IsFolder}};
    EXPECT_EQ(RunExitSequence(app, secrets, clock).unsaved, unsaved);
    EXPECT_TRUE(app.filters_unsaved);

    fs::remove(dir / kFiltersFileName);
    EXPECT_TRUE(RunExitSequence(app, secrets, clock).ok());
    EXPECT_FALSE(app.filters_unsaved);
    std::vector<FILTER> saved;
    ASSERT_EQ(LoadFilters(dir.path(), saved), FiltersRead::Whole);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].name, "Opole");
}

}  // namespace
}  // namespace kgl
