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
        std::deque<int> checks;
        LoginResult result;
        int asked;
    };
    const Case cases[] = {
        {"", "tajne", {kAccountLoggedIn}, LoginResult::NoLogin, 0},
        {"demo", "", {kAccountLoggedIn}, LoginResult::NoPassword, 0},
        {"demo", "tajne", {kAccountLoggedIn}, LoginResult::LoggedIn, 1},
        {"demo", "tajne", {kAccountWrongPassword}, LoginResult::WrongPassword, 1},
        {"demo", "tajne", {kAccountBlocked}, LoginResult::Blocked, 1},
        {"demo", "tajne", {2, 2, kAccountLoggedIn}, LoginResult::LoggedIn, 3},
        {"demo", "tajne", {2, 2, 2, 2, 2, kAccountLoggedIn}, LoginResult::ConnectionError, 5},
    };
    for (const Case& c : cases) {
        std::deque<int> checks = c.checks;
        int asked = 0;
        const LoginResult result =
            LogIn(c.login, c.password, [&](const std::string& login, const std::string& password) {
                EXPECT_EQ(login, c.login);
                EXPECT_EQ(password, c.password);
                ++asked;
                const int r = checks.front();
                checks.pop_front();
                return r;
            });
        EXPECT_EQ(result, c.result) << c.login << "/" << c.password << " " << asked;
        EXPECT_EQ(asked, c.asked);
    }
}

}  // namespace
}  // namespace kgl
