/*
 * Runs start-up in order through the StartupSteps interface, then tries an automatic login with
 * the remembered account. Another running instance, the intro, the settings dialog and creating
 * the main window can each end the start; InitInstance then returns false and no message loop
 * runs.
 */
#include "app/StartupSequence.h"

#include "app/LoginRetry.h"

namespace kgl {

StartupSequence::StartupSequence(AppData& data, StartupSteps& steps, AccountServices& account,
                                 Prompter& prompter)
    : data_(data), steps_(steps), account_(account), prompter_(prompter) {}

bool StartupSequence::InitInstance() {
    if (steps_.AnotherInstanceRunning())
        return false;
    steps_.EnterDataDirectory();
    steps_.LoadDictionaries();
    steps_.CreateMessagesDirectory();
    const int loadResult = steps_.LoadData();
    // Set right after loading, so a start ended at the intro or the settings dialog still runs the
    // exit sequence that saves the data.
    dataLoaded_ = true;
    steps_.LoadFilters();
    if (!steps_.ShowIntro())
        return false;
    // Short-circuit: the settings dialog opens only when the automatic login did not log in, and
    // cancelling it ends the start.
    if (AutomaticLogin(loadResult) != kAccountLoggedIn && !steps_.ShowSettingsDialog()) {
        return false;
    }
    if (!steps_.CreateMainWindow())
        return false;
    steps_.ShowMainWindow();
    return true;
}

int StartupSequence::AutomaticLogin(int loadResult) {
    // A request is made only when remembering is on, the load result is 1, and both a login and a
    // password are stored.
    if (data_.remember == 0 || loadResult != 1 || data_.login.empty() || data_.password.empty()) {
        // Nothing to try with: straight to the settings dialog, without a message.
        return kAccountWrongPassword;
    }
    // Copies, so every retried check uses the values read here.
    const std::string login = data_.login;
    const std::string password = data_.password;
    const int result =
        RetryWhileConnectionError([&] { return account_.CheckAccount(login, password); });
    switch (result) {
        case kAccountWrongPassword:
            prompter_.ShowMessage("Nieprawidłowe hasło", "Error", MessageIcon::Information);
            break;
        case kAccountConnectionError:
            prompter_.ShowMessage("Błąd połączenia", "Error", MessageIcon::Exclamation);
            break;
        case kAccountBlocked:
            prompter_.ShowMessage("Konto zablokowane", "Error", MessageIcon::Information);
            break;
        // A logged-in result and any other value pass without a message; the caller compares the
        // returned value with kAccountLoggedIn.
        default:
            break;
    }
    return result;
}

}  // namespace kgl
