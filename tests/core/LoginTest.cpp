/*
 * Checks LogIn: it trims blanks off both ends of login and password, answers NoLogin or NoPassword
 * for an empty result without calling the check, and otherwise passes the trimmed pair to the
 * check. Unanswered calls are retried up to five times, and the last answer becomes the
 * LoginResult of the same name.
 */
#include "core/app/Login.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "core/app/CheckAccount.h"

namespace kgl {
namespace {

// The window, start-up and kargolek-cli share the trimming: what is typed around a login or
// password never reaches the service, and a blank one is no login at all.
TEST(LoginTest, LoginAndPasswordAreCheckedWithoutBlanksAtEitherEnd) {
    struct Case {
        const char* login;
        const char* password;
        LoginResult result;
        const char* checked;  // login/password as the service was asked, "" when not asked
    };
    // Space, tab, CR, LF and the Windows-1250 no-break space byte 0xA0 count as blanks; inner
    // spaces stay, and a login of blanks alone is no login.
    const Case cases[] = {
        {" demo\t", "\xa0tajne \r\n", LoginResult::LoggedIn, "demo/tajne"},
        {"de mo", "taj ne", LoginResult::LoggedIn, "de mo/taj ne"},
        {" \t\xa0", "tajne", LoginResult::NoLogin, ""},
        {"demo", "\r\n", LoginResult::NoPassword, ""},
    };
    for (const Case& c : cases) {
        std::string checked;
        const LoginResult result =
            LogIn(c.login, c.password, [&](const std::string& login, const std::string& password) {
                // Records what reached the check, so a blank credential leaves it empty.
                checked = login + "/" + password;
                return AccountCheckResult::LoggedIn;
            });
        EXPECT_EQ(result, c.result) << c.login;
        EXPECT_EQ(checked, c.checked) << c.login;
    }
    // "Łódź Ś": the letters of Windows-1250 stay, inner spaces too.
    EXPECT_EQ(TrimmedCredential("\xa0\xa3\xf3"
                                "d\x9f \x8c "),
              "\xa3\xf3"
              "d\x9f \x8c");
}

TEST(LoginTest, EmptyLoginOrPasswordAsksNothingElseIsCheckedWhileUnreachable) {
    struct Case {
        const char* login;
        const char* password;
        std::deque<AccountCheckResult> checks;
        LoginResult result;
        int asked;
    };
    // An empty login or password is refused before any check; the connection cases stop after five
    // tries as well.
    const Case cases[] = {
        {"", "tajne", {AccountCheckResult::LoggedIn}, LoginResult::NoLogin, 0},
        {"demo", "", {AccountCheckResult::LoggedIn}, LoginResult::NoPassword, 0},
        {"demo", "tajne", {AccountCheckResult::LoggedIn}, LoginResult::LoggedIn, 1},
        {"demo", "tajne", {AccountCheckResult::WrongPassword}, LoginResult::WrongPassword, 1},
        {"demo", "tajne", {AccountCheckResult::Blocked}, LoginResult::Blocked, 1},
        {"demo",
         "tajne",
         {AccountCheckResult::ConnectionError, AccountCheckResult::ConnectionError,
          AccountCheckResult::LoggedIn},
         LoginResult::LoggedIn,
         3},
        {"demo",
         "tajne",
         {AccountCheckResult::ConnectionError, AccountCheckResult::ConnectionError,
          AccountCheckResult::ConnectionError, AccountCheckResult::ConnectionError,
          AccountCheckResult::ConnectionError, AccountCheckResult::LoggedIn},
         LoginResult::ConnectionError,
         5},
        {"demo",
         "tajne",
         {AccountCheckResult::IncompleteReply, AccountCheckResult::IncompleteReply,
          AccountCheckResult::IncompleteReply, AccountCheckResult::IncompleteReply,
          AccountCheckResult::IncompleteReply},
         LoginResult::IncompleteReply,
         5},
    };
    for (const Case& c : cases) {
        std::deque<AccountCheckResult> checks = c.checks;
        int asked = 0;
        const LoginResult result =
            LogIn(c.login, c.password, [&](const std::string& login, const std::string& password) {
                // With no blanks to trim, the check receives the typed login and password
                // unchanged.
                EXPECT_EQ(login, c.login);
                EXPECT_EQ(password, c.password);
                ++asked;
                // Every queue holds at least as many answers as the expected calls, so front()
                // never reads an empty deque.
                const AccountCheckResult r = checks.front();
                checks.pop_front();
                return r;
            });
        EXPECT_EQ(result, c.result) << c.login << "/" << c.password << " " << asked;
        // Zero calls for the empty cases shows the check is skipped, not called and then ignored.
        EXPECT_EQ(asked, c.asked);
    }
}

}  // namespace
}  // namespace kgl
