#pragma once

#include <QApplication>
#include <memory>
#include <optional>

#include "core/app/AccountServices.h"
#include "core/app/AppData.h"
#include "core/app/StartupSequence.h"
#include "core/app/SystemClock.h"
#include "core/service/ServiceSession.h"
#include "core/service/SystemTransport.h"
#include "core/store/WriterLock.h"
#include "desktop/SystemSecretStore.h"
#include "gui/platform/MessageBoxPrompter.h"
#include "gui/platform/SingleInstance.h"
#include "gui/platform/StatusTextSignal.h"
#include "gui/platform/SystemAutostart.h"
#include "gui/platform/ThreadRunner.h"

namespace kgl {

class CMainFrame;

// The application object: owns the application's data record and the platform services for the
// whole run, runs start-up, the message loop and, once the stored data were loaded, the exit
// sequence.
class CKargolekApp : public QApplication, private StartupSteps, private AccountServices {
    Q_OBJECT
public:
    CKargolekApp(int& argc, char** argv);
    ~CKargolekApp() override;

    // Returns the process's exit code.
    int Run();

private:
    bool AnotherInstanceRunning() override;
    bool EnterDataDirectory() override;
    bool LockDataDirectory() override;
    void LoadDictionaries() override;
    void CreateMessagesDirectory() override;
    DataLoad LoadData() override;
    void LoadFilters() override;
    bool ShowIntro() override;
    bool ShowSettingsDialog() override;
    bool CreateMainWindow() override;
    void ShowMainWindow() override;

    AccountCheckResult CheckAccount(const std::string& login, const std::string& password) override;
    SaveOutcome SaveData() override;
    void ApplyAutostart() override;

    AppData data_;
    // Taken once the data directory is known and held to the end, past the exit's save.
    std::optional<WriterLock> writerLock_;
    // Every box of the run, owned by the window the user works in.
    MessageBoxPrompter prompter_;
    // The requests' status text, for the main window once it exists.
    StatusTextSignal status_;
    std::unique_ptr<Transport> transport_ = MakeSystemTransport();
    ThreadRunner runner_;
    ServiceSession session_;
    std::unique_ptr<SecretStore> secrets_ = MakeSystemSecretStore();
    std::unique_ptr<Autostart> autostart_ = MakeSystemAutostart();
    SystemClock clock_;
    SingleInstance instance_;
    std::unique_ptr<CMainFrame> frame_;
};

}  // namespace kgl
