/*
 * Holds the login rule and what the user is told about it: LogIn trims both credentials, refuses
 * an empty one without calling the account check, and retries the check through
 * RetryWhileUnanswered; LoginNotice maps the result and the place it was asked for to a text,
 * caption and icon, and TellLogin shows that notice through the Prompter when there is one.
 */
#include "core/app/Login.h"

#include "core/app/CheckAccount.h"
#include "core/app/LoginRetry.h"
#include "core/platform/Prompter.h"
#include "core/store/BlankText.h"

namespace kgl {

namespace {

constexpr char kIncompleteReplyText[] =
    "Odpowiedź serwera na logowanie dotarła niepełna. Spróbuj zalogować się ponownie.";

}  // namespace

std::string TrimmedCredential(std::string_view typed) {
    return std::string(TrimBlanks(typed));
}

LoginResult LogIn(const std::string& typedLogin, const std::string& typedPassword,
                  const AccountCheck& check) {
    // Trimming comes before the emptiness checks, so a login of only spaces ends as NoLogin.
    const std::string login = TrimmedCredential(typedLogin);
    const std::string password = TrimmedCredential(typedPassword);
    if (login.empty())
        return LoginResult::NoLogin;
    if (password.empty())
        return LoginResult::NoPassword;
    // The lambda captures the trimmed values by reference; a ConnectionError or IncompleteReply is
    // tried again up to kLoginTries times, and only the last try's result is mapped here.
    switch (RetryWhileUnanswered([&] { return check(login, password); })) {
        case AccountCheckResult::LoggedIn:
            return LoginResult::LoggedIn;
        case AccountCheckResult::WrongPassword:
            return LoginResult::WrongPassword;
        case AccountCheckResult::Blocked:
            return LoginResult::Blocked;
        case AccountCheckResult::IncompleteReply:
            return LoginResult::IncompleteReply;
        // Leaves the switch for the return below, which also covers any value outside the
        // enumerators.
        case AccountCheckResult::ConnectionError:
            break;
    }
    return LoginResult::ConnectionError;
}

std::optional<Notice> LoginNotice(LoginResult result, LoginPlace place) {
    // The automatic login's boxes are captioned "Error", the dialog's "Błąd"; the terminal tool
    // prints the automatic login's texts after the dialog's checks.
    const bool automatic = place == LoginPlace::Automatic;
    const bool dialog = place == LoginPlace::SettingsDialog;
    switch (result) {
        case LoginResult::LoggedIn:
            return std::nullopt;
        case LoginResult::NoLogin:
            // The automatic login stays silent about a missing login or password: with nothing
            // remembered there was nothing to try.
            if (automatic)
                return std::nullopt;
            return Notice{"Proszę wprowadzić login.", "", MessageIcon::Information};
        case LoginResult::NoPassword:
            if (automatic)
                return std::nullopt;
            return Notice{"Proszę wprowadzić hasło.", "", MessageIcon::Information};
        case LoginResult::WrongPassword:
            return Notice{"Nieprawidłowe hasło", dialog ? "Błąd" : "Error",
                          MessageIcon::Information};
        case LoginResult::Blocked:
            if (dialog)
                return Notice{"Konto zablokowane", "Błąd", MessageIcon::Exclamation};
            return Notice{"Konto zablokowane", "Error", MessageIcon::Information};
        case LoginResult::ConnectionError:
            // Only the dialog adds the advice to contact the administrator and uses the error
            // icon.
            if (dialog) {
                return Notice{"Błąd połączenia\nSkontaktuj się z administratorem", "Błąd",
                              MessageIcon::Error};
            }
            return Notice{"Błąd połączenia", "Error", MessageIcon::Exclamation};
        case LoginResult::IncompleteReply:
            return Notice{kIncompleteReplyText, dialog ? "Błąd" : "Error",
                          dialog ? MessageIcon::Error : MessageIcon::Exclamation};
    }
    return std::nullopt;
}

void TellLogin(LoginResult result, LoginPlace place, Prompter& prompter) {
    if (const std::optional<Notice> notice = LoginNotice(result, place))
        prompter.ShowMessage(notice->text, notice->caption, notice->icon);
}

}  // namespace kgl
