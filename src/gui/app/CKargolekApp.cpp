#include "gui/app/CKargolekApp.h"

#include <QDir>

#include "core/adlist/ViewModes.h"
#include "core/app/CheckAccount.h"
#include "core/app/ExitSequence.h"
#include "core/app/Settings.h"
#include "core/service/ServiceAddress.h"
#include "core/service/ServiceSession.h"
#include "core/store/DataFiles.h"
#include "core/store/DictionaryFile.h"
#include "desktop/DataDirectory.h"
#include "desktop/QtPath.h"
#include "gui/adlist/CKargolekView.h"
#include "gui/app/CIntroDlg.h"
#include "gui/app/DataDirectoryPrompt.h"
#include "gui/mainwnd/CMainFrame.h"
#include "gui/platform/BringForward.h"
#include "gui/platform/PolishTranslations.h"
#include "gui/platform/Resources.h"
#include "gui/settings/CSettingsDialog.h"

namespace kgl {

CKargolekApp::CKargolekApp(int& argc, char** argv)
    : QApplication(argc, argv),
      session_(ResolveServiceBaseUrl(qgetenv("KARGOLEK_SERVICE_URL").toStdString()), *transport_,
               prompter_, status_, runner_) {
    setApplicationName(QStringLiteral("Kargolek"));
    setApplicationVersion(QStringLiteral(KARGOLEK_VERSION));
    // Lets the desktop match the window to the menu entry and its icon.
    setDesktopFileName(QStringLiteral("kargolek"));
    setWindowIcon(res::AppIcon());
    // Only "Zamknij" ends the run; the main window hides into the tray.
    setQuitOnLastWindowClosed(false);
    InstallPolishTranslations(*this);
}

CKargolekApp::~CKargolekApp() = default;

int CKargolekApp::Run() {
    StartupSequence startup(data_, *this, *this, prompter_);
    int exitCode = 0;
    if (startup.InitInstance())
        exitCode = exec();
    // A cancelled download, or a merge still writing advs.kgl, ends before the files are saved.
    runner_.Drain();
    frame_.reset();
    // An instance that ended before loading its data changes no file.
    if (startup.dataLoaded())
        TellSaveOutcome(RunExitSequence(data_, *secrets_, clock_), SaveReason::Settings, prompter_);
    return exitCode;
}

bool CKargolekApp::AnotherInstanceRunning() {
    if (instance_.AskRunningInstanceToShow())
        return true;
    // From now on a second start finds this one, during the intro and the login too, and brings
    // forward what the user has in front; a name that cannot be taken costs only that.
    connect(&instance_, &SingleInstance::showRequested, this,
            [this] { BringForward(WindowInFront(frame_.get())); });
    static_cast<void>(instance_.Listen());
    return false;
}

bool CKargolekApp::EnterDataDirectory() {
    const DataDirectoryPlaces places = CurrentDataDirectoryPlaces();
    const QString dir = SettleDataDirectory(FindDataDirectory(places), places);
    if (dir.isEmpty())
        return false;
    // Every file is named from data_dir; the current folder only follows it.
    QDir::setCurrent(dir);
    data_.data_dir = ToPath(dir);
    return true;
}

bool CKargolekApp::LockDataDirectory() {
    writerLock_.emplace(data_.data_dir);
    if (writerLock_->held())
        return true;
    prompter_.ShowMessage(WriterLockText(*writerLock_, data_.data_dir), "",
                          MessageIcon::Exclamation);
    return false;
}

void CKargolekApp::LoadDictionaries() {
    kgl::LoadDictionaries(data_.data_dir, data_.dictionaries, prompter_);
}

void CKargolekApp::CreateMessagesDirectory() {
    QDir(ToQString(data_.data_dir)).mkdir(QString::fromLatin1(kMessagesFolder));
}

DataLoad CKargolekApp::LoadData() {
    return kgl::LoadData(data_, *secrets_, prompter_, DataAccess::Writer);
}

void CKargolekApp::LoadFilters() {
    LoadSavedFilters(data_.data_dir, data_.filters, DataAccess::Writer, prompter_);
}

bool CKargolekApp::ShowIntro() {
    CIntroDlg intro;
    intro.exec();
    return intro.connect();
}

bool CKargolekApp::ShowSettingsDialog() {
    CSettingsDialog dialog(AccountSettingsOf(data_), *this, prompter_, false);
    return dialog.exec() == QDialog::Accepted;
}

bool CKargolekApp::CreateMainWindow() {
    AccountServices& account = *this;
    frame_ = std::make_unique<CMainFrame>(data_, Services{session_, prompter_, clock_}, account);
    prompter_.SetMainWindow(frame_.get());
    connect(&status_, &StatusTextSignal::statusTextChanged, frame_.get(),
            &CMainFrame::SetStatusText);
    connect(frame_.get(), &CMainFrame::programEnd, this, &QCoreApplication::quit,
            Qt::QueuedConnection);
    frame_->StartUpdateCycle();
    return true;
}

void CKargolekApp::ShowMainWindow() {
    frame_->show();
    if (data_.show_banner != 0) {
        frame_->LoadBanner(QString::fromStdString(session_.baseUrl() + "/banner.php"));
        // Without the banner the list fills on the first view command, sort or download.
        if (frame_->listView())
            frame_->listView()->ShowAds({.mode = ViewMode::AllAds});
    }
}

AccountCheckResult CKargolekApp::CheckAccount(const std::string& login,
                                              const std::string& password) {
    return kgl::CheckAccount(data_, session_, login, password);
}

SaveOutcome CKargolekApp::SaveData() {
    return kgl::SaveData(data_, *secrets_, clock_);
}

void CKargolekApp::ApplyAutostart() {
    kgl::ApplyAutostart(data_, *autostart_);
}

}  // namespace kgl
