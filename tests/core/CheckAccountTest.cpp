/*
 * Tests CheckAccount against a FakePlatform whose transport answers from queued replies and
 * records request URLs, and whose prompter records every box shown. A reply is four lines: status
 * words, client id, poll period and banner flag. The tests check which result each reply yields,
 * what reaches AppData and the session's credentials, and when a new-version box appears. A reply
 * with too few line ends applies nothing at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/app/AppData.h"
#include "core/app/CheckAccount.h"
#include "support/Fakes.h"

namespace kgl {
namespace {

// The login holds a space and the password holds a high byte and the URL delimiters & = ?. Each is
// percent-escaped byte by byte in lower-case hex, and version=104 is appended.
TEST(CheckAccountTest, SendsTheEscapedLoginAndPasswordWithTheVersion) {
    AppData app;
    test::FakePlatform fake;
    // One queued reply serves the single request. The check on requests.size() shows that only one
    // request is sent.
    fake.transport.replies.push_back("LOGIN_OK\n7\n30000\n1\n");
    EXPECT_EQ(CheckAccount(app, fake.session, "jan kowalski", "p\xb3&=?"),
              AccountCheckResult::LoggedIn);
    ASSERT_EQ(fake.transport.requests.size(), 1u);
    EXPECT_EQ(fake.transport.requests[0],
              fake.session.baseUrl() +
                  "passchk.php?login=jan%20kowalski&password=p%b3%26%3d%3f&version=104");
}

TEST(CheckAccountTest, RepliesGiveResultsAndDictatedSettings) {
    struct Case {
        const char* reply;
        AccountCheckResult result;
        int32_t clientId, pollPeriod, showBanner;
        bool newVersionShown;
    };
    // Status words are found anywhere in the first line, as "xxLOGIN_OKxx" shows. BLOCKED outranks
    // LOGIN_OK, and LOGIN_OK outranks WRONG_PW. OLD_VERSION shows the box, and on its own it is a
    // connection error. Settings are stored whatever the result, with an empty line read as 0 and
    // extra lines ignored. A period of zero or less turns a login into a connection error. It is
    // stored without bounds and suppresses the OLD_VERSION box.
    const Case cases[] = {
        {"LOGIN_OK\n12\n30000\n1\n", AccountCheckResult::LoggedIn, 12, 30000, 1, false},
        {"LOGIN_OK\r\n12\r\n30000\r\n0\r\n", AccountCheckResult::LoggedIn, 12, 30000, 0, false},
        {"xxLOGIN_OKxx\n1\n20000\n\nmore\n", AccountCheckResult::LoggedIn, 1, 20000, 0, false},
        {"WRONG_PW\n0\n30000\n1\n", AccountCheckResult::WrongPassword, 0, 30000, 1, false},
        {"BLOCKED\n3\n30000\n1\n", AccountCheckResult::Blocked, 3, 30000, 1, false},
        {"LOGIN_OK BLOCKED\n3\n30000\n1\n", AccountCheckResult::Blocked, 3, 30000, 1, false},
        {"WRONG_PW LOGIN_OK\n3\n30000\n1\n", AccountCheckResult::LoggedIn, 3, 30000, 1, false},
        {"OLD_VERSION LOGIN_OK\n4\n60000\n1\n", AccountCheckResult::LoggedIn, 4, 60000, 1, true},
        {"OLD_VERSION\n4\n60000\n1\n", AccountCheckResult::ConnectionError, 4, 60000, 1, true},
        {"OLD_VERSION BLOCKED\n4\n60000\n1\n", AccountCheckResult::Blocked, 4, 60000, 1, true},
        {"SOMETHING\n4\n60000\n1\n", AccountCheckResult::ConnectionError, 4, 60000, 1, false},
        {"LOGIN_OK\n12\n0\n1\n", AccountCheckResult::ConnectionError, 12, 0, 1, false},
        {"LOGIN_OK\n12\n-5\n1\n", AccountCheckResult::ConnectionError, 12, -5, 1, false},
        {"OLD_VERSION LOGIN_OK\n12\n0\n1\n", AccountCheckResult::ConnectionError, 12, 0, 1, false},
        {"\n\n\n\n", AccountCheckResult::ConnectionError, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        AppData app;
        // Presetting 99 makes a field that the reply left untouched visible, instead of matching a
        // default by chance.
        app.client_id = app.poll_period = app.show_banner = 99;
        test::FakePlatform fake;
        fake.transport.replies.push_back(c.reply);
        EXPECT_EQ(CheckAccount(app, fake.session, "demo", "demo"), c.result);
        // Only an accepted login becomes the account later requests are sent as.
        EXPECT_EQ(fake.session.credentials().login,
                  c.result == AccountCheckResult::LoggedIn ? "demo" : "");
        EXPECT_EQ(app.client_id, c.clientId);
        EXPECT_EQ(app.poll_period, c.pollPeriod);
        EXPECT_EQ(app.show_banner, c.showBanner);
        if (c.newVersionShown) {
            ASSERT_EQ(fake.prompter.shown.size(), 1u);
            EXPECT_EQ(fake.prompter.shown[0].text,
                      "Prosimy o pobranie najnowszej wersji programu.");
            EXPECT_EQ(fake.prompter.shown[0].caption, "Dostępna nowa wersja");
            EXPECT_EQ(fake.prompter.shown[0].icon, MessageIcon::Information);
        } else {
            EXPECT_TRUE(fake.prompter.shown.empty());
        }
    }
}

// The account is kept as the application's record keeps texts: at most 1023 bytes.
TEST(CheckAccountTest, AcceptedAccountIsKeptCutLikeTheRecordsTexts) {
    AppData app;
    test::FakePlatform fake;
    fake.transport.replies.push_back("LOGIN_OK\n1\n30000\n0\n");
    const std::string longPassword(1500, 'p');
    ASSERT_EQ(CheckAccount(app, fake.session, "jan", longPassword), AccountCheckResult::LoggedIn);
    EXPECT_EQ(fake.session.credentials().login, "jan");
    // The login is under the limit and stays whole, while 1500 bytes of password are kept as the
    // first 1023.
    EXPECT_EQ(fake.session.credentials().password, std::string(1023, 'p'));
}

// A reply cut anywhere before its last line end, whatever it says so far, is none: its own
// result, no setting taken from it, no box, no account.
TEST(CheckAccountTest, ReplyCutShortAppliesNothing) {
    // The whole reply is 32 bytes, so the cuts have lengths 0 to 30, which is 31 of them. They
    // include the empty reply and one ending "30000\n" with no banner line.
    const std::string whole = "OLD_VERSION LOGIN_OK\n12\n30000\n1\n";
    std::vector<std::string> cuts;
    // All but the last: the banner flag without its line feed is the whole reply still.
    for (std::size_t length = 0; length + 1 < whole.size(); ++length)
        cuts.push_back(whole.substr(0, length));
    // Three CRLF lines with the fourth absent are still too few.
    cuts.push_back("LOGIN_OK\r\n12\r\n30000\r\n");
    // An error page with no line end at all counts as incomplete, not as a connection error.
    cuts.push_back("<html><body>500 Internal Server Error</body></html>");
    for (const std::string& cut : cuts) {
        SCOPED_TRACE(cut);
        AppData app;
        app.client_id = app.poll_period = app.show_banner = 99;
        test::FakePlatform fake;
        fake.transport.replies.push_back(cut);
        // An empty reply is IncompleteReply while "\n\n\n\n" is ConnectionError. Completeness is
        // judged before any status word is read.
        EXPECT_EQ(CheckAccount(app, fake.session, "demo", "demo"),
                  AccountCheckResult::IncompleteReply);
        EXPECT_EQ(app.client_id, 99);
        EXPECT_EQ(app.poll_period, 99);
        EXPECT_EQ(app.show_banner, 99);
        EXPECT_TRUE(fake.prompter.shown.empty());
        // Even with OLD_VERSION LOGIN_OK in the first line, a cut reply sets no account and shows
        // no box.
        EXPECT_EQ(fake.session.credentials().login, "");
    }
}

// The last line, the banner flag, may end the reply without a line feed.
TEST(CheckAccountTest, TheBannerFlagMayEndTheReply) {
    // A final "1" with no line feed is accepted, and the carriage returns of CRLF lines are not
    // part of the values.
    for (const char* reply : {"LOGIN_OK\n12\n30000\n1", "LOGIN_OK\r\n12\r\n30000\r\n1\r\n"}) {
        SCOPED_TRACE(reply);
        AppData app;
        test::FakePlatform fake;
        fake.transport.replies.push_back(reply);
        EXPECT_EQ(CheckAccount(app, fake.session, "demo", "demo"), AccountCheckResult::LoggedIn);
        EXPECT_EQ(app.client_id, 12);
        EXPECT_EQ(app.show_banner, 1);
    }
}

// However short or long a period the service dictates, the program polls at least every hour
// and at most every ten seconds.
TEST(CheckAccountTest, DictatedPollPeriodIsKeptWithinItsBounds) {
    // Positive periods below 10000 rise to 10000 and those above 3600000 fall to it.
    // "99999999999999" exceeds int32_t, yet the test expects the upper bound rather than a wrapped
    // value.
    const std::pair<const char*, int32_t> cases[] = {
        {"1", 10000},         {"30", 10000},           {"9999", 10000},
        {"10000", 10000},     {"30000", 30000},        {"3600000", 3600000},
        {"3600001", 3600000}, {"2147483647", 3600000}, {"99999999999999", 3600000},
    };
    for (const auto& [dictated, kept] : cases) {
        SCOPED_TRACE(dictated);
        AppData app;
        test::FakePlatform fake;
        // Client id 1 and banner 0 surround the dictated period, so only the period varies.
        fake.transport.replies.push_back(std::string("LOGIN_OK\n1\n") + dictated + "\n0\n");
        EXPECT_EQ(CheckAccount(app, fake.session, "demo", "demo"), AccountCheckResult::LoggedIn);
        EXPECT_EQ(app.poll_period, kept);
    }
}

TEST(CheckAccountTest, UnreachableServiceIsAConnectionError) {
    AppData app;
    app.client_id = 5;
    // With no reply queued the request fails and nothing in AppData changes, so client_id stays 5.
    test::FakePlatform fake;  // no reply queued: the transport fails
    EXPECT_EQ(CheckAccount(app, fake.session, "demo", "demo"), AccountCheckResult::ConnectionError);
    EXPECT_EQ(app.client_id, 5);
}

}  // namespace
}  // namespace kgl
