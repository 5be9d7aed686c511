#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/app/AppData.h"
#include "core/app/Settings.h"
#include "core/app/UpdateCycle.h"
#include "core/service/ServiceSession.h"
#include "core/store/KeyValue.h"
#include "core/store/StoreFile.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

namespace kgl {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOldStamp = "20261215080000";
constexpr const char* kNewStamp = "20261216120000";

std::string AdLines(int id, const char* city, const char* stamp) {
    std::ostringstream out;
    out << "id=" << id << "\npl=L\ndate_from=20261216000000\ndate_to=20271231000000\n"
        << "country_from=Polska\ncity_from=" << city << "\ndate_download=" << stamp
        << "\nlogin=spedytor\ncomment=Pilne|BR|ADR\nkoniec=1\n";
    return out.str();
}

std::string MessageLines(int id, const char* title) {
    return "id=" + std::to_string(id) + "\ntitle=" + title +
           "\ntext=Dzie\xf1 dobry\nfrom=spedytor\nto=demo\nkoniec=1\n";
}

ADV StoredAd(int id, const char* city) {
    ADV ad{};
    ad.id = id;
    ad.read = 1;
    ad.pl = 'P';
    CopyField(ad.date_to, "20271231000000");
    CopyField(ad.city_from, city);
    return ad;
}

class UpdateCycleTest : public ::testing::Test {
protected:
    UpdateCycleTest() {
        app.data_dir = fs::temp_directory_path() /
                       ("kgl-cycle-" + std::to_string(::getpid()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(app.data_dir);
        fs::create_directories(app.data_dir);
        app.client_id = 7;
        app.lastupdate = kOldStamp;
        app.updatebefore = "20261214080000";
        app.login = "demo";
        app.password = "demo";
    }
    ~UpdateCycleTest() override { fs::remove_all(app.data_dir); }

    static std::string ReadFile(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    AppData app;
    test::FakePlatform fake;
    std::vector<std::pair<int, int>>& notices = fake.observer.notices;
    std::vector<std::string>& events = fake.observer.events;
};

TEST_F(UpdateCycleTest, PollSendsClientIdAndEscapedStamp) {
    app.lastupdate = "2026 12";
    UpdateCycle cycle(app, fake.session, fake.clock, fake.observer);
    fake.transport.replies.push_back("0\n0\n");
    cycle.PollInfo();
    ASSERT_EQ(fake.transport.requests.size(), 1u);
    EXPECT_EQ(fake.transport.requests[0], fake.session.baseUrl() + "info.php?cid=7&lt=2026%2012");
}

TEST_F(UpdateCycleTest, PollRepliesDecidePendingAndNotice) {
    struct Case {
        std::optional<std::string> reply;  // nullopt: the service cannot be reached
        bool pending;
        std::vector<std::pair<int, int>> notices;
    };
    const Case cases[] = {
        {"0\n0\n", false, {}},
        {"0\n0", false, {}},
        {"0\n2\n", true, {{2, 0}}},
        {"4\n1\n", true, {{1, 4}}},
        {"5\n0\n1\n", true, {{0, 1}}},   // the third line rules the notice
        {"5\n0\n1", true, {{0, 5}}},     // only when ended by a line feed
        {"0\n0\n3\n", false, {{0, 3}}},  // announced, nothing to download
        {"5\n0\n0\n", true, {}},
        {"3", true, {{0, 3}}},
        {"", false, {}},
        {"<html>500 Internal Server Error</html>", false, {}},
        {"2147483647\n2147483647\n", true, {{2147483647, 2147483647}}},
        {std::nullopt, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.value_or("(unreachable)"));
        app.update_pending = 0;
        notices.clear();
        fake.transport.replies.clear();
        if (c.reply)
            fake.transport.replies.push_back(*c.reply);
        UpdateCycle cycle(app, fake.session, fake.clock, fake.observer);
        EXPECT_EQ(cycle.PollInfo(), c.reply.has_value());
        EXPECT_EQ(app.update_pending, c.pending ? 1 : 0);
        EXPECT_EQ(notices, c.notices);
        // The status bar says whether the service was reached, until the next poll.
        EXPECT_EQ(fake.observer.reachability.back(), c.reply.has_value());
    }
}

// One word per outage: the box comes when the service stops answering, only the status bar
// tells the polls that fail after it, and the first poll that gets through ends the outage, so
// that the next one is told again. A request the user asked for is always told.
// ('+' a poll answered, '-' a poll failed, 'S' the user's send failed.)
TEST_F(UpdateCycleTest, OneConnectionBoxPerOutage) {
    struct Case {
        const char* steps;
        std::size_t boxes;
    };
    const Case cases[] = {
        {"+++", 0},   {"-", 1},     {"----", 1}, {"+---+", 1},
        {"--+--", 2}, {"-+-+-", 3}, {"-S-", 2},  {"+S--+-", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        test::FakePlatform platform;
        UpdateCycle cycle(app, platform.session, platform.clock, platform.observer);
        std::vector<bool> reached;
        for (const char* step = c.steps; *step != '\0'; ++step) {
            if (*step == 'S') {
                EXPECT_FALSE(platform.session.Request("msg.php"));
                continue;
            }
            if (*step == '+')
                platform.transport.replies.push_back("0\n0\n");
            EXPECT_EQ(cycle.PollInfo(), *step == '+');
            reached.push_back(*step == '+');
        }
        EXPECT_EQ(platform.prompter.shown.size(), c.boxes);
        for (const test::ShownMessage& box : platform.prompter.shown)
            EXPECT_EQ(box.text, test::FakeTransport::kUnreachableBox);
        EXPECT_EQ(platform.observer.reachability, reached);
    }
}

// The connection box waits for the user while polls go on under it: the first poll that gets
// through clears the status bar's word and downloads its news, the box still open.
TEST_F(UpdateCycleTest, PollsGoOnWhileTheConnectionBoxIsOpen) {
    test::NestingPrompter prompter;
    ServiceSession session(test::kFakeServiceBase, fake.transport, prompter, fake.status,
                           fake.runner);
    fake.transport.downloads.push_back(std::string("lastupdate=") + kNewStamp + "\nadvs=1\n" +
                                       AdLines(3, "Opole", kNewStamp) + "msgs=0\n");
    UpdateCycle cycle(app, session, fake.clock, fake.observer);
    UpdateCheck underTheBox = UpdateCheck::NothingPending;
    prompter.whileOpen = [&] {
        EXPECT_FALSE(cycle.PollInfo());
        fake.transport.replies.push_back("1\n0\n");
        underTheBox = cycle.PollAndDownload();
    };
    EXPECT_EQ(cycle.PollAndDownload(), UpdateCheck::NothingPending);

    EXPECT_EQ(underTheBox, UpdateCheck::Applied);
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(fake.transport.requests.size(), 3u);
    EXPECT_EQ(fake.observer.reachability, (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(session.outage());
    EXPECT_EQ(app.lastupdate, kNewStamp);
    EXPECT_EQ(app.ads.ads_count(), 1);
}

// A download that keeps failing is tried again at every poll that reports the news, but told
// only when the trouble begins: once per run of failures of one kind, again after a download
// went through. ('f' the download failed, 'n' not saved, 'a' applied.)
TEST_F(UpdateCycleTest, ALastingDownloadTroubleIsToldOnce) {
    struct Case {
        const char* downloads;
        std::size_t boxes;
    };
    const Case cases[] = {
        {"fff", 1}, {"nnn", 1}, {"ffaff", 2}, {"fnnf", 3}, {"nana", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.downloads);
        AppData data;
        data.data_dir = app.data_dir / c.downloads;
        fs::create_directories(data.data_dir);
        data.lastupdate = kOldStamp;
        test::FakePlatform platform;
        UpdateCycle cycle(data, platform.session, platform.clock, platform.observer);
        for (const char* step = c.downloads; *step != '\0'; ++step) {
            // A directory where conf.kgl goes keeps the stamp from being saved.
            fs::remove_all(data.data_dir / "conf.kgl");
            if (*step == 'n')
                fs::create_directories(data.data_dir / "conf.kgl" / "x");
            platform.transport.replies.push_back("1\n0\n");
            if (*step == 'f')
                platform.transport.downloads.push_back(std::nullopt);
            else
                platform.transport.downloads.push_back(std::string("lastupdate=") + kNewStamp +
                                                       "\nadvs=0\nmsgs=0\n");
            const UpdateCheck expected = *step == 'f'   ? UpdateCheck::DownloadFailed
                                         : *step == 'n' ? UpdateCheck::NotSaved
                                                        : UpdateCheck::Applied;
            EXPECT_EQ(cycle.PollAndDownload(), expected);
        }
        EXPECT_EQ(platform.prompter.shown.size(), c.boxes);
    }
}

// The stamp's save after an applied download may be the run's first word on where the password
// is kept: it is told, although the download itself went well.
TEST_F(UpdateCycleTest, WhereThePasswordIsKeptIsToldAfterAnAppliedDownload) {
    app.login = "jan";
    app.password = "haslo";
    app.remember = 1;
    app.password_in_settings_file = true;
    fake.transport.replies.push_back("1\n0\n");
    fake.transport.downloads.push_back(std::string("lastupdate=") + kNewStamp +
                                       "\nadvs=0\nmsgs=0\n");
    UpdateCycle cycle(app, fake.session, fake.clock, fake.observer);
    EXPECT_EQ(cycle.PollAndDownload(), UpdateCheck::Applied);
    ASSERT_EQ(fake.prompter.shown.size(), 1u);
    EXPECT_EQ(fake.prompter.shown[0].text, PasswordKeepingText(PasswordKeeping::InSettingsFile));
}

// A full store drops the new ads of every download while it stays full: told once, and the stamp
// stays for as long, so that they come again.
TEST_F(UpdateCycleTest, AFullStoreIsToldOnceWhileItStaysFull) {
    for (int id = 1; id <= AdStore::kMaxAds; ++id)
        app.ads.Merge(StoredAd(id, "Opole"));
    for (int poll = 1; poll <= 3; ++poll) {
        fake.transport.replies.push_back("1\n0\n");
        fake.transport.downloads.push_back(std::string("lastupdate=") + kNewStamp + "\nadvs=1\n" +
                                           AdLines(AdStore::kMaxAds + poll, "Nysa", kNewStamp) +
                                           "msgs=0\n");
    }
    UpdateCycle cycle(app, fake.session, fake.clock, fake.observer);
    for (int poll = 1; poll <= 3; ++poll)
        EXPECT_EQ(cycle.PollAndDownload(), UpdateCheck::Applied);
    ASSERT_EQ(fake.prompter.shown.size(), 1u);
    EXPECT_EQ(fake.prompter.shown[0].text,
              "Przekroczono limit ogłoszeń.\nLiczba ogłoszeń, których nie zapisano: 1.\n"
              "Zostaną pobrane ponownie przy następnym pobieraniu danych.");
    EXPECT_EQ(app.lastupdate, kOldStamp);
    EXPECT_EQ(ReadFile(app.data_dir / "conf.kgl").find(kNewStamp), std::string::npos);
}

TEST_F(UpdateCycleTest, NothingPendingDownloadsNothing) {
    UpdateCycle cycle(app, fake.session, fake.clock, fake.observer);
    cycle.CheckForUpdate();
    EXPECT_TRUE(fake.transport.downloadUrls.empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(UpdateCycleTest, DownloadMergesSavesAndRefreshes) {
    app.ads.Merge(StoredAd(1, "Kraków"));
    app.ads.Merge(StoredAd(2, "Gdańsk"));
    app.update_pending = 1;
    fake.transport.downloads.push_back(std::string("lastupdate=") + kNewStamp + "\nadvs=2\n" +
                                       AdLines(2, "Pozna\xf1", kNewStamp) +
                                       AdLines(3,
                                               "\xa3\xf3"
                                               "d\x9f",
                                               kNewStamp) +
                                       "msgs=1\n" + MessageLines(40, "Zlecenie"));
    UpdateCycle cycle(app, fake.session, fake.clock, fake.observer);
    EXPECT_EQ(cycle.CheckForUpdate(), UpdateCheck::Applied);

    ASSERT_EQ(fake.transport.downloadUrls.size(), 1u);
    EXPECT_EQ(fake.transport.downloadUrls[0],
              fake.session.baseUrl() + "/getdata.php?cid=7&lt=" + kOldStamp);
    EXPECT_EQ(app.update_pending, 0);
    EXPECT_EQ(app.lastupdate, kNewStamp);
    EXPECT_EQ(app.updatebefore, kOldStamp);

    // Replaced in place and unread again; the new one follows at the end.
    ASSERT_EQ(app.ads.ads_count(), 3);
    EXPECT_STREQ(app.ads[0].city_from, "Kraków");
    EXPECT_EQ(app.ads[1].id, 2);
    EXPECT_STREQ(app.ads[1].city_from, "Pozna\xf1");
    EXPECT_EQ(app.ads[1].read, 0);
    EXPECT_EQ(app.ads[2].id, 3);
    EXPECT_STREQ(app.ads[2].date_download, kNewStamp);
    ASSERT_EQ(app.msgs.msgs_count(), 1);
    EXPECT_STREQ(app.msgs[0].title, "Zlecenie");

    EXPECT_NE(ReadFile(app.data_dir / "conf.kgl").find(std::string("lastupdate=") + kNewStamp),
              std::string::npos);
    EXPECT_NE(ReadFile(app.data_dir / "advs.kgl").find("advs=3\n"), std::string::npos);
    ASSERT_TRUE(fs::is_directory(app.data_dir / "msgs"));
    EXPECT_EQ(std::distance(fs::directory_iterator(app.data_dir / "msgs"), {}), 1);

    EXPECT_EQ(events, (std::vector<std::string>{"show download notice", "refresh",
                                                "hide download notice"}));
    EXPECT_EQ(fake.status.texts,
              (std::vector<std::string>{"Trwa pobieranie danych z serwera", ""}));
}

// The alert comes only after a download was applied and saved, with alerts on, and counts the
// new ads that the active filters accept: the stored ad from Poznań came with an earlier download.
TEST_F(UpdateCycleTest, AppliedDownloadAnnouncesNewAdsMatchingTheActiveFilters) {
    const std::string download =
        std::string("lastupdate=") + kNewStamp + "\nadvs=3\n" + AdLines(2, "Pozna\xf1", kNewStamp) +
        AdLines(3, "Opole", kNewStamp) + AdLines(4, "Pozna\xf1 Wilda", kNewStamp) + "msgs=0\n";
    const std::vector<std::string> quiet = {"show download notice", "refresh",
                                            "hide download notice"};
    struct Case {
        const char* name;
        int32_t filterAlerts;
        bool filterActive;
        std::optional<std::string> download;
        bool confBlocked;
        int announced;  // 0: no alert
    };
    const Case cases[] = {
        {"alerts on", 1, true, download, false, 2},
        {"alerts off", 0, true, download, false, 0},
        {"no active filter", 1, false, download, false, 0},
        {"download failed", 1, true, std::nullopt, false, 0},
        {"not saved", 1, true, download, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppData data;
        data.data_dir = app.data_dir / c.name;
        fs::create_directories(data.data_dir);
        if (c.confBlocked)
            fs::create_directories(data.data_dir / "conf.kgl" / "x");  // cannot become a file
        data.lastupdate = kOldStamp;
        data.update_pending = 1;
        data.filter_alerts = c.filterAlerts;
        FILTER fromPoznan;
        fromPoznan.city_from = "Pozna";
        fromPoznan.active = c.filterActive;
        data.filters = {fromPoznan};
        ADV earlier = StoredAd(1, "Pozna\xf1");
        CopyField(earlier.date_download, kOldStamp);
        data.ads.Merge(earlier);
        test::FakePlatform platform;
        platform.transport.downloads.push_back(c.download);
        UpdateCycle cycle(data, platform.session, platform.clock, platform.observer);
        cycle.CheckForUpdate();

        if (c.announced == 0) {
            EXPECT_EQ(platform.observer.events, quiet);
            continue;
        }
        EXPECT_EQ(platform.observer.events,
                  (std::vector<std::string>{"show download notice", "refresh", "filter matches",
                                            "hide download notice"}));
        ASSERT_EQ(platform.observer.filterNews.size(), 1u);
        EXPECT_EQ(platform.observer.filterNews[0].count, c.announced);
        EXPECT_EQ(
            platform.observer.filterNews[0].routes,
            (std::vector<std::string>{"Polska, Pozna\xf1 \x96 ", "Polska, Pozna\xf1 Wilda \x96 "}));
    }
}

TEST_F(UpdateCycleTest, TwoActivationsStartOneDownload) {
    app.update_pending = 1;
    fake.transport.downloads.push_back(std::string("lastupdate=") + kNewStamp +
                                       "\nadvs=0\nmsgs=0\n");
    fake.transport.downloads.push_back(std::string("lastupdate=20300101000000\nadvs=0\nmsgs=0\n"));
    UpdateCycle cycle(app, fake.session, fake.clock, fake.observer);
    EXPECT_EQ(cycle.CheckForUpdate(), UpdateCheck::Applied);
    EXPECT_EQ(cycle.CheckForUpdate(), UpdateCheck::NothingPending);
    EXPECT_EQ(fake.transport.downloadUrls.size(), 1u);
    EXPECT_EQ(app.lastupdate, kNewStamp);
}

// While a download runs, neither a poll nor another activation asks the service anything: the
// poll after the download reports what came meanwhile, and the activation after it downloads.
TEST_F(UpdateCycleTest, NoPollNorSecondDownloadDuringADownload) {
    app.update_pending = 1;
    fake.transport.downloads.push_back(std::string("lastupdate=") + kNewStamp +
                                       "\nadvs=0\nmsgs=0\n");
    fake.transport.downloads.push_back(std::string("lastupdate=20300101000000\nadvs=0\nmsgs=0\n"));
    fake.transport.replies.push_back("1\n0\n");
    UpdateCycle* running = nullptr;
    bool polled = false;
    UpdateCheck second = UpdateCheck::Applied;
    fake.observer.onShowDownloadNotice = [&] {
        polled = running->PollInfo();
        app.update_pending = 1;
        second = running->CheckForUpdate();
    };
    UpdateCycle cycle(app, fake.session, fake.clock, fake.observer);
    running = &cycle;

    EXPECT_EQ(cycle.CheckForUpdate(), UpdateCheck::Applied);
    EXPECT_TRUE(polled);
    EXPECT_EQ(second, UpdateCheck::NothingPending);
    EXPECT_TRUE(fake.transport.requests.empty());
    EXPECT_EQ(fake.transport.downloadUrls.size(), 1u);
    EXPECT_EQ(app.lastupdate, kNewStamp);

    fake.observer.onShowDownloadNotice = nullptr;
    EXPECT_EQ(cycle.CheckForUpdate(), UpdateCheck::Applied);  // the next activation after it
    EXPECT_EQ(fake.transport.downloadUrls.size(), 2u);
    EXPECT_EQ(app.lastupdate, "20300101000000");
}

TEST_F(UpdateCycleTest, FailedDownloadAppliesNothing) {
    // A dwd.kgl left from an earlier download must not be merged a second time.
    std::ofstream(app.data_dir / "dwd.kgl") << "lastupdate=20300101000000\nadvs=1\n"
                                            << AdLines(9, "Opole", "20300101000000");
    app.update_pending = 1;
    fake.transport.downloads.push_back(std::nullopt);
    UpdateCycle cycle(app, fake.session, fake.clock, fake.observer);
    EXPECT_EQ(cycle.CheckForUpdate(), UpdateCheck::DownloadFailed);

    EXPECT_EQ(fake.transport.downloadUrls.size(), 1u);
    EXPECT_EQ(app.update_pending, 0);
    EXPECT_EQ(app.lastupdate, kOldStamp);
    EXPECT_EQ(app.ads.ads_count(), 0);
    EXPECT_FALSE(fs::exists(app.data_dir / "conf.kgl"));
    EXPECT_EQ(events, (std::vector<std::string>{"show download notice", "refresh",
                                                "hide download notice"}));
    ASSERT_EQ(fake.prompter.shown.size(), 1u);
    EXPECT_EQ(fake.prompter.shown[0].icon, MessageIcon::Error);
    // The transport's own cause and the address, never the account's query.
    EXPECT_EQ(fake.prompter.shown[0].text,
              std::string("Nie udało się pobrać nowych danych z serwera (") +
                  test::kFakeServiceBase +
                  "getdata.php):\nPołączenie zostało przerwane przed końcem odpowiedzi "
                  "serwera (18).\nNic nie zostało zmienione; dane zostaną pobrane ponownie przy "
                  "następnym połączeniu z serwerem.");
}

// A download that arrived but is not whole is told as such, naming the file.
TEST_F(UpdateCycleTest, ADownloadCutShortIsToldAsCut) {
    app.update_pending = 1;
    fake.transport.downloads.push_back(std::string("lastupdate=") + kNewStamp + "\nadvs=2\n" +
                                       AdLines(9, "Opole", kNewStamp));
    UpdateCycle cycle(app, fake.session, fake.clock, fake.observer);
    EXPECT_EQ(cycle.CheckForUpdate(), UpdateCheck::DownloadFailed);
    ASSERT_EQ(fake.prompter.shown.size(), 1u);
    EXPECT_NE(fake.prompter.shown[0].text.find(
                  "pobrany plik " + (app.data_dir / "dwd.kgl").string() + " jest niekompletny"),
              std::string::npos)
        << fake.prompter.shown[0].text;
}

TEST_F(UpdateCycleTest, DownloadWithoutStampMergesTheRestAndKeepsTheStamp) {
    UpdateCycle cycle(app, fake.session, fake.clock, fake.observer);
    EXPECT_EQ(test::DeliverDownload(cycle, app, fake.transport,
                                    "stamp=x\nadvs=1\n" + AdLines(9, "Opole", kNewStamp) +
                                        "msgs=1\n" + MessageLines(41, "Pytanie")),
              UpdateCheck::Applied);
    EXPECT_EQ(app.lastupdate, kOldStamp);
    EXPECT_EQ(app.updatebefore, "20261214080000");
    EXPECT_EQ(app.ads.ads_count(), 1);
    EXPECT_EQ(app.msgs.msgs_count(), 1);
}

TEST_F(UpdateCycleTest, ErrorPageAsDownloadChangesNoStore) {
    UpdateCycle cycle(app, fake.session, fake.clock, fake.observer);
    EXPECT_EQ(test::DeliverDownload(cycle, app, fake.transport, "<html><body>500</body></html>\n"),
              UpdateCheck::DownloadFailed);
    EXPECT_EQ(app.lastupdate, kOldStamp);
    EXPECT_EQ(app.ads.ads_count(), 0);
    EXPECT_EQ(app.msgs.msgs_count(), 0);
    EXPECT_FALSE(fs::exists(app.data_dir / "dwd.kgl"));
}

// A stamp that cannot be one marks a broken reply: it is told, and nothing of it is applied, so no
// stamp can grow conf.kgl or travel back to the service.
TEST_F(UpdateCycleTest, ImplausibleStampAppliesNothing) {
    const std::string body =
        "advs=1\n" + AdLines(9, "Opole", kNewStamp) + "msgs=1\n" + MessageLines(41, "Pytanie");
    const std::pair<std::string, bool> cases[] = {
        {kNewStamp, true},
        {"7", true},
        {std::string(20, '9'), true},
        {"", false},
        {std::string(21, '9'), false},
        {std::string(3000, '7'), false},
        {"2026121612000a", false},
        {"20261216 120000", false},
        {"-20261216120000", false},
        {"20261216120000&cid=1", false},
        {"20261216120000\xff", false},
    };
    for (const auto& [stamp, plausible] : cases) {
        SCOPED_TRACE(stamp.substr(0, 40));
        AppData before;
        before.data_dir = app.data_dir / std::to_string(stamp.size());
        fs::remove_all(before.data_dir);
        fs::create_directories(before.data_dir);
        before.lastupdate = kOldStamp;
        test::FakePlatform platform;
        UpdateCycle cycle(before, platform.session, platform.clock, platform.observer);
        const UpdateCheck result = test::DeliverDownload(cycle, before, platform.transport,
                                                         "lastupdate=" + stamp + "\n" + body);
        if (plausible) {
            EXPECT_EQ(result, UpdateCheck::Applied);
            EXPECT_EQ(before.lastupdate, stamp);
            continue;
        }
        EXPECT_EQ(result, UpdateCheck::DownloadFailed);
        EXPECT_EQ(before.lastupdate, kOldStamp);
        EXPECT_EQ(before.ads.ads_count(), 0);
        EXPECT_EQ(before.msgs.msgs_count(), 0);
        EXPECT_FALSE(fs::exists(before.data_dir / "conf.kgl"));
        EXPECT_FALSE(fs::exists(before.data_dir / "advs.kgl"));
        EXPECT_FALSE(fs::exists(before.data_dir / "msgs"));
        ASSERT_EQ(platform.prompter.shown.size(), 1u);
        EXPECT_EQ(platform.prompter.shown[0].icon, MessageIcon::Error);
    }
}

TEST_F(UpdateCycleTest, MissingDownloadFileIsNotProcessed) {
    UpdateCycle cycle(app, fake.session, fake.clock, fake.observer);
    EXPECT_EQ(test::DeliverDownload(cycle, app, fake.transport, test::FakeTransport::kLeaveTheFile),
              UpdateCheck::DownloadFailed);
    EXPECT_FALSE(fs::exists(app.data_dir / "conf.kgl"));
}

// A download whose body was cut anywhere is applied whole or not at all, never in part.
TEST_F(UpdateCycleTest, DownloadCutAnywhereIsAppliedWholeOrNotAtAll) {
    const std::string full = std::string("lastupdate=") + kNewStamp + "\nadvs=2\n" +
                             AdLines(2, "Opole", kNewStamp) + AdLines(3, "Nysa", kNewStamp) +
                             "msgs=2\n" + MessageLines(40, "Zlecenie") + MessageLines(41, "Cena");
    for (std::size_t cut = 0; cut <= full.size(); ++cut) {
        SCOPED_TRACE(cut);
        AppData before;
        before.data_dir = app.data_dir / std::to_string(cut);
        fs::create_directories(before.data_dir);
        before.lastupdate = kOldStamp;
        test::FakePlatform platform;
        UpdateCycle cycle(before, platform.session, platform.clock, platform.observer);
        const UpdateCheck result =
            test::DeliverDownload(cycle, before, platform.transport, full.substr(0, cut));
        if (result == UpdateCheck::Applied) {
            // Only the end line may be cut: "k" still names "koniec", and it carries no data.
            EXPECT_GE(cut, full.size() - std::string("koniec=1\n").size() + 1);
            EXPECT_EQ(before.ads.ads_count(), 2);
            EXPECT_EQ(before.msgs.msgs_count(), 2);
            EXPECT_EQ(before.lastupdate, kNewStamp);
        } else {
            EXPECT_EQ(result, UpdateCheck::DownloadFailed);
            EXPECT_EQ(before.ads.ads_count(), 0);
            EXPECT_EQ(before.msgs.msgs_count(), 0);
            EXPECT_EQ(before.lastupdate, kOldStamp);
            EXPECT_FALSE(fs::exists(before.data_dir / "conf.kgl"));
        }
        fs::remove_all(before.data_dir);
    }
}

// What one user writes into an ad or a message cannot rewrite the records around it.
TEST_F(UpdateCycleTest, LongTextsCannotForgeRecords) {
    const std::string hiddenInRemark = std::string(1015, 'r') + "k=1";
    const std::string forgedId = std::string(1020, 'x') + "=1";
    app.ads.Merge(StoredAd(1, "Gdańsk"));
    std::ostringstream download;
    download << "lastupdate=" << kNewStamp << "\nadvs=2\n"
             << "id=7\npl=L\ndate_to=20271231000000\ncomment=" << hiddenInRemark << "\nkoniec=1\n"
             << "id=8\npl=L\ndate_to=20271231000000\ncomment=" << forgedId << "\nkoniec=1\n"
             << "msgs=3\n"
             << "id=40\ntitle=a\ntext=" << std::string(1018, 't')
             << "koniec=1\nfrom=anna\nkoniec=1\n"
             << MessageLines(41, "b") << MessageLines(42, "c");
    UpdateCycle cycle(app, fake.session, fake.clock, fake.observer);
    EXPECT_EQ(test::DeliverDownload(cycle, app, fake.transport, download.str()),
              UpdateCheck::Applied);
    ASSERT_EQ(app.ads.ads_count(), 3);
    EXPECT_STREQ(app.ads[0].city_from, "Gdańsk");
    EXPECT_EQ(std::string(app.ads[1].comment), hiddenInRemark);
    EXPECT_EQ(app.ads[2].id, 8);
    ASSERT_EQ(app.msgs.msgs_count(), 3);
    EXPECT_EQ(app.msgs[0].id, 40);
    EXPECT_EQ(std::string(app.msgs[0].text).size(), 1018u + 8u);
    EXPECT_STREQ(app.msgs[0].from, "anna");
    EXPECT_STREQ(app.msgs[2].title, "c");
    EXPECT_EQ(app.lastupdate, kNewStamp);
}

// Whichever file of a download cannot be written, the stamp stays on disk and in memory, the user
// is told once, and the same download applied again once there is room stores everything once.
TEST_F(UpdateCycleTest, FailedSaveKeepsTheStampAndTheNextDownloadStoresEverythingOnce) {
    const std::string download = std::string("lastupdate=") + kNewStamp + "\nadvs=1\n" +
                                 AdLines(3, "Nysa", kNewStamp) + "msgs=2\n" +
                                 MessageLines(40, "a") + MessageLines(40, "b");
    const char* const blocked[] = {"msgs", "advs.kgl", "conf.kgl"};
    for (const char* name : blocked) {
        SCOPED_TRACE(name);
        AppData data;
        data.data_dir = app.data_dir / name;
        fs::create_directories(data.data_dir);
        if (std::string(name) == "msgs")
            test::WriteBytes(data.data_dir / name, "");  // a file where the directory goes
        else
            fs::create_directories(data.data_dir / name / "x");  // a directory where a file goes
        data.lastupdate = kOldStamp;
        data.updatebefore = "20261214080000";
        test::FakePlatform platform;
        UpdateCycle cycle(data, platform.session, platform.clock, platform.observer);

        EXPECT_EQ(test::DeliverDownload(cycle, data, platform.transport, download),
                  UpdateCheck::NotSaved);
        EXPECT_EQ(data.lastupdate, kOldStamp);
        EXPECT_EQ(data.updatebefore, "20261214080000");
        EXPECT_EQ(ReadFile(data.data_dir / "conf.kgl").find(kNewStamp), std::string::npos);
        ASSERT_EQ(platform.prompter.shown.size(), 1u);
        EXPECT_NE(platform.prompter.shown[0].text.find(name), std::string::npos);
        EXPECT_NE(platform.prompter.shown[0].text.find("pobrane ponownie"), std::string::npos);

        fs::remove_all(data.data_dir / name);
        EXPECT_EQ(test::DeliverDownload(cycle, data, platform.transport, download),
                  UpdateCheck::Applied);
        EXPECT_EQ(data.lastupdate, kNewStamp);
        EXPECT_EQ(data.updatebefore, kOldStamp);
        EXPECT_EQ(data.ads.ads_count(), 1);
        EXPECT_EQ(data.msgs.msgs_count(), 2);

        AppData reloaded;
        reloaded.data_dir = data.data_dir;
        ASSERT_EQ(LoadData(reloaded, platform.secrets, platform.prompter), DataLoad::Loaded);
        EXPECT_EQ(reloaded.lastupdate, kNewStamp);
        EXPECT_EQ(reloaded.ads.ads_count(), 1);
        EXPECT_EQ(reloaded.msgs.msgs_count(), 2);
    }
}

// The download notice stays above every window: what went wrong is told once it is gone.
TEST_F(UpdateCycleTest, FailuresAreToldAfterTheDownloadNoticeIsGone) {
    test::WriteBytes(app.data_dir / "msgs", "a file where the directory goes");
    app.update_pending = 1;
    fake.transport.downloads.push_back(std::string("lastupdate=") + kNewStamp +
                                       "\nadvs=0\nmsgs=1\n" + MessageLines(40, "a"));
    std::size_t boxesWhileShown = 0;
    fake.observer.onHideDownloadNotice = [&] { boxesWhileShown = fake.prompter.shown.size(); };
    UpdateCycle cycle(app, fake.session, fake.clock, fake.observer);
    EXPECT_EQ(cycle.CheckForUpdate(), UpdateCheck::NotSaved);
    EXPECT_EQ(boxesWhileShown, 0u);
    EXPECT_EQ(fake.prompter.shown.size(), 1u);
}

// A download of `count` ads numbered from `firstId`, of which the first `expired` ended
// yesterday (the fake clock's day is 2026-12-16).
std::string ManyAdsDownload(const char* stamp, int firstId, int count, int expired = 0) {
    std::string out = std::string("lastupdate=") + stamp + "\nadvs=" + std::to_string(count) + "\n";
    for (int n = 0; n < count; ++n) {
        out += "id=" + std::to_string(firstId + n) +
               "\ndate_to=" + (n < expired ? "20261215235959" : "20271231000000") + "\nkoniec=1\n";
    }
    return out + "msgs=0\n";
}

// More new ads than the store takes: one box that says how many did not fit.
TEST_F(UpdateCycleTest, FullStoreIsToldOncePerDownload) {
    UpdateCycle cycle(app, fake.session, fake.clock, fake.observer);
    EXPECT_EQ(test::DeliverDownload(cycle, app, fake.transport,
                                    ManyAdsDownload(kNewStamp, 1, AdStore::kMaxAds + 2500)),
              UpdateCheck::Applied);
    EXPECT_EQ(app.ads.ads_count(), AdStore::kMaxAds);
    ASSERT_EQ(fake.prompter.shown.size(), 1u);
    EXPECT_NE(fake.prompter.shown[0].text.find("Liczba ogłoszeń, których nie zapisano: 2500."),
              std::string::npos);
    EXPECT_EQ(fake.prompter.shown[0].caption, "Uwaga");
}

// A store at its limit with ads that expired since the last download: they make room before the
// new ads arrive, and nothing of the download is lost.
TEST_F(UpdateCycleTest, ExpiredAdsMakeRoomBeforeNewAdsAreMerged) {
    UpdateCycle cycle(app, fake.session, fake.clock, fake.observer);
    const int expired = 2239;
    ASSERT_EQ(test::DeliverDownload(cycle, app, fake.transport,
                                    ManyAdsDownload(kOldStamp, 1, AdStore::kMaxAds, expired)),
              UpdateCheck::Applied);
    ASSERT_EQ(app.ads.ads_count(), AdStore::kMaxAds);

    EXPECT_EQ(
        test::DeliverDownload(cycle, app, fake.transport, ManyAdsDownload(kNewStamp, 100000, 7)),
        UpdateCheck::Applied);
    EXPECT_EQ(app.ads.ads_count(), AdStore::kMaxAds - expired + 7);
    EXPECT_EQ(app.ads.IdAt(app.ads.ads_count() - 1), 100006);
    EXPECT_EQ(app.lastupdate, kNewStamp);
    EXPECT_TRUE(fake.prompter.shown.empty());
}

}  // namespace
}  // namespace kgl

namespace kgl {
namespace {

// Keeps what is started until the test lets it run, as a worker thread would finish it later.
class DeferredRunner : public WorkRunner {
public:
    void Run(const std::function<void()>& work, Wait) override { work(); }
    void Start(std::function<void()> work, std::function<void()> done) override {
        started.push_back({std::move(work), std::move(done)});
    }
    // Runs the oldest started work, then its end, as the caller's thread would receive it.
    void FinishNext() {
        auto [work, done] = std::move(started.front());
        started.erase(started.begin());
        work();
        done();
    }

    std::vector<std::pair<std::function<void()>, std::function<void()>>> started;
};

class BackgroundUpdateTest : public UpdateCycleTest {
protected:
    BackgroundUpdateTest()
        : session(test::kFakeServiceBase, fake.transport, fake.prompter, fake.status, runner) {
        app.ads.Merge(StoredAd(1, "Opole"));
        app.ads.Merge(StoredAd(2, "Kalisz"));
        EXPECT_TRUE(SaveData(app, fake.secrets, fake.clock).ok());
        savedConf = ReadFile(app.data_dir / "conf.kgl");
        app.update_pending = 1;
        fake.transport.downloads.push_back(std::string("lastupdate=") + kNewStamp + "\nadvs=1\n" +
                                           AdLines(3, "Gniezno", kNewStamp) + "msgs=1\n" +
                                           MessageLines(40, "Zlecenie"));
    }

    DeferredRunner runner;
    ServiceSession session;
    std::string savedConf;
};

// The download and the merge each end later, on the caller's thread; until the merge has ended
// the store, the messages and the stamp are as they were, and the stamp is written last.
TEST_F(BackgroundUpdateTest, TheMergeTakesTheStoresPlaceOnlyOnceItHasEnded) {
    UpdateCycle cycle(app, session, fake.clock, fake.observer);
    EXPECT_EQ(cycle.CheckForUpdate(), UpdateCheck::Running);
    EXPECT_TRUE(cycle.downloading());
    EXPECT_EQ(cycle.CheckForUpdate(), UpdateCheck::NothingPending);

    runner.FinishNext();  // the download
    ASSERT_EQ(runner.started.size(), 1u);
    EXPECT_EQ(app.ads.ads_count(), 2);
    EXPECT_EQ(app.lastupdate, kOldStamp);
    EXPECT_EQ(ReadFile(app.data_dir / "conf.kgl"), savedConf);

    runner.FinishNext();  // the merge, on a copy
    EXPECT_FALSE(cycle.downloading());
    ASSERT_EQ(app.ads.ads_count(), 3);
    EXPECT_STREQ(app.ads[2].city_from, "Gniezno");
    EXPECT_EQ(app.msgs.msgs_count(), 1);
    EXPECT_EQ(app.lastupdate, kNewStamp);
    EXPECT_NE(ReadFile(app.data_dir / "conf.kgl").find(kNewStamp), std::string::npos);
    EXPECT_NE(ReadFile(app.data_dir / "advs.kgl").find("city_from=Gniezno"), std::string::npos);
    EXPECT_EQ(events, (std::vector<std::string>{"show download notice", "refresh",
                                                "hide download notice"}));
    EXPECT_TRUE(fake.prompter.shown.empty());
}

// News start their download at once, in the background: the window need not change activation
// (it may be in front, behind or in the tray), and the poll returns while the download runs.
TEST_F(BackgroundUpdateTest, APollWithNewsStartsTheDownloadWithoutAnActivation) {
    app.update_pending = 0;
    fake.transport.replies.push_back("1\n1\n");
    UpdateCycle cycle(app, session, fake.clock, fake.observer);
    EXPECT_EQ(cycle.PollAndDownload(), UpdateCheck::Running);
    EXPECT_EQ(notices, (std::vector<std::pair<int, int>>{{1, 1}}));
    ASSERT_EQ(runner.started.size(), 1u);
    EXPECT_EQ(app.update_pending, 0);

    runner.FinishNext();
    runner.FinishNext();
    EXPECT_EQ(app.lastupdate, kNewStamp);
    EXPECT_EQ(app.ads.ads_count(), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"show download notice", "refresh",
                                                "hide download notice"}));

    fake.transport.replies.push_back("0\n0\n");
    EXPECT_EQ(cycle.PollAndDownload(), UpdateCheck::NothingPending);
    EXPECT_TRUE(runner.started.empty());
}

// "Anuluj" is the user's choice: later polls announce the news again but leave the download to
// the window's next activation change.
TEST_F(BackgroundUpdateTest, AfterACancelPollsWaitForAnActivation) {
    app.update_pending = 0;
    fake.transport.replies.push_back("1\n0\n");
    UpdateCycle cycle(app, session, fake.clock, fake.observer);
    ASSERT_EQ(cycle.PollAndDownload(), UpdateCheck::Running);
    fake.observer.shownProgress->cancel = true;
    runner.FinishNext();

    fake.transport.replies.push_back("1\n0\n");
    EXPECT_EQ(cycle.PollAndDownload(), UpdateCheck::NothingPending);
    EXPECT_TRUE(runner.started.empty());
    EXPECT_EQ(app.update_pending, 1);
    EXPECT_EQ(notices.size(), 2u);

    EXPECT_EQ(cycle.CheckForUpdate(), UpdateCheck::Running);
    runner.FinishNext();
    runner.FinishNext();
    EXPECT_EQ(app.lastupdate, kNewStamp);
    // Polls download by themselves again.
    fake.transport.replies.push_back("1\n0\n");
    fake.transport.downloads.push_back(std::string("lastupdate=20300101000000\nadvs=0\nmsgs=0\n"));
    EXPECT_EQ(cycle.PollAndDownload(), UpdateCheck::Running);
}

// An ad the user deleted while a download ran is still in that download, made before the
// deletion: it stays deleted, in the store and in advs.kgl.
TEST_F(BackgroundUpdateTest, AnAdDeletedDuringTheDownloadIsNotMergedBack) {
    fake.transport.downloads = {std::string("lastupdate=") + kNewStamp + "\nadvs=2\n" +
                                AdLines(1, "Opole", kNewStamp) + AdLines(3, "Gniezno", kNewStamp) +
                                "msgs=0\n"};
    UpdateCycle cycle(app, session, fake.clock, fake.observer);
    ASSERT_EQ(cycle.CheckForUpdate(), UpdateCheck::Running);
    ASSERT_EQ(app.ads.IdAt(0), 1);
    app.ads.Withdraw(0);
    runner.FinishNext();
    runner.FinishNext();

    ASSERT_EQ(app.ads.ads_count(), 2);
    EXPECT_EQ(app.ads.IdAt(0), 2);
    EXPECT_EQ(app.ads.IdAt(1), 3);
    EXPECT_EQ(app.lastupdate, kNewStamp);
    EXPECT_EQ(ReadFile(app.data_dir / "advs.kgl").find("\nid=1\n"), std::string::npos);
}

// What the user did to the store while the merge ran (here: read an ad) is not undone by it.
TEST_F(BackgroundUpdateTest, AStoreChangedDuringTheMergeIsMergedAgainKeepingTheChange) {
    UpdateCycle cycle(app, session, fake.clock, fake.observer);
    cycle.CheckForUpdate();
    runner.FinishNext();
    app.ads.MarkRead(0);
    const int32_t readId = app.ads[0].id;
    runner.FinishNext();

    ASSERT_EQ(app.ads.ads_count(), 3);
    EXPECT_EQ(app.ads[0].id, readId);
    EXPECT_EQ(app.ads[0].read, 1);
    EXPECT_EQ(app.lastupdate, kNewStamp);
    EXPECT_EQ(app.msgs.msgs_count(), 1);
}

// "Anuluj": nothing applied, nothing told, the stamp kept, and the next activation after a poll
// downloads the update again.
TEST_F(BackgroundUpdateTest, ACancelledDownloadChangesNothing) {
    UpdateCycle cycle(app, session, fake.clock, fake.observer);
    cycle.CheckForUpdate();
    ASSERT_NE(fake.observer.shownProgress, nullptr);
    fake.observer.shownProgress->cancel = true;
    runner.FinishNext();

    EXPECT_FALSE(cycle.downloading());
    EXPECT_TRUE(runner.started.empty());
    EXPECT_EQ(app.ads.ads_count(), 2);
    EXPECT_EQ(app.lastupdate, kOldStamp);
    EXPECT_EQ(ReadFile(app.data_dir / "conf.kgl"), savedConf);
    EXPECT_TRUE(fake.prompter.shown.empty());
    EXPECT_EQ(events.back(), "hide download notice");

    fake.transport.replies.push_back("1\n0\n");
    ASSERT_TRUE(cycle.PollInfo());
    EXPECT_EQ(cycle.CheckForUpdate(), UpdateCheck::Running);
    runner.FinishNext();
    runner.FinishNext();
    EXPECT_EQ(app.lastupdate, kNewStamp);
}

}  // namespace
}  // namespace kgl

namespace kgl {
namespace {

// Keeps the work it is given, its end and the steps on the caller's thread, for the test to run
// one at a time, as a worker thread and the event loop would in between the user's actions.
class SteppedRunner : public WorkRunner {
public:
    void Run(const std::function<void()>& work, Wait) override { work(); }
    void Start(std::function<void()> work, std::function<void()> done) override {
        started.push_back({std::move(work), std::move(done)});
    }
    void Continue(std::function<void()> step) override { steps.push_back(std::move(step)); }

    void RunWork() { started.front().first(); }
    void Deliver() {
        auto done = std::move(started.front().second);
        started.erase(started.begin());
        done();
    }
    void Step() {
        auto step = std::move(steps.front());
        steps.erase(steps.begin());
        step();
    }

    std::vector<std::pair<std::function<void()>, std::function<void()>>> started;
    std::vector<std::function<void()>> steps;
};

// When the user acts: while the worker reads the download, between two steps of the merge into
// the store, or between two steps of the writing of advs.kgl.
enum class Moment { WhileRead, WhileMerged, WhileSaved };

class MergeInStepsTest : public UpdateCycleTest {
protected:
    static constexpr int kDownloadedAds = 2500;  // several steps of merging and of writing

    MergeInStepsTest()
        : session(test::kFakeServiceBase, fake.transport, fake.prompter, fake.status, runner) {
        for (int id = 1; id <= 3; ++id) {
            ADV ad = StoredAd(id, "Opole");
            ad.read = 0;
            app.ads.Merge(ad);
        }
        app.update_pending = 1;
        // Ad 2 comes again, changed; the rest is new.
        std::string download = std::string("lastupdate=") + kNewStamp +
                               "\nadvs=" + std::to_string(kDownloadedAds) + "\n";
        for (int i = 0; i < kDownloadedAds; ++i)
            download += AdLines(i == 0 ? 2 : 100 + i, "Gniezno", kNewStamp);
        fake.transport.downloads.push_back(download + "msgs=1\n" + MessageLines(40, "Zlecenie"));
    }

    // Runs the download and its application, calling `act` at `moment`. dwd.kgl is gone once
    // the worker has read it: nothing on the cycle's thread may read it again.
    void DownloadActingAt(Moment moment, const std::function<void()>& act) {
        ASSERT_EQ(cycle.CheckForUpdate(), UpdateCheck::Running);
        runner.RunWork();
        runner.Deliver();  // the download
        // Ad 2 is replaced; the rest come new.
        const int merged = app.ads.ads_count() + kDownloadedAds - 1;
        runner.RunWork();  // the worker's reading
        fs::remove(cycle.DownloadFile());
        if (moment == Moment::WhileRead)
            act();
        runner.Deliver();
        ASSERT_FALSE(runner.steps.empty()) << "the merge took a single step";
        if (moment == Moment::WhileMerged)
            act();
        while (moment == Moment::WhileSaved && app.ads.ads_count() < merged &&
               !runner.steps.empty())
            runner.Step();
        ASSERT_FALSE(runner.steps.empty()) << "the file was written in a single step";
        if (moment == Moment::WhileSaved)
            act();
        while (!runner.steps.empty())
            runner.Step();
        EXPECT_FALSE(cycle.downloading());
        EXPECT_TRUE(runner.started.empty()) << "more work for a worker";
    }

    // The download applied and saved once, as from the store's state that includes the user's
    // action.
    void ExpectAppliedAndSaved() {
        EXPECT_EQ(app.lastupdate, kNewStamp);
        EXPECT_EQ(app.msgs.msgs_count(), 1);
        EXPECT_EQ(ReadFile(app.data_dir / "advs.kgl"), FormatStoreFile(app.ads));
        EXPECT_NE(ReadFile(app.data_dir / "conf.kgl").find(kNewStamp), std::string::npos);
        EXPECT_TRUE(fake.prompter.shown.empty());
        int replaced = -1;
        for (int i = 0; i < app.ads.ads_count(); ++i) {
            if (app.ads[i].id == 2)
                replaced = i;
        }
        ASSERT_GE(replaced, 0);
        EXPECT_STREQ(app.ads[replaced].city_from, "Gniezno");
    }

    int IndexOf(int32_t id) const {
        for (int i = 0; i < app.ads.ads_count(); ++i) {
            if (app.ads[i].id == id)
                return i;
        }
        return -1;
    }

    SteppedRunner runner;
    ServiceSession session;
    UpdateCycle cycle{app, session, fake.clock, fake.observer};
};

enum class Action { ReadMark, Deletion, Sort };

class UserActionDuringMergeTest : public MergeInStepsTest,
                                  public ::testing::WithParamInterface<std::tuple<Action, Moment>> {
};

// Whatever the user does to the store while a download is applied stays done, in the store and
// in advs.kgl, and the download is applied once, without a second merge: a read mark, a
// deletion, a sort (the ads then present keep the user's order; the new ones follow).
TEST_P(UserActionDuringMergeTest, StaysDoneAndTheDownloadIsAppliedOnce) {
    const auto [action, moment] = GetParam();
    std::vector<int32_t> sortedIds;
    DownloadActingAt(moment, [&] {
        switch (action) {
            case Action::ReadMark:
                app.ads.MarkRead(IndexOf(3));
                break;
            case Action::Deletion:
                app.ads.RemoveAt(IndexOf(1));
                break;
            case Action::Sort: {
                std::vector<int> reversed;
                for (int i = app.ads.ads_count() - 1; i >= 0; --i)
                    reversed.push_back(i);
                app.ads.Reorder(reversed);
                for (const ADV& ad : app.ads.records())
                    sortedIds.push_back(ad.id);
                break;
            }
        }
    });
    ExpectAppliedAndSaved();
    switch (action) {
        case Action::ReadMark:
            EXPECT_EQ(app.ads[IndexOf(3)].read, 1);
            EXPECT_EQ(app.ads[IndexOf(1)].read, 0);
            EXPECT_EQ(app.ads.ads_count(), 2 + kDownloadedAds);
            break;
        case Action::Deletion:
            EXPECT_EQ(IndexOf(1), -1);
            EXPECT_EQ(app.ads.ads_count(), 1 + kDownloadedAds);
            break;
        case Action::Sort:
            ASSERT_EQ(app.ads.ads_count(), 2 + kDownloadedAds);
            for (std::size_t i = 0; i < sortedIds.size(); ++i)
                ASSERT_EQ(app.ads[static_cast<int>(i)].id, sortedIds[i]) << "at " << i;
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryMoment, UserActionDuringMergeTest,
    ::testing::Combine(::testing::Values(Action::ReadMark, Action::Deletion, Action::Sort),
                       ::testing::Values(Moment::WhileRead, Moment::WhileMerged,
                                         Moment::WhileSaved)));

}  // namespace
}  // namespace kgl
