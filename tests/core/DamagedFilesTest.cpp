#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/AppData.h"
#include "core/app/Settings.h"
#include "core/filters/FilterFile.h"
#include "core/store/DamagedCopy.h"
#include "core/store/PathText.h"
#include "support/Fakes.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace kgl {
namespace {

namespace fs = std::filesystem;

FILTER Named(const std::string& name) {
    FILTER filter;
    filter.name = name;
    filter.city_from = "Opole";
    return filter;
}

// The filter manager's file of three filters.
const std::string kThreeFilters = EncodeFilters({Named("A"), Named("B"), Named("C")});
const std::size_t kOneFilter = EncodeFilters({Named("A")}).size();
const std::size_t kTwoFilters = EncodeFilters({Named("A"), Named("B")}).size();

std::string WithCount(std::string bytes, char count) {
    bytes[4] = count;
    return bytes;
}

constexpr std::string_view kFilters = kFiltersFileName;
constexpr std::string_view kFiltersCopy = "filters.dat.uszkodzony";

struct FiltersCase {
    const char* name;
    std::string bytes;
    std::size_t loaded;  // filters read
    bool damaged;
};

const FiltersCase kFiltersCases[] = {
    {"whole", kThreeFilters, 3, false},
    {"no filters", EncodeFilters({}), 0, false},
    {"cut inside the second record", kThreeFilters.substr(0, kOneFilter + 20), 1, true},
    {"cut after a record", kThreeFilters.substr(0, kTwoFilters), 2, true},
    {"a count beyond the file", WithCount(kThreeFilters, 9), 3, true},
    {"bytes after the last record", WithCount(kThreeFilters, 2), 2, true},
    {"only the magic", "KFLT", 0, true},
    {"no magic", "KFLX" + kThreeFilters.substr(4), 0, true},
    {"emptied", "", 0, true},
};

// A filters.dat that is not whole is told once, naming the file and what was read of it; the
// writer keeps the bytes beside it, so that the next save of the filters loses nothing, and
// changes nothing else.
TEST(DamagedFilesTest, ADamagedFiltersFileIsToldOnceAndTheWriterKeepsItsCopy) {
    for (const DataAccess access : {DataAccess::Writer, DataAccess::Reader}) {
        for (const FiltersCase& c : kFiltersCases) {
            SCOPED_TRACE(std::string(c.name) + (access == DataAccess::Writer ? ", writer" : ""));
            test::TempDir dir;
            test::WriteBytes(dir / kFilters, c.bytes);
            test::RecordingPrompter prompter;
            std::vector<FILTER> filters;
            LoadSavedFilters(dir.path(), filters, access, prompter);

            EXPECT_EQ(filters.size(), c.loaded);
            EXPECT_EQ(test::ReadBytes(dir / kFilters), c.bytes);
            const bool kept = c.damaged && access == DataAccess::Writer;
            EXPECT_EQ(fs::exists(dir / kFiltersCopy), kept);
            if (kept) {
                EXPECT_EQ(test::ReadBytes(dir / kFiltersCopy), c.bytes);
            }
            ASSERT_EQ(prompter.shown.size(), c.damaged ? 1u : 0u);
            if (!c.damaged)
                continue;
            const std::string& text = prompter.shown[0].text;
            EXPECT_NE(text.find("Plik „" + PathText(dir / kFilters) + "” jest uszkodzony"),
                      std::string::npos)
                << text;
            EXPECT_NE(text.find(c.loaded == 1   ? "Wczytano z niego 1 filtr."
                                : c.loaded == 0 ? "Wczytano z niego 0 filtrów."
                                                : "filtry."),
                      std::string::npos)
                << text;
            EXPECT_EQ(text.find(PathText(dir / kFiltersCopy)) != std::string::npos, kept) << text;
        }
    }
}

TEST(DamagedFilesTest, AMissingFiltersFileIsNoDamage) {
    test::TempDir dir;
    test::RecordingPrompter prompter;
    std::vector<FILTER> filters;
    LoadSavedFilters(dir.path(), filters, DataAccess::Writer, prompter);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// The probe's case: three filters, cut inside the second; the user changes the one left and the
// filter manager saves. The other two are still in the copy.
TEST(DamagedFilesTest, TheNextSaveOfTheFiltersLosesNothing) {
    test::TempDir dir;
    const std::string cut = kThreeFilters.substr(0, kOneFilter + 20);
    test::WriteBytes(dir / kFilters, cut);
    test::RecordingPrompter prompter;
    std::vector<FILTER> filters;
    LoadSavedFilters(dir.path(), filters, DataAccess::Writer, prompter);
    ASSERT_EQ(filters.size(), 1u);
    filters[0].active = !filters[0].active;
    ASSERT_EQ(SaveFilters(dir.path(), filters), FileError::None);

    EXPECT_EQ(test::ReadBytes(dir / kFiltersCopy), cut);
    std::vector<FILTER> reloaded;
    EXPECT_EQ(LoadFilters(dir.path(), reloaded), FiltersRead::Whole);
    EXPECT_EQ(reloaded, filters);
}

// The same damage found at each start is kept once; a later, different one beside it.
TEST(DamagedFilesTest, EachDamageIsKeptOnceAndNoCopyIsWrittenOver) {
    test::TempDir dir;
    const fs::path file = dir / "conf.kgl";
    const KeptCopy first = KeepDamagedCopy(file, "id=1\nlog");
    EXPECT_EQ(first.error, FileError::None);
    EXPECT_EQ(first.copy, dir / "conf.kgl.uszkodzony");
    const KeptCopy again = KeepDamagedCopy(file, "id=1\nlog");
    EXPECT_EQ(again.copy, first.copy);
    const KeptCopy later = KeepDamagedCopy(file, "id=2\nlog");
    EXPECT_EQ(later.error, FileError::None);
    EXPECT_EQ(later.copy, dir / "conf.kgl.uszkodzony-2");
    EXPECT_EQ(test::ReadBytes(first.copy), "id=1\nlog");
    EXPECT_EQ(test::ReadBytes(later.copy), "id=2\nlog");
    // Something else under a copy's name is never written over.
    fs::create_directory(dir / "filters.dat.uszkodzony");
    EXPECT_EQ(KeepDamagedCopy(dir / kFilters, "KFL").copy, dir / "filters.dat.uszkodzony-2");
}

// A copy that cannot be written is told too: the user knows the file's next save loses it.
TEST(DamagedFilesTest, ACopyThatCannotBeKeptIsTold) {
    if (!test::FileSizeLimit::kAvailable)
        GTEST_SKIP() << "no file size limit stands for a full disk here";
    test::TempDir dir;
    const std::string cut = kThreeFilters.substr(0, kOneFilter + 20);
    test::WriteBytes(dir / kFilters, cut);
    test::RecordingPrompter prompter;
    std::vector<FILTER> filters;
    {
        test::FileSizeLimit diskFull(16);
        LoadSavedFilters(dir.path(), filters, DataAccess::Writer, prompter);
    }
    EXPECT_FALSE(fs::exists(dir / kFiltersCopy));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find("Nie udało się zachować jego kopii"), std::string::npos)
        << prompter.shown[0].text;
}

struct SettingsCase {
    const char* name;
    std::string conf;
    bool damaged;
};

const SettingsCase kSettingsCases[] = {
    {"written by the program",
     "id=7\nstartup=0\nremember=1\nlogin=jan\nlastupdate=20261215120000\n"
     "updatebefore=20261214120000\n",
     false},
    {"an older version's few lines", "id=7\nremember=1\nlogin=jan\npass=tajne\n", false},
    {"CR LF line ends", "id=7\r\nlastupdate=20261215120000\r\n", false},
    {"no stamp yet", "id=0\nlastupdate=\nupdatebefore=\n", false},
    {"a key of a later version", "id=7\nkolor=zielony\n", false},
    {"emptied", "", false},
    {"the last line cut", "id=7\nlogin=jan\nlastupd", true},
    {"a NUL byte", std::string("id=7\nlog\0n=jan\n", 15), true},
    {"a number no writer writes", "id=7\nremember=1x\n", true},
    {"a stamp with letters", "id=7\nlastupdate=2026121S120000\n", true},
    {"longer than any conf.kgl", "id=7\nx=" + std::string(64 * 1024, 'x') + "\n", true},
};

TEST(DamagedFilesTest, ADamagedSettingsFileIsToldOnceAndTheWriterKeepsItsCopy) {
    for (const SettingsCase& c : kSettingsCases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        test::WriteBytes(dir / "conf.kgl", c.conf);
        AppData app;
        app.data_dir = dir.path();
        test::FakeSecretStore secrets;
        test::RecordingPrompter prompter;
        ASSERT_EQ(LoadData(app, secrets, prompter, DataAccess::Writer), DataLoad::Loaded);

        EXPECT_EQ(app.client_id, 7 * (c.conf.starts_with("id=7") ? 1 : 0));
        EXPECT_EQ(fs::exists(dir / "conf.kgl.uszkodzony"), c.damaged);
        // What was read is kept: a byte past the most any conf.kgl holds.
        if (c.damaged) {
            EXPECT_TRUE(test::ReadBytes(dir / "conf.kgl.uszkodzony") ==
                        c.conf.substr(0, 64 * 1024 + 1));
        }
        ASSERT_EQ(prompter.shown.size(), c.damaged ? 1u : 0u);
        if (c.damaged) {
            EXPECT_NE(prompter.shown[0].text.find("Plik „" + PathText(dir / "conf.kgl") +
                                                  "” jest uszkodzony"),
                      std::string::npos);
        }
    }
}

// A stamp that cannot be one is not sent back to the service: the next download brings every ad.
TEST(DamagedFilesTest, AStampThatCannotBeOneIsLeftOut) {
    test::TempDir dir;
    test::WriteBytes(dir / "conf.kgl", "id=7\nlastupdate=2026121S120000\nupdatebefore=20261214\n");
    AppData app;
    app.data_dir = dir.path();
    test::FakeSecretStore secrets;
    test::RecordingPrompter prompter;
    ASSERT_EQ(LoadData(app, secrets, prompter), DataLoad::Loaded);
    EXPECT_EQ(app.lastupdate, "");
    EXPECT_EQ(app.updatebefore, "20261214");
    EXPECT_EQ(prompter.shown.size(), 1u);
}

// The copy outlives the file, whose next save moves an older version's password to the secret
// store: the password the load took is left out of the copy. What the load never read stays.
TEST(DamagedFilesTest, TheSettingsCopyKeepsNoPasswordThatWasRead) {
    test::TempDir dir;
    test::WriteBytes(dir / "conf.kgl", "id=7\nremember=1\nlogin=jan\npass=tajne\nlastupdate=2026");
    AppData app;
    app.data_dir = dir.path();
    test::FakeSecretStore secrets;
    test::RecordingPrompter prompter;
    ASSERT_EQ(LoadData(app, secrets, prompter, DataAccess::Writer), DataLoad::Loaded);
    EXPECT_EQ(app.password, "tajne");
    EXPECT_EQ(test::ReadBytes(dir / "conf.kgl.uszkodzony"),
              "id=7\nremember=1\nlogin=jan\npass=\nlastupdate=2026");

    test::TempDir unread;
    const std::string afterNul("id=7\n\0pass=tajne\n", 17);
    test::WriteBytes(unread / "conf.kgl", afterNul);
    AppData other;
    other.data_dir = unread.path();
    ASSERT_EQ(LoadData(other, secrets, prompter, DataAccess::Writer), DataLoad::Loaded);
    EXPECT_EQ(other.password, "");
    EXPECT_EQ(test::ReadBytes(unread / "conf.kgl.uszkodzony"), afterNul);
}

}  // namespace
}  // namespace kgl
