#include "gui/mainwnd/CMainFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

#include "core/adlist/AdCsv.h"
#include "core/adlist/AdText.h"
#include "core/filters/FilterCommands.h"
#include "core/filters/FilterList.h"
#include "core/store/StampText.h"
#include "core/store/Stamps.h"
#include "desktop/TextCodec.h"
#include "gui/adeditor/CAddDialog.h"
#include "gui/adlist/ViewExport.h"
#include "gui/filters/CFilterDialog.h"
#include "gui/filters/CFiltersManager.h"
#include "gui/mainwnd/CBannerView.h"
#include "gui/mainwnd/CDownloadingDlg.h"
#include "gui/mainwnd/CSystemTray.h"
#include "gui/mainwnd/CUsefulSplitterWnd.h"
#include "gui/mainwnd/PagingBar.h"
#include "gui/messages/CInboxDialog.h"
#include "gui/platform/BringForward.h"
#include "gui/platform/FontUnits.h"
#include "gui/platform/Resources.h"
#include "gui/platform/TrayHost.h"

namespace kgl {

namespace {

QRect WorkArea(const QWidget* near) {
    QScreen* screen = near->screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QString FilterAlertHeadline(int count) {
    return QStringLiteral("Nowe ogłoszenia pasujące do Twoich filtrów: %1").arg(count);
}

QStringList RouteLines(const FilterMatchNews& news) {
    QStringList lines;
    for (const std::string& route : news.routes)
        lines.append(FromCp1250(route));
    return lines;
}

}  // namespace

CMainFrame::CMainFrame(AppData& data, const Services& services, AccountServices& account,
                       QWidget* parent)
    : QMainWindow(parent),
      data_(data),
      services_(services),
      account_(account),
      cycle_(data, services.session, services.clock, *this) {
    setObjectName(QStringLiteral("mainFrame"));
    setWindowTitle(QStringLiteral(" Kargolek "));
    setWindowIcon(res::AppIcon());
    // Larger for a larger font, but never beyond the screen.
    const QScreen* screen = this->screen();
    QSize size = FontUnits(*this).Pixels(900, 600);
    if (screen != nullptr)
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);

    BuildMenu();
    BuildClientArea();
    // Qt's own menu over the menu bar and the paging bar would only list the locked paging bar.
    setContextMenuPolicy(Qt::NoContextMenu);

    tray_ = new CSystemTray(res::AppIcon(), TrayHostReportsDoubleClicks(), this);
    connect(tray_, &CSystemTray::command, this, &CMainFrame::RunCommand);
    connect(tray_, &CSystemTray::messageClicked, this, &CMainFrame::ShowFilterAlertAds);
    trayAvailable_ = tray_->Create();

    // One text area, no indicator panes.
    statusText_ = new QLabel;
    statusText_->setObjectName(QStringLiteral("labelStatus"));
    statusBar()->addWidget(statusText_, 1);
    unreachable_ = new QLabel(QStringLiteral("Brak połączenia z serwerem"));
    unreachable_->setObjectName(QStringLiteral("labelUnreachable"));
    unreachable_->hide();
    statusBar()->addPermanentWidget(unreachable_);
    // Its own area: the status text is cleared after every request.
    filterAlert_ = new QLabel;
    filterAlert_->setObjectName(QStringLiteral("labelFilterAlert"));
    statusBar()->addPermanentWidget(filterAlert_);
    statusBar()->setSizeGripEnabled(true);

