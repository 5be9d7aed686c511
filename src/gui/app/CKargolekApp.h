#pragma once

#include <QApplication>
#include <memory>

#include "app/AccountServices.h"
#include "app/AppData.h"
#include "app/StartupSequence.h"
#include "app/SystemClock.h"
#include "platform/KeychainSecretStore.h"
#include "platform/MessageBoxPrompter.h"
#include "platform/SingleInstance.h"
#include "platform/StatusSink.h"
#include "platform/XdgAutostart.h"
#include "service/CurlTransport.h"
#include "service/ServiceSession.h"

namespace kgl {

class CMainFrame;
class UpdateCycle;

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
    // The status bar of the main window once it exists.
    class FrameStatus : public StatusSink {
    public:
        explicit FrameStatus(CKargolekApp& app) : app_(app) {}
        void SetStatusText(const std::string& text) override;

    private:
        CKargolekApp& app_;
    };

    bool AnotherInstanceRunning() override;
    void EnterDataDirectory() override;
    void LoadDictionaries() override;
    void CreateMessagesDirectory() override;
    int LoadData() override;
    void LoadFilters() override;
    bool ShowIntro() override;
    bool ShowSettingsDialog() override;
    bool CreateMainWindow() override;
    void ShowMainWindow() override;

    int CheckAccount(const std::string& login, const std::string& password) override;
    SaveOutcome SaveData() override;
    void ApplyAutostart() override;

    // The settings dialog; true when it ended with OK.
    bool RunSettingsDialog(bool settingsMode, QWidget* parent);

    AppData data_;
    MessageBoxPrompter prompter_;
    FrameStatus status_{*this};
    CurlTransport transport_{prompter_, status_};
    ServiceSession session_;
    KeychainSecretStore secrets_;
    XdgAutostart autostart_;
    SystemClock clock_;
    SingleInstance instance_;
    std::unique_ptr<UpdateCycle> cycle_;
    std::unique_ptr<CMainFrame> frame_;
};

}  // namespace kgl
