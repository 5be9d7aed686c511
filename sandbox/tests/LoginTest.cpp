/*
 * Checks the lines of a passchk.php reply: status, client id, poll period and banner flag, with
 * nothing after them. It also checks that one account keeps the same client id across logins.
 */
#include "SandboxFixture.h"

namespace kgl::sandbox::test {
namespace {

using LoginTest = SandboxTest;

TEST_F(LoginTest, RepliesCarryStatusClientIdPeriodAndBanner) {
    struct Case {
        std::string login, password, version, status;
        bool hasClientId;
    };
    // The login matches regardless of case but the password does not. Version 103 or an empty
    // version adds OLD_VERSION to the status and still logs in.
    const Case cases[] = {
        {"demo", "demo", "104", "LOGIN_OK", true},
        {"spedytor", "spedytor", "104", "LOGIN_OK", true},
        {"DEMO", "demo", "104", "LOGIN_OK", true},
        {"blokada", "blokada", "104", "BLOCKED", false},
        {"blokada", "zle", "104", "WRONG_PW", false},
        {"demo", "Demo", "104", "WRONG_PW", false},
        {"nieznany", "demo", "104", "WRONG_PW", false},
        {"demo", "demo", "103", "OLD_VERSION LOGIN_OK", true},
        {"demo", "demo", "", "OLD_VERSION LOGIN_OK", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login + "/" + c.password + "/" + c.version);
        const std::string reply =
            Script("passchk.php?" +
                   QueryOf({{"login", c.login}, {"password", c.password}, {"version", c.version}}));
        std::istringstream in(reply);
        std::string status, cid, period, banner, rest;
        std::getline(in, status);
        std::getline(in, cid);
        std::getline(in, period);
        std::getline(in, banner);
        EXPECT_EQ(status, c.status);
        // For refusals, the id line must read as zero or less.
        EXPECT_EQ(std::stoll(cid) > 0, c.hasClientId);
        // A period is needed even for a refusal, or the client takes it for a lost connection.
        EXPECT_EQ(period, std::to_string(kPollMs));
        EXPECT_EQ(banner, "0");
        // A fifth line would break the four-line reply format.
        EXPECT_FALSE(std::getline(in, rest));
    }
}

TEST_F(LoginTest, ClientIdIsStablePerAccount) {
    const int64_t demo = Login("demo", "demo");
    // A second login returns the same id, and a different account gets a different one.
    EXPECT_EQ(Login("demo", "demo"), demo);
    EXPECT_NE(Login("spedytor", "spedytor"), demo);
}

}  // namespace
}  // namespace kgl::sandbox::test
