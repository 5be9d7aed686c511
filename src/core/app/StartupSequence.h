#pragma once

#include "core/app/AccountServices.h"
#include "core/app/AppData.h"
#include "core/app/Settings.h"
#include "core/platform/Prompter.h"

namespace kgl {

// The steps of start-up that reach the desktop and the files; the application gives the real ones.
class StartupSteps {
public:
    virtual ~StartupSteps() = default;
    // True when another instance runs; that one has been asked to bring its window forward.
    virtual bool AnotherInstanceRunning() = 0;
    // Finds the data directory and makes it current; false when none can be used and the user
    // chose to end the program rather than create or choose one.
    virtual bool EnterDataDirectory() = 0;
    // Takes the data directory's writer lock for the whole run; false, once the user was told
    // why, when another writer holds it or the lock file cannot be taken.
    virtual bool LockDataDirectory() = 0;
    virtual void LoadDictionaries() = 0;
    virtual void CreateMessagesDirectory() = 0;
    // 1 when conf.kgl was read.
    [[nodiscard]] virtual DataLoad LoadData() = 0;
    virtual void LoadFilters() = 0;
    // True when the user chose "Połącz".
    virtual bool ShowIntro() = 0;
    // The settings dialog in its start-up form; true when it ended with OK.
    virtual bool ShowSettingsDialog() = 0;
    // Creates the main window with its panes (which starts the poll); false when that failed.
    virtual bool CreateMainWindow() = 0;
    // Shows the main window and loads the banner.
    virtual void ShowMainWindow() = 0;
};

// The start-up sequence: one instance, data directory and its lock, stored data, intro, login,
// main window.
class StartupSequence {
public:
    StartupSequence(AppData& data, StartupSteps& steps, AccountServices& account,
                    Prompter& prompter);

    // True when the main window is up and the program is to run.
    bool InitInstance();

    // The stored data were loaded: from here on the end of the run saves them.
    bool dataLoaded() const { return dataLoaded_; }

private:
    // The automatic login with the remembered login and password; true when it succeeded.
    bool AutomaticLogin(DataLoad load);

    AppData& data_;
    StartupSteps& steps_;
    AccountServices& account_;
    Prompter& prompter_;
    bool dataLoaded_ = false;
};

}  // namespace kgl
