/*
 * Tests the account check and the poll, download, merge and save cycle against a running
 * exchange-sandbox, using the real transport. Each test calls Start with its own sandbox options,
 * which starts the process and builds the ServiceSession on its base URL. SetUp gives every test a
 * fresh data directory; TearDown drops the session, sandbox and service in that order and deletes
 * the directory. PollUntilNews repeats PollInfo until update_pending is set, and AnnouncedAds
 * reads from the downloaded dwd.kgl how many ads the service said it sent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "SandboxProcess.h"
#include "core/app/AppData.h"
#include "core/app/CheckAccount.h"
#include "core/app/SystemClock.h"
#include "core/app/UpdateCycle.h"
#include "core/service/ServiceSession.h"
#include "core/service/SystemTransport.h"
#include "core/store/KeyValue.h"
#include "support/Fakes.h"
#include "support/ScopedEnv.h"

namespace kgl {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The "advs=N" line of a downloaded file.
int AnnouncedAds(const fs::path& file) {
    // Returns the number on the first line that starts with "advs=". It returns -1 when no such
    // line exists or the file cannot be opened.
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // rfind from position 0 only matches at the start of the line, so this is a prefix test.
        if (line.rfind("advs=", 0) == 0)
            return std::atoi(line.c_str() + 5);
    }
    return -1;
}

// The client against a running sandbox, with the real transport and a fresh data directory.
class UpdateCycleE2ETest : public ::testing::Test {
protected:
    void Start(const std::vector<std::string>& options) {
        // The session is built only here, once the sandbox's port is known, because its base URL
        // contains that port.
        sandbox = std::make_unique<test::SandboxProcess>(KARGOLEK_SANDBOX_PROGRAM, options);
        ASSERT_GT(sandbox->port(), 0) << "exchange-sandbox did not start";
        service.emplace();
        session.emplace(sandbox->base(), transport, prompter, status, runner);
    }

    void SetUp() override {
        app.data_dir = fs::temp_directory_path() /
                       ("kgl-e2e-" + std::to_string(::getpid()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes leftovers from an earlier run under the same pid and test name.
        fs::remove_all(app.data_dir);
        fs::create_directories(app.data_dir);
    }
    void TearDown() override {
        // The session goes first, since it refers to the transport and prompter and talks to the
        // sandbox that is stopped next.
        session.reset();
        sandbox.reset();
        service.reset();
        fs::remove_all(app.data_dir);
    }

    // Polls until the service reports news, for at most `limit`.
    bool PollUntilNews(UpdateCycle& cycle, std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            cycle.PollInfo();
            // The poll stops at the first news, spacing polls 200 ms apart.
            if (app.update_pending != 0)
                return true;
            std::this_thread::sleep_for(200ms);
        }
        return false;
    }

    std::unique_ptr<test::SandboxProcess> sandbox;
    std::optional<test::LoopbackService> service;
    AppData app;
    test::RecordingPrompter prompter;
    test::RecordingStatus status;
    SystemTransport transport{5000ms, 10000ms};
    InPlaceRunner runner;
    std::optional<ServiceSession> session;
    SystemClock clock;
    test::RecordingObserver observer;
    // An alias into the observer's list, so tests can read and clear the notices directly.
    std::vector<std::pair<int, int>>& notices = observer.notices;
};

TEST_F(UpdateCycleE2ETest, AccountCheckAnswersEveryDemoAccount) {
    // The --poll-ms and --banner options come back as the account's poll_period and show_banner,
    // which the checks below compare.
    Start({"--seed", "5", "--poll-ms", "15000", "--banner", "0"});
    EXPECT_EQ(CheckAccount(app, *session, "demo", "demo"), AccountCheckResult::LoggedIn);
    EXPECT_GT(app.client_id, 0);
    EXPECT_EQ(app.poll_period, 15000);
    EXPECT_EQ(app.show_banner, 0);
    // The same session is reused: a wrong password and a blocked account each give their own
    // result without showing any box.
    EXPECT_EQ(CheckAccount(app, *session, "demo", "zle haslo"), AccountCheckResult::WrongPassword);
    EXPECT_EQ(CheckAccount(app, *session, "blokada", "blokada"), AccountCheckResult::Blocked);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(UpdateCycleE2ETest, LoginPollDownloadMergeSaveAndNews) {
    // Seed 500 with --new-ads-every 1 makes the sandbox keep producing new ads, so a second round
    // of news arrives within the 20 s poll below.
    Start({"--seed", "500", "--new-ads-every", "1"});
    ASSERT_EQ(CheckAccount(app, *session, "demo", "demo"), AccountCheckResult::LoggedIn);
    UpdateCycle cycle(app, *session, clock, observer);

    // The first poll of a fresh client: everything is news.
    cycle.PollInfo();
    // On a fresh client the first poll reports news and gives exactly one notice.
    ASSERT_EQ(app.update_pending, 1);
    ASSERT_EQ(notices.size(), 1u);
    cycle.CheckForUpdate();
    cycle.CheckForUpdate();  // a second activation finds nothing pending
    EXPECT_EQ(app.update_pending, 0);
    // Only the first CheckForUpdate downloads anything, so "refresh" is recorded exactly once.
    EXPECT_EQ(std::count(observer.events.begin(), observer.events.end(), "refresh"), 1);
    ASSERT_FALSE(app.lastupdate.empty());
    // After the first download there is no earlier stamp, so updatebefore stays empty.
    EXPECT_EQ(app.updatebefore, "");
    const int firstAds = app.ads.ads_count();
    EXPECT_GT(firstAds, 0);
    // At most the announced count, because ads that have already ended are dropped when the store
    // is saved.
    EXPECT_LE(firstAds, AnnouncedAds(app.data_dir / "dwd.kgl"));  // ended ads are purged on save
    EXPECT_GT(app.msgs.msgs_count(), 0);
    for (const ADV& ad : app.ads.records())
        EXPECT_STREQ(ad.date_download, app.lastupdate.c_str());
    EXPECT_TRUE(fs::exists(app.data_dir / "conf.kgl"));
    EXPECT_TRUE(fs::exists(app.data_dir / "advs.kgl"));
    EXPECT_TRUE(fs::exists(app.data_dir / "msgs"));
    std::set<int32_t> knownIds;
    for (const ADV& ad : app.ads.records())
        knownIds.insert(ad.id);

    // News made by the sandbox: the next download brings exactly the new ads.
    const std::string firstStamp = app.lastupdate;
    notices.clear();
    ASSERT_TRUE(PollUntilNews(cycle, 20s));
    ASSERT_FALSE(notices.empty());
    cycle.CheckForUpdate();
    // The second download moves the old lastupdate into updatebefore and takes a new stamp.
    EXPECT_EQ(app.updatebefore, firstStamp);
    EXPECT_NE(app.lastupdate, firstStamp);
    const int newAds = AnnouncedAds(app.data_dir / "dwd.kgl");
    EXPECT_GE(newAds, 1);
    // The new ads are added on top of the old ones with no overlap. For example, 120 stored plus 3
    // announced must give 123.
    EXPECT_EQ(app.ads.ads_count(), firstAds + newAds);
    int fresh = 0;
    for (const ADV& ad : app.ads.records()) {
        // An ad stamped with the newest lastupdate is one this download brought.
        if (app.lastupdate == ad.date_download) {
            fresh++;
            EXPECT_EQ(knownIds.count(ad.id), 0u) << ad.id;
            // A newly arrived ad starts unread.
            EXPECT_EQ(ad.read, 0);
        }
    }
    EXPECT_EQ(fresh, newAds);
    EXPECT_TRUE(prompter.shown.empty());
}

}  // namespace
}  // namespace kgl
