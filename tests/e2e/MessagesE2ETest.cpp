/*
 * Runs the client's message, ad-remark and company-profile paths end to end against an
 * exchange-sandbox started for each test. SetUp starts the sandbox and picks a root directory.
 * Each Client logs in with CheckAccount, keeps its own data directory under that root and drives
 * an UpdateCycle over the real SystemTransport. Messages go out through SubmitMessage and come in
 * when DownloadNews polls until news is pending and then downloads it. The tests check the stored
 * records, and also that no prompter box was shown except the refusals they expect. TearDown stops
 * the sandbox before resetting the LoopbackService, then deletes the root.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "SandboxProcess.h"
#include "core/app/AppData.h"
#include "core/app/CheckAccount.h"
#include "core/app/Settings.h"
#include "core/app/SystemClock.h"
#include "core/app/UpdateCycle.h"
#include "core/company/CompanyService.h"
#include "core/messages/MessageSend.h"
#include "core/service/QueryEscape.h"
#include "core/service/ServiceSession.h"
#include "core/service/SystemTransport.h"
#include "core/store/Cp1250.h"
#include "core/store/LineBreaks.h"
#include "core/store/Stamps.h"
#include "support/Fakes.h"
#include "support/ScopedEnv.h"

namespace kgl {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// One demo account's program: its own data directory, stores and update cycle, on the real
// transport.
struct Client {
    Client(const std::string& login, const fs::path& dir, const std::string& base)
        : session(base, transport, prompter, status, runner) {
        app.data_dir = dir;
        // Clears whatever an earlier run left in this directory, so the client's first download
        // starts from empty stores.
        fs::remove_all(dir);
        fs::create_directories(dir / "msgs");
        app.login = login;
        app.password = login;  // the demo accounts' passwords are their logins
        // EXPECT rather than ASSERT, because a constructor cannot return early: a failed login is
        // reported with the login's name and the client is still built.
        EXPECT_EQ(CheckAccount(app, session, login, login), AccountCheckResult::LoggedIn) << login;
        // Built only after the account check, so the cycle sees the fields that check set in app.
        cycle = std::make_unique<UpdateCycle>(app, session, clock, observer);
    }
    // A session of this client's own whose boxes go to `boxes`, signed in as given.
    ServiceSession SessionAs(const std::string& login, const std::string& password,
                             Prompter& boxes) {
        // Shares this client's transport, status and runner, but sends its boxes to the given
        // prompter. A test can then count one session's boxes apart from the other's.
        ServiceSession other(session.baseUrl(), transport, boxes, status, runner);
        other.SetCredentials({login, password});
        return other;
    }

    // Polls until the service reports news, then downloads them; false when none came in time.
    bool DownloadNews() {
        // With 100 ms sleeps this allows about 200 polls. The sandbox in these tests is started
        // with --poll-ms 1000.
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < deadline) {
            cycle->PollInfo();
            // A nonzero update_pending after PollInfo means the service reported news.
            // CheckForUpdate then downloads and merges it before returning true.
            if (app.update_pending != 0) {
                cycle->CheckForUpdate();
                return true;
            }
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }
    void Send(const std::string& to, const std::string& topic, const std::string& text) {
        // The message is built in the order topic, text, recipient.
        EXPECT_EQ(SubmitMessage({topic, text, to}, session), SendResult::Sent);
    }
    // Index count-1 is the newest stored message. Callers must make sure at least one exists.
    const KGL_MSG& Last() const { return app.msgs[app.msgs.msgs_count() - 1]; }

    AppData app;
    test::RecordingPrompter prompter;
    test::RecordingStatus status;
    SystemTransport transport{5000ms, 10000ms};
    InPlaceRunner runner;
    test::FakeSecretStore secrets;
    SystemClock clock;
    // The session is constructed from transport, prompter, status and runner. These are declared
    // above it and so are constructed first; declaring session earlier would hand it unconstructed
    // members.
    ServiceSession session;
    test::RecordingObserver observer;
    std::unique_ptr<UpdateCycle> cycle;
};

class MessagesE2ETest : public ::testing::Test {
protected:
    void SetUp() override {
        // SandboxProcess itself adds "--port 0", so only the behaviour options are given here:
        // seed 5, news polled every 1000 ms, banner off.
        sandbox = std::make_unique<test::SandboxProcess>(
            KARGOLEK_SANDBOX_PROGRAM,
            std::vector<std::string>{"--seed", "5", "--poll-ms", "1000", "--banner", "0"});
        // ASSERT in SetUp stops the test before any Client tries to reach a sandbox that has no
        // port.
        ASSERT_GT(sandbox->port(), 0) << "exchange-sandbox did not start";
        service.emplace();
        // The pid and test name keep parallel runs and separate tests from sharing or deleting
        // each other's directories.
        root = fs::temp_directory_path() /
               ("kgl-e2e-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        // The sandbox process is stopped first, then the service is reset, and the files go last.
        sandbox.reset();
        service.reset();
        fs::remove_all(root);
    }

    std::unique_ptr<test::SandboxProcess> sandbox;
    std::optional<test::LoopbackService> service;
    fs::path root;
};

TEST_F(MessagesE2ETest, AMessageArrivesIsAnsweredTheAnswerArrivesAndAllSurviveARestart) {
    Client demo("demo", root / "demo", sandbox->base());
    Client forwarder("spedytor", root / "spedytor", sandbox->base());
    // Whatever the accounts held before: the first download of a fresh client brings it all.
    demo.DownloadNews();
    forwarder.DownloadNews();
    // The baseline lets the check below count only the one message sent in this test.
    const int forwarderBefore = forwarder.app.msgs.msgs_count();

    // The store and the comparisons work on CP1250 bytes, so the Polish text is converted before
    // it is sent.
    const std::string topic = Utf8ToCp1250("Ładunek do Łodzi");
    // The body carries a CRLF. The checks below compare it after ServiceBreaksToCrLf has turned
    // the service's line breaks back into CRLF.
    const std::string body = Utf8ToCp1250("Dzień dobry,\r\nczy ładunek jest aktualny?");
    demo.Send("spedytor", topic, body);

    ASSERT_TRUE(forwarder.DownloadNews());
    ASSERT_EQ(forwarder.app.msgs.msgs_count(), forwarderBefore + 1);
    const KGL_MSG& received = forwarder.Last();
    EXPECT_STREQ(received.from, "demo");
    EXPECT_EQ(received.title, topic);
    EXPECT_EQ(ServiceBreaksToCrLf(received.text), body);

    // "Odpisz": to the sender.
    const int demoBefore = demo.app.msgs.msgs_count();
    // Replies to received.from, which the check above proved is "demo".
    forwarder.Send(received.from, "Re", Utf8ToCp1250("Tak, aktualny."));
    ASSERT_TRUE(demo.DownloadNews());
    ASSERT_EQ(demo.app.msgs.msgs_count(), demoBefore + 1);
    EXPECT_STREQ(demo.Last().from, "spedytor");
    EXPECT_STREQ(demo.Last().title, "Re");
    // This text has no line break, so it compares directly without converting breaks.
    EXPECT_EQ(std::string(demo.Last().text), Utf8ToCp1250("Tak, aktualny."));
    EXPECT_TRUE(demo.prompter.shown.empty());
    EXPECT_TRUE(forwarder.prompter.shown.empty());

    // A restart of the forwarder's program finds every message it had received.
    AppData restarted;
    restarted.data_dir = forwarder.app.data_dir;
    test::RecordingPrompter prompter;
    ASSERT_EQ(LoadData(restarted, forwarder.secrets, prompter), DataLoad::Loaded);
    ASSERT_EQ(restarted.msgs.msgs_count(), forwarder.app.msgs.msgs_count());
    bool found = false;
    // Matches by sender and topic, because messages the accounts held before this test may also be
    // in the store.
    for (const KGL_MSG& msg : restarted.msgs.records()) {
        if (std::string(msg.from) == "demo" && msg.title == topic) {
            found = true;
            EXPECT_EQ(ServiceBreaksToCrLf(msg.text), body);
        }
    }
    EXPECT_TRUE(found);
}

// Whatever one user writes into an ad's remarks, other users' programs read it as one remark:
// text past the old line buffer cannot end records or invent lines in their downloads.
TEST_F(MessagesE2ETest, ARemarkHidingLinesCostsNoReaderAnything) {
    Client demo("demo", root / "demo", sandbox->base());
    Client forwarder("spedytor", root / "spedytor", sandbox->base());
    demo.DownloadNews();
    const int messagesBefore = demo.app.msgs.msgs_count();

    // 1015 'r' characters followed by "k=1", 1018 in all, so a key=value-looking tail sits past
    // the 1015th byte. The test checks it stays part of one remark.
    const std::string remark = std::string(1015, 'r') + "k=1";
    // Posts the ad straight to the service's add.php as spedytor, without going through the
    // client's ad code.
    std::string query = "add.php?login=spedytor&password=spedytor&pl=L&date_from=";
    const std::string today = TodayStamp(forwarder.clock);
    // date_to is Dec 31 of the current year. For a today of "20261216…" it becomes "2026" +
    // "1231000000" = "20261231000000".
    query += today + "&date_to=" + today.substr(0, 4) +
             "1231000000&city_from=Opole&comment=" + EscapeQueryValue(remark) + "&id=0";
    std::string reply;
    // Only the request's success matters; the reply, read into at most 1024 bytes, is not checked.
    ASSERT_TRUE(forwarder.transport.RequestToBuffer(reply, 1024, sandbox->base(), query).ok());
    // Three messages follow the ad, so if the remark ended records early or invented lines, the
    // count of +3 below would be wrong.
    for (int i = 0; i < 3; ++i)
        forwarder.Send("demo", "Zlecenie " + std::to_string(i), "Tekst");

    ASSERT_TRUE(demo.DownloadNews());
    EXPECT_EQ(demo.app.msgs.msgs_count(), messagesBefore + 3);
    bool found = false;
    for (const ADV& ad : demo.app.ads.records())
        found = found || remark == ad.comment;
    EXPECT_TRUE(found);
    EXPECT_TRUE(demo.prompter.shown.empty());
}

// The service's refusals, a recipient it does not know and a wrong password, are told and never
// taken for a message sent or a profile saved.
TEST_F(MessagesE2ETest, WhatTheServiceRefusesIsToldAndNotTakenForDone) {
    Client demo("demo", root / "demo", sandbox->base());
    // "nikt-taki" is not a known account, so the service refuses the message.
    EXPECT_EQ(SubmitMessage({"t", "x", "nikt-taki"}, demo.session), SendResult::Rejected);
    // The wrong-password session reports to demo.prompter too, so both refusals land in one list
    // in the order they happened.
    ServiceSession wrongPassword = demo.SessionAs("demo", "zle", demo.prompter);
    EXPECT_EQ(SaveCompanyProfile(CompanyProfile{}, wrongPassword), SendResult::Rejected);
    ASSERT_EQ(demo.prompter.shown.size(), 2u);
    EXPECT_EQ(demo.prompter.shown[0].text, kUnknownRecipientText);
    EXPECT_EQ(demo.prompter.shown[1].text, kCompanyNotSavedText);
}

TEST_F(MessagesE2ETest, ASavedProfileIsWhatTheNextOpeningShows) {
    Client demo("demo", root / "demo", sandbox->base());
    test::RecordingPrompter prompter;
    ServiceSession session = demo.SessionAs("demo", "demo", prompter);
    // The demo account starts with a profile that has a non-empty full name.
    auto profile = LoadCompanyProfile("demo", demo.app.data_dir, session);
    ASSERT_TRUE(profile);
    EXPECT_FALSE(profile->fullname.empty());

    // The values include non-ASCII letters and an '&', which must survive the round trip through
    // the service's query.
    profile->fullname = Utf8ToCp1250("Żółw & Syn Sp. z o.o.");
    profile->contact = Utf8ToCp1250("Zdzisław Łęcki");
    profile->state = Utf8ToCp1250("łódzkie");
    // An empty field must come back empty, not dropped or filled with something else.
    profile->www = "";
    profile->nip = "526-000-12-34";
    EXPECT_EQ(SaveCompanyProfile(*profile, session), SendResult::Sent);

    const auto reopened = LoadCompanyProfile("demo", demo.app.data_dir, session);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->fullname, profile->fullname);
    EXPECT_EQ(reopened->contact, profile->contact);
    EXPECT_EQ(reopened->state, profile->state);
    EXPECT_EQ(reopened->www, "");
    EXPECT_EQ(reopened->nip, profile->nip);
    // Street was never changed, so it must come back exactly as it was first loaded.
    EXPECT_EQ(reopened->street, profile->street);
    // Neither loading nor saving leaves kCompanyFile in the data directory.
    EXPECT_FALSE(fs::exists(demo.app.data_dir / kCompanyFile));

    // Another account's opening shows its own profile, and an unknown one none.
    const auto other = LoadCompanyProfile("spedytor", demo.app.data_dir, session);
    ASSERT_TRUE(other);
    EXPECT_NE(other->fullname, profile->fullname);
    EXPECT_TRUE(prompter.shown.empty());
    // An unknown account yields no profile and exactly one kNoCompanyText box.
    EXPECT_FALSE(LoadCompanyProfile("nikt", demo.app.data_dir, session));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, kNoCompanyText);
}

}  // namespace
}  // namespace kgl
