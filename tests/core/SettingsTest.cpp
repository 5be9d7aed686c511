#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/app/AppData.h"
#include "core/app/Settings.h"
#include "core/store/KeyValue.h"
#include "support/Fakes.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace kgl {
namespace {

namespace fs = std::filesystem;

struct Fixture {
    test::TempDir dir;
    AppData app;
    test::FakeSecretStore secrets;
    test::RecordingPrompter prompter;
    test::FixedClock clock{2026, 12, 16};

    Fixture() { app.data_dir = dir.path(); }
    DataLoad Load() { return LoadData(app, secrets, prompter); }
    SaveOutcome Save() { return SaveData(app, secrets, clock); }
};

TEST(LoadDataTest, ReadsTheSettingsFileUpToItsBound) {
    struct Case {
        const char* name;
        std::string conf;
        int32_t clientId;
        int32_t remember;
        std::string login;
        std::string lastupdate;
    };
    const std::string filler = "x=" + std::string(1000, 'x') + "\n";  // 1003 bytes
    // Ends 10 bytes before the 64 KiB that are read.
    const std::string bigFiller = "x=" + std::string(64 * 1024 - 13, 'x') + "\n";
    const Case cases[] = {
        {"all keys", "id=7\nremember=0\nlogin=jan\nlastupdate=20261201\n", 7, 0, "jan", "20261201"},
        {"no remember line gives 1", "id=7\n", 7, 1, "", ""},
        {"the last line without LF is lost", "id=7\nlogin=jan", 7, 1, "", ""},
        // A long login or an older file's password line never pushes later lines out of reach.
        {"past byte 1024 nothing is lost", filler + "id=1234567\n" + "login=lat\n" + "id=9\n", 9, 1,
         "lat", ""},
        {"a line cut at the bound is lost", bigFiller + "id=123456789\n", 0, 1, "", ""},
        // The line ends of every other file: CRs before a LF; a lone CR ends no line.
        {"CR LF, CR CR LF and lone CR",
         "id=7\r\nlogin=jan\r\r\nremember=0\rlastupdate=20261201\r\n", 7, 0, "jan", ""},
        {"a CR does not end the last line", "login=jan\r", 0, 1, "", ""},
        {"line without = matches with an empty value", "remember\nid=3\n", 3, 0, "", ""},
        {"an empty key names nothing", "=9\nremember=0\n", 0, 0, "", ""},
        {"a NUL byte ends the settings", std::string("id=5\nlogin=a\0\nid=6\n", 19), 5, 1, "", ""},
        {"value keeps its =", "login=a=b\n", 0, 1, "a=b", ""},
        {"empty file", "", 0, 1, "", ""},
    };
    for (const Case& c : cases) {
        Fixture f;
        test::WriteBytes(f.dir / "conf.kgl", c.conf);
        EXPECT_EQ(f.Load(), DataLoad::Loaded) << c.name;
        EXPECT_EQ(f.app.client_id, c.clientId) << c.name;
        EXPECT_EQ(f.app.remember, c.remember) << c.name;
        EXPECT_EQ(f.app.login, c.login) << c.name;
        EXPECT_EQ(f.app.lastupdate, c.lastupdate) << c.name;
    }
}

TEST(LoadDataTest, LegacyPasswordLineWinsOverTheSecretStore) {
    Fixture f;
    fs::copy_file(fs::path(KARGOLEK_TEST_DATA) / "conf_legacy.kgl", f.dir / "conf.kgl");
    f.secrets.entries["trans_pol"] = "stare";
    ASSERT_EQ(f.Load(), DataLoad::Loaded);
    EXPECT_EQ(f.app.client_id, 4711);
    EXPECT_EQ(f.app.startup, 1);
    EXPECT_EQ(f.app.login, "trans_pol");
    EXPECT_EQ(f.app.password, "tajne\xb9");
    EXPECT_EQ(f.app.lastupdate, "20261215120000");
    EXPECT_EQ(f.app.updatebefore, "20261214120000");
}

TEST(LoadDataTest, RememberedPasswordComesFromTheSecretStore) {
    Fixture f;
    f.secrets.entries["jan"] = "haslo";
    test::WriteBytes(f.dir / "conf.kgl", "remember=1\nlogin=jan\n");
    ASSERT_EQ(f.Load(), DataLoad::Loaded);
    EXPECT_EQ(f.app.password, "haslo");

    Fixture notRemembered;
    notRemembered.secrets.entries["jan"] = "haslo";
    test::WriteBytes(notRemembered.dir / "conf.kgl", "remember=0\nlogin=jan\n");
    ASSERT_EQ(notRemembered.Load(), DataLoad::Loaded);
    EXPECT_EQ(notRemembered.app.password, "");
}

const std::string kStoredAds =
    "advs=3\nid=1\ndate_to=20270101000000\nkoniec=1\nid=2\ndate_to=20270301000000\nkoniec=1\n"
    "id=3\ndate_to=20270201000000\nkoniec=1\n";

TEST(LoadDataTest, LoadsAdsSortedByValidityThenMessages) {
    Fixture f;
    test::WriteBytes(f.dir / "conf.kgl", "id=1\n");
    test::WriteBytes(f.dir / "advs.kgl", kStoredAds + "msgs=1\nid=70\nkoniec=1\n");
    fs::create_directory(f.dir / "msgs");
    test::WriteBytes(f.dir / "msgs" / "71.kgl", "id=71\ntitle=Witaj\n");
    ASSERT_EQ(f.Load(), DataLoad::Loaded);
    ASSERT_EQ(f.app.ads.ads_count(), 3);
    EXPECT_EQ(f.app.ads[0].id, 2);  // latest date_to first
    EXPECT_EQ(f.app.ads[1].id, 3);
    EXPECT_EQ(f.app.ads[2].id, 1);
    ASSERT_EQ(f.app.msgs.msgs_count(), 2);
    EXPECT_EQ(f.app.msgs[0].id, 70);
    EXPECT_STREQ(f.app.msgs[1].title, "Witaj");
}

// An advs.kgl cut or emptied by something outside the program: what is whole loads, the user is
// told once, and the stamp goes so that the next download brings every ad again. Nothing else
// changes.
TEST(LoadDataTest, AStoreFileNotWholeIsToldOnceAndClearsTheStamp) {
    struct Case {
        const char* name;
        std::optional<std::string> advs;
        int ads;
        bool told;
    };
    const Case cases[] = {
        {"whole", kStoredAds, 3, false},
        {"missing", std::nullopt, 0, false},
        {"cut inside a record", kStoredAds.substr(0, kStoredAds.find("id=3") + 4), 2, true},
        {"cut after a record", kStoredAds.substr(0, kStoredAds.find("id=3")), 2, true},
        {"emptied", "", 0, true},
    };
    for (const Case& c : cases) {
        Fixture f;
        test::WriteBytes(
            f.dir / "conf.kgl",
            "id=1\nremember=0\nlastupdate=20261215120000\nupdatebefore=20261214120000\n");
        if (c.advs)
            test::WriteBytes(f.dir / "advs.kgl", *c.advs);
        ASSERT_EQ(f.Load(), DataLoad::Loaded) << c.name;
        EXPECT_EQ(f.app.ads.ads_count(), c.ads) << c.name;
        ASSERT_EQ(f.prompter.shown.size(), c.told ? 1u : 0u) << c.name;
        EXPECT_EQ(f.app.lastupdate, c.told ? "" : "20261215120000") << c.name;
        EXPECT_EQ(f.app.updatebefore, "20261214120000") << c.name;
        EXPECT_EQ(f.app.client_id, 1) << c.name;
        if (c.told) {
            EXPECT_NE(f.prompter.shown[0].text.find((f.dir / "advs.kgl").string()),
                      std::string::npos);
        }
        // The file itself stays as it was until the next save.
        if (c.advs) {
            EXPECT_EQ(test::ReadBytes(f.dir / "advs.kgl"), *c.advs) << c.name;
        }
    }
}

// A user's folder may be named in Polish ("C:\\Users\\Łukasz"): every file is saved, replaced
// and read again there, messages included.
TEST(SaveDataTest, DataDirectoryNamedWithPolishLettersSavesAndLoads) {
    Fixture f;
    f.app.data_dir = f.dir.path() / std::u8string(u8"Dane Łukasza – źdźbło żółć");
    fs::create_directory(f.app.data_dir);
    test::WriteBytes(f.app.data_dir / "advs.kgl", kStoredAds);
    fs::create_directory(f.app.data_dir / "msgs");
    test::WriteBytes(f.app.data_dir / "msgs" / "71.kgl", "id=71\ntitle=Witaj\n");
    test::WriteBytes(f.app.data_dir / "conf.kgl", "id=5\nlogin=jan\n");
    ASSERT_EQ(f.Load(), DataLoad::Loaded);
    ASSERT_EQ(f.app.ads.ads_count(), 3);
    f.app.lastupdate = "20261216120000";
    ASSERT_TRUE(f.Save().ok());
    ASSERT_TRUE(f.Save().ok());  // replacing what is there

    Fixture reread;
    reread.app.data_dir = f.app.data_dir;
    ASSERT_EQ(reread.Load(), DataLoad::Loaded);
    EXPECT_EQ(reread.app.client_id, 5);
    EXPECT_EQ(reread.app.lastupdate, "20261216120000");
    EXPECT_EQ(reread.app.ads.ads_count(), 3);
    ASSERT_EQ(reread.app.msgs.msgs_count(), 1);
    EXPECT_STREQ(reread.app.msgs[0].title, "Witaj");
}

TEST(LoadDataTest, MissingSettingsFileLoadsNothing) {
    Fixture f;
    test::WriteBytes(f.dir / "advs.kgl", kStoredAds);
    fs::create_directory(f.dir / "msgs");
    test::WriteBytes(f.dir / "msgs" / "71.kgl", "id=71\n");
    EXPECT_EQ(f.Load(), DataLoad::NoSettingsFile);
    EXPECT_EQ(f.app.ads.ads_count(), 0);
    EXPECT_EQ(f.app.msgs.msgs_count(), 0);
    EXPECT_EQ(f.app.remember, 1);

    fs::create_directory(f.dir / "conf.kgl");  // a directory is no settings file
    EXPECT_EQ(f.Load(), DataLoad::NoSettingsFile);
}

TEST(SaveDataTest, WritesTheSettingsInOrderAndThePasswordOnlyToTheSecretStore) {
    Fixture f;
    f.app.client_id = 4711;
    f.app.startup = 1;
    f.app.login = "jan";
    f.app.password = "haslo";
    f.app.lastupdate = "20261216120000";
    f.app.updatebefore = "20261215120000";
    EXPECT_TRUE(f.Save().ok());
    EXPECT_EQ(test::ReadBytes(f.dir / "conf.kgl"),
              "id=4711\nstartup=1\nremember=1\nlogin=jan\nlastupdate=20261216120000\n"
              "updatebefore=20261215120000\n");
    EXPECT_EQ(f.secrets.entries.at("jan"), "haslo");

    // Not remembered: the password goes, the login stays for the next start to offer.
    f.app.remember = 0;
    EXPECT_TRUE(f.Save().ok());
    EXPECT_EQ(test::ReadBytes(f.dir / "conf.kgl"),
              "id=4711\nstartup=1\nremember=0\nlogin=jan\nlastupdate=20261216120000\n"
              "updatebefore=20261215120000\n");
    EXPECT_TRUE(f.secrets.entries.empty());
}

// The filter alerts' switch: written last and only while on, so that an older version, which reads
// 1024 bytes, loses it before any older line and reads exactly the file it writes.
TEST(SaveDataTest, FilterAlertsAreTheLastLineWrittenOnlyWhileOn) {
    Fixture f;
    f.app.client_id = 4711;
    f.app.login = "jan";
    f.app.lastupdate = "20261216120000";
    f.app.filter_alerts = 1;
    EXPECT_TRUE(f.Save().ok());
    EXPECT_EQ(test::ReadBytes(f.dir / "conf.kgl"),
              "id=4711\nstartup=0\nremember=1\nlogin=jan\nlastupdate=20261216120000\n"
              "updatebefore=\nfilteralerts=1\n");
    AppData reloaded;
    reloaded.data_dir = f.dir.path();
    ASSERT_EQ(LoadData(reloaded, f.secrets, f.prompter), DataLoad::Loaded);
    EXPECT_EQ(reloaded.filter_alerts, 1);
    EXPECT_EQ(reloaded.updatebefore, "");

    f.app.filter_alerts = 0;
    EXPECT_TRUE(f.Save().ok());
    EXPECT_EQ(test::ReadBytes(f.dir / "conf.kgl").find("filteralerts"), std::string::npos);
}

// A stamp of any length stored by an older version keeps neither "updatebefore" nor
// "filteralerts" out of reach.
TEST(LoadDataTest, ALongStoredStampLosesNoLaterLine) {
    Fixture f;
    test::WriteBytes(f.dir / "conf.kgl", "id=5\nremember=0\nlastupdate=" + std::string(3000, '7') +
                                             "\nupdatebefore=20261215120000\nfilteralerts=1\n");
    ASSERT_EQ(f.Load(), DataLoad::Loaded);
    EXPECT_EQ(f.app.updatebefore, "20261215120000");
    EXPECT_EQ(f.app.filter_alerts, 1);
}

TEST(LoadDataTest, FilterAlertsAreOffUnlessTheFileTurnsThemOn) {
    const std::pair<std::string, int32_t> cases[] = {
        {"id=5\nremember=0\n", 0},  // an older version's file
        {"id=5\nfilteralerts=1\nremember=0\n", 1},
        {"id=5\nremember=0\nfilteralerts=0\n", 0},
        {"id=5\nremember=0\nfilteralerts=1", 0},  // the last line without LF is lost
    };
    for (const auto& [conf, alerts] : cases) {
        Fixture f;
        test::WriteBytes(f.dir / "conf.kgl", conf);
        ASSERT_EQ(f.Load(), DataLoad::Loaded) << conf;
        EXPECT_EQ(f.app.filter_alerts, alerts) << conf;
        EXPECT_EQ(f.app.client_id, 5) << conf;
        EXPECT_EQ(f.app.remember, 0) << conf;
    }
}

TEST(SaveDataTest, MovesTheLegacyPasswordIntoTheSecretStore) {
    Fixture f;
    fs::copy_file(fs::path(KARGOLEK_TEST_DATA) / "conf_legacy.kgl", f.dir / "conf.kgl");
    ASSERT_EQ(f.Load(), DataLoad::Loaded);
    // The store takes it at once: nothing to tell.
    EXPECT_TRUE(f.prompter.shown.empty());
    EXPECT_EQ(f.secrets.entries.at("trans_pol"), "tajne\xb9");
    EXPECT_TRUE(f.Save().ok());
    EXPECT_EQ(test::ReadBytes(f.dir / "conf.kgl").find("pass"), std::string::npos);

    AppData reloaded;
    reloaded.data_dir = f.dir.path();
    ASSERT_EQ(LoadData(reloaded, f.secrets, f.prompter), DataLoad::Loaded);
    EXPECT_EQ(reloaded.password, "tajne\xb9");
    EXPECT_EQ(reloaded.client_id, 4711);
    EXPECT_EQ(reloaded.updatebefore, "20261214120000");
}

// A password the secret store refuses is never silently dropped: the user is told, and a
// password that still lives in an older conf.kgl stays there until the store takes it.
TEST(SaveDataTest, RefusedSecretIsReportedAndALegacyPasswordStaysWhereItWas) {
    Fixture fresh;
    fresh.app.login = "jan";
    fresh.app.password = "haslo";
    fresh.secrets.refuse = true;
    const SaveOutcome refused = fresh.Save();
    EXPECT_EQ(refused.password, PasswordKeeping::NotRemembered);
    EXPECT_TRUE(refused.ok());  // news, not a failure: everything else is on disk
    EXPECT_EQ(fresh.app.remember, 0);
    EXPECT_TRUE(fresh.app.secret_store_refused);
    // The login stays, so that the next start asks for the password alone.
    EXPECT_NE(test::ReadBytes(fresh.dir / "conf.kgl").find("remember=0\nlogin=jan\n"),
              std::string::npos);
    AppData restarted;
    restarted.data_dir = fresh.dir.path();
    ASSERT_EQ(LoadData(restarted, fresh.secrets, fresh.prompter), DataLoad::Loaded);
    EXPECT_EQ(restarted.login, "jan");
    EXPECT_EQ(restarted.password, "");

    Fixture legacy;
    fs::copy_file(fs::path(KARGOLEK_TEST_DATA) / "conf_legacy.kgl", legacy.dir / "conf.kgl");
    legacy.secrets.refuse = true;
    ASSERT_EQ(legacy.Load(), DataLoad::Loaded);
    // Told once, at the start: the file holds the password from then on.
    ASSERT_EQ(legacy.prompter.shown.size(), 1u);
    EXPECT_EQ(legacy.prompter.shown[0].text, PasswordKeepingText(PasswordKeeping::InSettingsFile));
    EXPECT_EQ(legacy.prompter.shown[0].icon, MessageIcon::Information);
    legacy.secrets.refuse = true;
    const SaveOutcome kept = legacy.Save();
    EXPECT_EQ(kept.password, PasswordKeeping::AsAsked);
    EXPECT_TRUE(kept.ok());  // remembered as asked, only not where it should be
    AppData reloaded;
    reloaded.data_dir = legacy.dir.path();
    ASSERT_EQ(LoadData(reloaded, legacy.secrets, legacy.prompter), DataLoad::Loaded);
    EXPECT_EQ(reloaded.password, "tajne\xb9");
    EXPECT_EQ(reloaded.remember, 1);

    legacy.secrets.refuse = false;
    EXPECT_TRUE(legacy.Save().ok());
    EXPECT_EQ(test::ReadBytes(legacy.dir / "conf.kgl").find("pass"), std::string::npos);
    EXPECT_EQ(legacy.secrets.entries.at("trans_pol"), "tajne\xb9");
}

// Without a secret store every save of the run would say the same: the user hears it once, at
// the start for a password an older conf.kgl holds, else at the first save, whichever that is.
TEST(SaveDataTest, WhereThePasswordIsKeptIsReportedOncePerRun) {
    struct Case {
        const char* name;
        bool legacy;
        std::size_t toldAtStart;
        PasswordKeeping toldAtFirstSave;
    };
    const Case cases[] = {
        {"typed in this run", false, 0, PasswordKeeping::NotRemembered},
        {"from an older conf.kgl", true, 1, PasswordKeeping::AsAsked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.secrets.refuse = true;
        if (c.legacy) {
            fs::copy_file(fs::path(KARGOLEK_TEST_DATA) / "conf_legacy.kgl", f.dir / "conf.kgl");
            ASSERT_EQ(f.Load(), DataLoad::Loaded);
        }
        std::vector<PasswordKeeping> reported;
        for (int save = 0; save < 3; ++save) {
            // Each time the user ticked "Pamiętaj hasło" and logged in again.
            f.app.login = "trans_pol";
            f.app.password = "tajne\xb9";
            f.app.remember = 1;
            reported.push_back(f.Save().password);
            reported.push_back(
                SaveNewStamp(f.app, "2026121612000" + std::to_string(save)).password);
        }
        std::vector<PasswordKeeping> once(reported.size(), PasswordKeeping::AsAsked);
        once[0] = c.toldAtFirstSave;
        EXPECT_EQ(reported, once);
        EXPECT_EQ(f.prompter.shown.size(), c.toldAtStart);
    }
}

// conf.kgl may hold a password: however readable an older version left it, it ends the user's
// alone, as does every other file the program rewrites.
TEST(SaveDataTest, EverySavedFileEndsReadableByTheOwnerAlone) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no file modes; a file's security comes from its folder";
#endif
    Fixture f;
    fs::copy_file(fs::path(KARGOLEK_TEST_DATA) / "conf_legacy.kgl", f.dir / "conf.kgl");
    test::WriteBytes(f.dir / "advs.kgl", kStoredAds);
    const auto everyone = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                          fs::perms::others_read;
    for (const char* name : {"conf.kgl", "advs.kgl"})
        fs::permissions(f.dir / name, everyone);
    ASSERT_EQ(f.Load(), DataLoad::Loaded);
    f.secrets.refuse = true;
    EXPECT_TRUE(f.Save().ok());
    for (const char* name : {"conf.kgl", "advs.kgl"}) {
        EXPECT_EQ(fs::status(f.dir / name).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write)
            << name;
    }
    EXPECT_NE(test::ReadBytes(f.dir / "conf.kgl").find("pass="), std::string::npos);
}

// Turning "remember" off forgets what was stored under earlier logins too.
TEST(SaveDataTest, RememberOffForgetsEveryStoredLogin) {
    Fixture f;
    f.secrets.entries = {{"stary", "a"}, {"jan", "b"}};
    f.app.login = "jan";
    f.app.remember = 0;
    EXPECT_TRUE(f.Save().ok());
    EXPECT_TRUE(f.secrets.entries.empty());
    EXPECT_NE(test::ReadBytes(f.dir / "conf.kgl").find("login=jan\n"), std::string::npos);
}

TEST(SaveDataTest, PurgesAndWritesTheAdsAlsoWhenNoneAreLeft) {
    Fixture f;
    test::WriteBytes(f.dir / "conf.kgl", "id=1\n");
    test::WriteBytes(f.dir / "advs.kgl", kStoredAds);
    ASSERT_EQ(f.Load(), DataLoad::Loaded);
    f.clock = test::FixedClock(2027, 2, 1);  // ad 1 has expired
    EXPECT_TRUE(f.Save().ok());
    EXPECT_EQ(f.app.ads.ads_count(), 2);
    EXPECT_EQ(test::ReadBytes(f.dir / "advs.kgl").rfind("advs=2\nid=2\n", 0), 0u);

    f.clock = test::FixedClock(2028, 1, 1);  // every ad has expired
    EXPECT_TRUE(f.Save().ok());
    EXPECT_TRUE(f.app.ads.empty());
    EXPECT_EQ(test::ReadBytes(f.dir / "advs.kgl"), "advs=0\n");
    EXPECT_TRUE(fs::exists(f.dir / "conf.kgl"));
}

TEST(SaveDataTest, UnwritableSettingsFileSkipsTheWholeSave) {
    Fixture f;
    test::WriteBytes(f.dir / "advs.kgl", kStoredAds);
    fs::create_directory(f.dir / "conf.kgl");
    test::WriteBytes(f.dir / "conf.kgl" / "keep", "");  // cannot be replaced by a file
    ADV expired{};
    expired.id = 5;
    f.app.ads.Merge(expired);
    f.app.login = "jan";
    const std::vector<UnsavedFile> unsaved = {{f.dir / "conf.kgl", FileError::IsFolder}};
    EXPECT_EQ(f.Save().unsaved, unsaved);
    EXPECT_EQ(f.app.ads.ads_count(), 1);  // nothing purged
    EXPECT_EQ(test::ReadBytes(f.dir / "advs.kgl"), kStoredAds);
}

TEST(SaveDataTest, FailingAdsWriteKeepsTheOldStoreFileWhole) {
    if (!test::FileSizeLimit::kAvailable)
        GTEST_SKIP() << "no file size limit stands for a full disk here";
    Fixture f;
    test::WriteBytes(f.dir / "conf.kgl", "id=1\n");
    test::WriteBytes(f.dir / "advs.kgl", kStoredAds);
    ASSERT_EQ(f.Load(), DataLoad::Loaded);
    for (int id = 100; id < 200; ++id) {
        ADV ad{};
        ad.id = id;
        CopyField(ad.date_to, "20301231000000");
        f.app.ads.Merge(ad);
    }
    f.app.client_id = 2;
    {
        test::FileSizeLimit diskFull(4096);  // room for the settings, not for the ads
        const std::vector<UnsavedFile> unsaved = {{f.dir / "advs.kgl", FileError::TooLarge}};
        EXPECT_EQ(f.Save().unsaved, unsaved);
    }
    EXPECT_EQ(test::ReadBytes(f.dir / "advs.kgl"), kStoredAds);
    EXPECT_EQ(test::ReadBytes(f.dir / "conf.kgl").rfind("id=2\n", 0), 0u);
}

TEST(ApplyAutostartTest, RegistersTheDataDirectoryOrRemovesTheEntry) {
    AppData app;
    app.data_dir = "/home/jan/Kargolek";
    test::FakeAutostart autostart;
    app.startup = 1;
    ApplyAutostart(app, autostart);
    EXPECT_EQ(autostart.registered, fs::path("/home/jan/Kargolek"));
    app.startup = 0;
    ApplyAutostart(app, autostart);
    EXPECT_FALSE(autostart.registered.has_value());
    EXPECT_EQ(autostart.unregisterCalls, 1);
}

}  // namespace
}  // namespace kgl