    pollTimer_.setObjectName(QStringLiteral("pollTimer"));
    // Queued: Qt fires no timer again until its activation returns, and a box the poll opens
    // waits for the user; the next polls must not wait with it.
    connect(
        &pollTimer_, &QTimer::timeout, this, [this] { cycle_.PollAndDownload(); },
        Qt::QueuedConnection);
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::StartUpdateCycle() {
    // The service always dictates a positive period; a zero one would poll without a pause.
    if (data_.poll_period > 0)
        pollTimer_.start(data_.poll_period);
    cycle_.PollAndDownload();
}

void CMainFrame::BuildClientArea() {
    // The list's boxes belong to this window.
    listView_ = new CKargolekView(ListPaneDataOf(data_), services_);
    // The list has no caption; it holds the exchange's ads.
    listView_->setAccessibleName(QStringLiteral("Ogłoszenia"));
    if (data_.show_banner != 0) {
        splitter_ = new CUsefulSplitterWnd(Qt::Vertical);
        bannerView_ = new CBannerView;
        splitter_->addWidget(bannerView_);
        splitter_->addWidget(listView_);
        splitter_->setStretchFactor(0, 0);
        splitter_->setStretchFactor(1, 1);
        splitter_->SetBarLocked(true);
        setCentralWidget(splitter_);
    } else {
        setCentralWidget(listView_);
    }

    pagingBar_ = new PagingBar(this);
    addToolBar(Qt::TopToolBarArea, pagingBar_);
    BindPagingBar();
    pagingBar_->SetTabTarget(listView_);
    connect(listView_, &CKargolekView::PageInfoChanged, pagingBar_, &PagingBar::SetPageInfo);
    connect(pagingBar_, &PagingBar::searchTextChanged, listView_, &CKargolekView::SetSearchText);
}

void CMainFrame::ShowNotice(int newMessages, int newAds) {
    notice_.ShowNotice(newMessages, newAds, WorkArea(this));
}

void CMainFrame::ShowDownloadNotice(TransferProgress& progress) {
    downloadNotice_ = std::make_unique<CDownloadingDlg>(progress, this);
    ShowDownloadNoticeIfActive();
}

void CMainFrame::ShowDownloadNoticeIfActive() {
    // A download that news started while the user works elsewhere stays in the status bar; the
    // notice, above every window, comes only to the window in front.
    if (downloadNotice_ && !downloadNotice_->isVisible() && isActiveWindow())
        downloadNotice_->ShowCentred(WorkArea(this));
}

void CMainFrame::HideDownloadNotice() {
    downloadNotice_.reset();
}

void CMainFrame::RefreshList() {
    // A download changes which ads are new: an alert of the one before no longer holds.
    filterAlert_->clear();
    listView_->RefreshList();
    // The banner counts the service's ads: loaded again, it tells the count the list now has.
    if (bannerView_ != nullptr && !bannerAddress_.isEmpty())
        bannerView_->load(bannerAddress_);
}

void CMainFrame::ShowServiceReachable(bool reachable) {
    unreachable_->setVisible(!reachable);
}

void CMainFrame::AnnounceFilterMatches(const FilterMatchNews& news) {
    const QString headline = FilterAlertHeadline(news.count);
    const QStringList routes = RouteLines(news);
    if (trayAvailable_ && TrayHostShowsMessages()) {
        tray_->ShowMessage(headline, routes.join(QLatin1Char('\n')));
        return;
    }
    filterAlert_->setText((QStringList{headline} + routes).join(QStringLiteral("; ")));
}

void CMainFrame::LoadBanner(const QString& address) {
    if (bannerView_ == nullptr || !bannerAddress_.isEmpty())
        return;
    bannerAddress_ = QUrl(address);
    bannerView_->load(bannerAddress_);
}

void CMainFrame::HideWindowToTray() {
    // Without a tray the window could never come back: minimise it as usual instead.
    if (!trayAvailable_) {
        showMinimized();
        return;
    }
    hide();
}

void CMainFrame::ShowWindowFromTray() {
    BringForward(this);
}

void CMainFrame::SetStatusText(const std::string& text) {
    statusText_->setText(QString::fromStdString(text));
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        cycle_.CheckForUpdate();
        ShowDownloadNoticeIfActive();
    } else if (event->type() == QEvent::WindowStateChange && isMinimized() && trayAvailable_) {
        // Minimising hides into the tray; the window comes back in its normal state.
        QTimer::singleShot(0, this, [this] {
            setWindowState(windowState() & ~Qt::WindowMinimized);
            HideWindowToTray();
        });
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (ending_) {
        event->accept();
        return;
    }
    event->ignore();
    HideWindowToTray();
}

void CMainFrame::EndProgram() {
    ending_ = true;
    pollTimer_.stop();
    // The program waits for the download's end before it saves; a cancel makes that prompt.
    cycle_.CancelDownload();
    notice_.hide();
    close();
    Q_EMIT programEnd();
}

void CMainFrame::ShowInbox() {
    CInboxDialog inbox(data_.msgs, services_, this);
    inbox.exec();
}

void CMainFrame::OpenNewAd(char pl) {
    CAddDialog dialog(data_.dictionaries, services_, this);
    dialog.SetMode(AdDialogMode::Add);
    dialog.SetKind(pl);
    dialog.exec();
}

void CMainFrame::ShowFilterAlertAds() {
    ShowWindowFromTray();
    ShowSavedFiltersMode(ViewMode::NewMatchingMyFilters);
}

void CMainFrame::ShowMessagesFromTray() {
    // With a modal dialog open no second one is stacked: the window only asks for attention.
    if (QApplication::activeModalWidget() != nullptr) {
        QApplication::alert(this);
        return;
    }
    ShowWindowFromTray();
    ShowInbox();
}

void CMainFrame::ExportView() {
    QFileDialog dialog(this, QStringLiteral("Eksportuj widok do pliku"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Pliki CSV (*.csv)"));
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(ProposedExportPath(TodayStamp(services_.clock)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    if (ExportViewTo(dialog.selectedFiles().constFirst()))
        SetStatusText(QStringLiteral("Zapisano widok do pliku %1.")
                          .arg(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()))
                          .toStdString());
}

bool CMainFrame::ExportViewTo(const QString& path) {
    const QString failure = WriteExportFile(path, AdsCsv(data_.ads, listView_->ViewStoreIndices()));
    if (!failure.isEmpty())
        services_.prompter.ShowMessage(failure.toStdString(), "", MessageIcon::Error);
    return failure.isEmpty();
}

AdPrintJob CMainFrame::PrintJob() {
    std::vector<int> indices = listView_->SelectedStoreIndices();
    if (indices.empty())
        indices = listView_->ViewStoreIndices();
    AdPrintJob job;
    job.title = listView_->ViewTitle();
    job.date = QString::fromStdString(StampDateText(TodayStamp(services_.clock)));
    job.adsHtml.reserve(indices.size());
    for (int index : indices)
        job.adsHtml.push_back(AdHtml(data_.ads[index]));
    return job;
}

void CMainFrame::Print() {
    const AdPrintJob job = PrintJob();
    if (job.adsHtml.empty()) {
        services_.prompter.ShowMessage("W tym widoku nie ma ogłoszeń do wydrukowania.", "",
                                       MessageIcon::Information);
        return;
    }
    PrintWithPreview(job, services_.prompter, this);
}

void CMainFrame::ShowSavedFiltersMode(ViewMode mode) {
    if (CountActiveFilters(data_.filters) == 0) {
        services_.prompter.ShowMessage(kNoActiveFiltersMessage, "", MessageIcon::Information);
        return;
    }
    listView_->ShowMode(mode);
}

void CMainFrame::EditTempFilter(ViewMode mode) {
    CFilterDialog dialog(data_.dictionaries, data_.filters, services_.prompter, data_.temp_filter,
                         true, this);
    if (dialog.exec() == QDialog::Accepted)
        listView_->ShowMode(mode);
}

void CMainFrame::ManageFilters() {
    int result = 0;
    {
        // Gone, and its changes saved, before the list is rebuilt.
        CFiltersManager manager(SavedFiltersOf(data_), data_.dictionaries, services_.prompter,
                                this);
        result = manager.exec();
    }
    if (auto request = ShowAdsAfterFiltersManager(listView_->state().mode, result)) {
        listView_->ShowAds(*request);
    }
}

}  // namespace kgl
