#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/app/CheckAccount.h"
#include "core/service/SubmitRequest.h"

namespace kgl {

class Prompter;

// How a login ended.
enum class LoginResult {
    LoggedIn,
    NoLogin,     // nothing was asked: the login is empty
    NoPassword,  // nothing was asked: the password is empty
    WrongPassword,
    ConnectionError,  // also after every try, or a reply that cannot be used
    Blocked,
    IncompleteReply,  // the last try's reply came cut short
};

// Where the login was asked for; each tells the user in its own words.
enum class LoginPlace {
    Automatic,       // start-up, with the remembered login and password
    SettingsDialog,  // "Ok" / "Zapisz" of "Ustawienia"
    Terminal,        // kargolek-cli sync
};

// The account check: CheckAccount's results for a login and password.
using AccountCheck =
    std::function<AccountCheckResult(const std::string& login, const std::string& password)>;

// A login or password as the user typed it (Windows-1250 bytes) without white space at either
// end: spaces, tabs, line breaks and no-break spaces. What the login rule checks, and what is
// kept once it let the user in.
[[nodiscard]] std::string TrimmedCredential(std::string_view typed);

// The one login rule: the login and password are trimmed (TrimmedCredential); an empty one is
// refused without asking the service; otherwise the account is checked, again while the service
// cannot be reached or its reply came cut short, at most kLoginTries times.
[[nodiscard]] LoginResult LogIn(const std::string& login, const std::string& password,
                                const AccountCheck& check);

// What the user is told about a login that did not succeed where it was asked for; nothing when
// there is nothing to tell (a login that succeeded, or an automatic one with nothing to try).
std::optional<Notice> LoginNotice(LoginResult result, LoginPlace place);

// Shows LoginNotice in a box, if there is one.
void TellLogin(LoginResult result, LoginPlace place, Prompter& prompter);

}  // namespace kgl
