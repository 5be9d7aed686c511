#include "core/app/Login.h"

#include <gtest/gtest.h>

#include <deque>

#include "core/app/CheckAccount.h"

namespace kgl {
namespace {

TEST(LoginTest, EmptyLoginOrPasswordAsksNothingElseIsCheckedWhileUnreachable) {
    struct Case {
        const char* login;
        const char* password;
        std::deque<AccountCheckResult> checks;
        LoginResult result;
        int asked;
    };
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
    };
    for (const Case& c : cases) {
        std::deque<AccountCheckResult> checks = c.checks;
        int asked = 0;
        const LoginResult result =
            LogIn(c.login, c.password, [&](const std::string& login, const std::string& password) {
                EXPECT_EQ(login, c.login);
                EXPECT_EQ(password, c.password);
                ++asked;
                const AccountCheckResult r = checks.front();
                checks.pop_front();
                return r;
            });
        EXPECT_EQ(result, c.result) << c.login << "/" << c.password << " " << asked;
        EXPECT_EQ(asked, c.asked);
    }
}

}  // namespace
}  // namespace kgl
