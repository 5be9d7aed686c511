#pragma once

#include <QHash>
#include <QKeySequence>
#include <QMainWindow>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <span>

#include "core/app/AccountServices.h"
#include "core/app/AppData.h"
#include "core/app/Services.h"
#include "core/app/UpdateCycle.h"
#include "core/app/UpdateObserver.h"
#include "gui/adlist/AdPrinter.h"
#include "gui/adlist/CKargolekView.h"
#include "gui/mainwnd/CInfoDialog.h"

class QLabel;

namespace kgl {

class CBannerView;
class CDownloadingDlg;
class CSystemTray;
class CUsefulSplitterWnd;
class PagingBar;

// The main window: menu 128, the paging bar, the list (below the banner when the service asks
// for one), the status bar, the update cycle with its poll timer, the tray icon and the new-items
// notice. Closing or minimising hides it in the tray; only "Zamknij" ends the program.
class CMainFrame : public QMainWindow, public UpdateObserver {
    Q_OBJECT
public:
    // Command ids of menus 128 and 135, the paging bar and the tray; what each does is in the
    // command table (MainFrameCommands.cpp).
    enum Command {
        kCompanyProfile = 32829,
        kSettings = 32833,
        kClose = 8,
        kViewNewVehicles = 32809,
        kViewNewCargo = 32808,
        kViewNewAll = 32810,
        kViewAllVehicles = 32812,
        kViewAllCargo = 32811,
        kViewAll = 32813,
        kViewMatchingFilters = 32814,
        kViewNewMatchingFilters = 32834,
        kTempFilter = 32835,
        kTempFilterNew = 32836,
        kViewMine = 32815,
        kManageFilters = 32837,
        kAddVehicle = 32784,
        kAddCargo = 32785,
        kInbox = 32816,
        kNewMessage = 32788,
        kAbout = 57664,
        kTrayAds = 32803,
        kTrayMessages = 32804,
        kTrayClose = 32805,
        kPagePrev = 32820,
        kPageNext = 32821,
        kExportView = 32860,
        kPrint = 32861,
        kPageFirst = 32838,
        kPageLast = 32839,
    };

    // `account` serves the settings dialog.
    CMainFrame(AppData& data, const Services& services, AccountServices& account,
               QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The action of a menu command, for tests and for wiring.
    QAction* action(int commandId) const { return actions_.value(commandId); }
    // Runs a command as its menu item or tray item would.
    void RunCommand(int commandId);

    // Writes the current view's CSV to `path`; a failure is told in a box naming file and cause.
    [[nodiscard]] bool ExportViewTo(const QString& path);
    // What "Drukuj…" prints: the selected ads, or the whole view when none is selected.
    AdPrintJob PrintJob();

    // Starts the poll timer and polls once; the window exists by then, so what the first poll
    // announces is shown.
    void StartUpdateCycle();

    // The new-items notice in the corner of the work area.
    void ShowNotice(int newMessages, int newAds) override;
    // The download notice, with its progress and "Anuluj", while a download runs and the window
    // is in front.
    void ShowDownloadNotice(TransferProgress& progress) override;
    void HideDownloadNotice() override;
    void RefreshList() override;
    void ShowServiceReachable(bool reachable) override;
    // In a desktop notification whose click shows the new matching ads; without a tray, or a
    // tray whose messages reach nobody, in the status bar.
    void AnnounceFilterMatches(const FilterMatchNews& news) override;

    // Loads the banner page once; nothing without a banner pane.
    void LoadBanner(const QString& address);

    void HideWindowToTray();
    void ShowWindowFromTray();

    void SetStatusText(const std::string& text);

    PagingBar& pagingBar() { return *pagingBar_; }
    CInfoDialog& notice() { return notice_; }
    CSystemTray& tray() { return *tray_; }
    CBannerView* bannerView() const { return bannerView_; }
    CDownloadingDlg* downloadNotice() const { return downloadNotice_.get(); }
    UpdateCycle& updateCycle() { return cycle_; }
    const QLabel& unreachableLabel() const { return *unreachable_; }
    CKargolekView* listView() const { return listView_; }
    const QTimer& pollTimer() const { return pollTimer_; }
    bool trayAvailable() const { return trayAvailable_; }

Q_SIGNALS:
    // "Zamknij": the main window is gone and the program is to end.
    void programEnd();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Where a command is reached: a menu of the menu bar, the paging bar, or only the tray.
    enum class CommandPlace {
        Program,
        Ads,
        SeeNew,  // "Zobacz nowe" in "Ogłoszenia"
        SeeAll,  // "Zobacz wszystkie" in "Ogłoszenia"
        AddAd,
        Messages,
        Help,
        PagingBar,
        Tray,
    };
    // One command: the only place that names its menu, text, shortcut and what it does.
    struct CommandRow {
        Command id;
        CommandPlace place;
        const char* text;  // UTF-8, the menu item's; empty for the paging bar and the tray
        bool separatorBefore;
        QKeySequence::StandardKey shortcut;
        QAction* (PagingBar::*barAction)() const;  // the paging bar's button, there only
        void (*run)(CMainFrame& frame);
    };
    static std::span<const CommandRow> Commands();
    static const CommandRow* CommandOf(int commandId);

    void BuildMenu();
    void BuildClientArea();
    void BindPagingBar();
    // Triggering `action` runs the row's handler; RunCommand finds it by the row's id.
    void BindAction(const CommandRow& row, QAction* action);
    // "Zamknij": the window goes and the program ends, a running download cancelled first.
    void EndProgram();
    // "Wiadomości" of the tray: the inbox, unless a modal dialog is open.
    void ShowMessagesFromTray();
    // The tray notification of new matching ads was clicked.
    void ShowFilterAlertAds();
    // "Eksportuj widok do pliku…": the file dialog, then ExportViewTo.
    void ExportView();
    // "Drukuj…": the selected ads, or the whole view when none is selected, with a preview.
    void Print();
    // Modes 7 and 11 need an active saved filter.
    void ShowSavedFiltersMode(ViewMode mode);
    // The temporary filter's editor; the list shows `mode` only when it ends with "Ok".
    void EditTempFilter(ViewMode mode);
    void ManageFilters();
    // The ad dialog in add mode for a vehicle (P) or a cargo (L) ad.
    void OpenNewAd(char pl);
    void ShowInbox();
    void ShowDownloadNoticeIfActive();

    AppData& data_;
    Services services_;
    AccountServices& account_;
    UpdateCycle cycle_;
    CInfoDialog notice_;
    std::unique_ptr<CDownloadingDlg> downloadNotice_;
    CSystemTray* tray_ = nullptr;
    QLabel* statusText_ = nullptr;
    QLabel* unreachable_ = nullptr;
    QLabel* filterAlert_ = nullptr;  // the status bar's alert where there is no tray
    PagingBar* pagingBar_ = nullptr;
    CUsefulSplitterWnd* splitter_ = nullptr;
    CBannerView* bannerView_ = nullptr;
    CKargolekView* listView_ = nullptr;
    QTimer pollTimer_;
    QHash<int, QAction*> actions_;
    bool trayAvailable_ = false;
    // The banner's page, once loaded; empty before.
    QUrl bannerAddress_;
    bool ending_ = false;
};

}  // namespace kgl
