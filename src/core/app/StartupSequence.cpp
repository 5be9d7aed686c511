#include "core/app/StartupSequence.h"

#include "core/app/Login.h"

namespace kgl {

StartupSequence::StartupSequence(AppData& data, StartupSteps& steps, AccountServices& account,
                                 Prompter& prompter)
    : data_(data), steps_(steps), account_(account), prompter_(prompter) {}

bool StartupSequence::InitInstance() {
    if (steps_.AnotherInstanceRunning())
        return false;
    if (!steps_.EnterDataDirectory())
        return false;
    // Another writer of the folder: this instance neither loads nor saves anything there.
    if (!steps_.LockDataDirectory())
        return false;
    steps_.LoadDictionaries();
    steps_.CreateMessagesDirectory();
    const DataLoad load = steps_.LoadData();
    dataLoaded_ = true;
    // The autostart entry follows the setting at every start: an upgrade's uninstaller removes
    // the old program's entry, and a moved program needs its new path there.
    if (data_.startup != 0)
        account_.ApplyAutostart();
    steps_.LoadFilters();
    if (!steps_.ShowIntro())
        return false;
    if (!AutomaticLogin(load) && !steps_.ShowSettingsDialog())
        return false;
    if (!steps_.CreateMainWindow())
        return false;
    steps_.ShowMainWindow();
    return true;
}

bool StartupSequence::AutomaticLogin(DataLoad load) {
    // Nothing remembered to try with: straight to the settings dialog, without a message.
    if (data_.remember == 0 || load != DataLoad::Loaded)
        return false;
    const std::string login = data_.login;
    const std::string password = data_.password;
    const LoginResult result = LogIn(
        login, password,
        [&](const std::string& l, const std::string& p) { return account_.CheckAccount(l, p); });
    TellLogin(result, LoginPlace::Automatic, prompter_);
    return result == LoginResult::LoggedIn;
}

}  // namespace kgl
