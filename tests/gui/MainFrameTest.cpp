/*
 * Tests the main window as start-up builds it through FrameFixture: creation, then
 * StartUpdateCycle, which polls the service once and starts a timer set to poll_period. The fake
 * transport answers polls from its queued replies, whose first line counts new ads and whose
 * second counts new messages, and serves the queued downloads a news poll starts. The tests cover
 * the menus and tray menu, the start-up notice, news merged into the list without losing its mode,
 * page, search or selection, polls continuing under a modal connection box, the download notice
 * shown only to the window in front, close to tray, command routing to dialogs, tray clicks,
 * paging keys and buttons, focus, context menus, the locked splitter bar, the banner-less layout
 * and the status text.
 */
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "Fakes.h"
#include "ModalDriver.h"
#include "TempDir.h"
#include "core/store/KeyValue.h"
#include "gui/mainwnd/CDownloadingDlg.h"
#include "gui/mainwnd/CMainFrame.h"
#include "gui/mainwnd/CSystemTray.h"
#include "gui/mainwnd/CUsefulSplitterWnd.h"
#include "gui/mainwnd/PagingBar.h"
#include "gui/settings/CSettingsDialog.h"

using namespace kgl;

namespace {

// Flattens a menu for comparison: a separator becomes "-", a submenu becomes its text followed by
// its own entries in brackets, joined with commas, by recursion.
QStringList MenuTexts(const QMenu* menu) {
    QStringList texts;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            texts << "-";
        } else if (a->menu() != nullptr) {
            texts << a->text() + "[" + MenuTexts(a->menu()).join(",") + "]";
        } else {
            texts << a->text();
        }
    }
    return texts;
}

// A cargo ad of someone else's from Opole.
ADV OpoleAd(int id) {
    // Zeroed first, so every field not set here is empty.
    ADV ad{};
    ad.id = id;
    ad.pl = 'L';
    // A closing date in the future keeps the ad valid.
    CopyField(ad.date_to, "20270105120000");
    CopyField(ad.login, "obcy");
    CopyField(ad.city_from, "Opole");
    return ad;
}

struct FrameFixture {
    AppData data;
    test::FakePlatform fakes;
    Services services = fakes.services();
    test::FakeAccount account;

    // show_banner 0 means no banner, and with it no splitter.
    explicit FrameFixture(int showBanner = 0) {
        // The poll timer's interval must equal this value.
        data.poll_period = 30000;
        data.show_banner = showBanner;
    }
    // The main window as start-up makes it: created, then its update cycle started.
    std::unique_ptr<CMainFrame> Create() {
        auto frame = std::make_unique<CMainFrame>(data, services, account);
        // Polls once at once, before the timer's first run.
        frame->StartUpdateCycle();
        return frame;
    }
    // How often the service was polled.
    int Polls() const {
        return static_cast<int>(
            std::count_if(fakes.transport.requests.begin(), fakes.transport.requests.end(),
                          [](const std::string& request) {
                              // Only requests to info.php count as polls; downloads are fetched on
                              // their own.
                              return request.find("info.php?") != std::string::npos;
                          }));
    }
};

}  // namespace

class MainFrameTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menuIsTheProgramsMenu() {
        FrameFixture f;
        auto frame = f.Create();
        QStringList top;
        for (QAction* a : frame->menuBar()->actions())
            top << a->text();
        QCOMPARE(top, (QStringList{"&Program", "&Ogłoszenia", "&Dodaj ogłoszenie", "&Wiadomości",
                                   "Po&moc"}));
        // Each top-level action's menu is compared with its entries, separators and submenus.
        QCOMPARE(MenuTexts(frame->menuBar()->actions()[0]->menu()),
                 (QStringList{"Mój profil", "Ustawienia programu", "-",
                              "&Eksportuj widok do pliku…", "&Drukuj…", "-", "Zamknij"}));
        QCOMPARE(frame->action(CMainFrame::kPrint)->shortcut(), QKeySequence(QKeySequence::Print));
        QCOMPARE(MenuTexts(frame->menuBar()->actions()[1]->menu()),
                 (QStringList{"Zobacz nowe[Pojazdy,Ładunki,Pojazdy i ładunki]",
                              "Zobacz wszystkie[Pojazdy,Ładunki,Pojazdy i ładunki]", "-",
                              "Zobacz pasujące do moich filtrów",
                              "Zobacz nowe pasujące do moich filtrów", "Zastosuj filtr tymczasowy",
                              "Zastosuj filtr tymczasowy (tylko nowe)", "-", "Moje ogłoszenia", "-",
                              "Zarządzaj filtrami"}));
        QCOMPARE(MenuTexts(frame->menuBar()->actions()[2]->menu()),
                 (QStringList{"Pojazd", "Ładunek"}));
        QCOMPARE(MenuTexts(frame->menuBar()->actions()[3]->menu()),
                 (QStringList{"Skrzynka odbiorcza", "Napisz wiadomość"}));
        QCOMPARE(MenuTexts(frame->menuBar()->actions()[4]->menu()),
                 QStringList{"O programie Kargolek..."});
        // One menu bar: keyboard navigation reaches "Pomoc" like the other menus.
        QCOMPARE(frame->findChildren<QMenuBar*>().size(), qsizetype(1));
        QCOMPARE(frame->action(CMainFrame::kViewNewCargo)->text(), QStringLiteral("Ładunki"));
        QCOMPARE(frame->windowTitle(), QStringLiteral(" Kargolek "));
    }

    void pollsOnceAtCreationAndThenByTheTimer() {
        FrameFixture f;
        auto frame = f.Create();
        // The single poll of StartUpdateCycle; the timer has not fired yet.
        QCOMPARE(f.Polls(), 1);
        QVERIFY(frame->pollTimer().isActive());
        QCOMPARE(frame->pollTimer().interval(), 30000);
    }

    // What arrived while the program was closed is announced as soon as the window exists, and
    // downloaded at once.
    void theFirstPollsNoticeShowsAtStartUp() {
        FrameFixture f;
        test::TempDir dir;
        f.data.data_dir = dir.path();
        // 3 new ads and 2 new messages, as the notice checks below read them.
        f.fakes.transport.replies.push_back("3\n2\n");
        // The download answer: a new lastupdate with no ads and no messages.
        f.fakes.transport.downloads.push_back("lastupdate=20261216120000\nadvs=0\nmsgs=0\n");
        auto frame = f.Create();
        QVERIFY(frame->notice().isVisible());
        QCOMPARE(frame->notice().newMessages(), 2);
        QCOMPARE(frame->notice().newAds(), 3);
        // The news were downloaded at once, without waiting for the timer.
        QCOMPARE(f.fakes.transport.downloadUrls.size(), size_t(1));
        QCOMPARE(f.data.lastupdate, std::string("20261216120000"));
    }

    // With no input at all (no activation change), the news of a poll reach the list; it keeps
    // its mode, page, search and selection.
    void newsReachTheListInPlaceWithoutAnActivation() {
        FrameFixture f;
        test::TempDir dir;
        f.data.data_dir = dir.path();
        f.data.login = "jan";
        f.data.lastupdate = "20261215080000";
        // A 20 ms period lets the timer's next poll come quickly.
        f.data.poll_period = 20;
        for (int id = 1; id <= 60; ++id)
            f.data.ads.Merge(OpoleAd(id));
        // The creation poll finds nothing, so the list can be set up before any news.
        f.fakes.transport.replies.push_back("0\n0\n");
        auto frame = f.Create();
        CKargolekView& list = *frame->listView();
        list.ShowMode(ViewMode::AllCargo);
        // Every ad is from Opole, so the search keeps all 60.
        QTest::keyClicks(frame->pagingBar().findChild<QLineEdit*>("editSearch"), "opole");
        // Page index 1 holds ads 26 to 50 at 25 a page, so row 4 is ad 30 and row 5 ad 31.
        list.NextPage();
        list.selectRow(4);  // ad 30
        list.selectionModel()->select(list.model()->index(5, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);

        // The next timer poll reports one new ad; its download adds ad 61, a cargo ad from Opole,
        // so it fits the mode and the search.
        f.fakes.transport.replies.push_back("1\n0\n");
        f.fakes.transport.downloads.push_back(
            "lastupdate=20261216120000\nadvs=1\nid=61\npl=L\n"
            "date_to=20270105120000\ncity_from=Opole\n"
            "login=obcy\nkoniec=1\nmsgs=0\n");
        // Waits for the timer's poll and the download to merge the new ad.
        QTRY_COMPARE(f.data.ads.ads_count(), 61);

        QCOMPARE(list.state().mode, ViewMode::AllCargo);
        // 61 ads at 25 a page make 25, 25 and 11, three pages, and the list stays on the second.
        QCOMPARE(frame->pagingBar().pageInfo(),
                 QStringLiteral("Wszystkie ładunki, szukane: „opole” (61 ogłoszeń, strona 2/3)"));
        QList<int> selected;
        for (const QModelIndex& row : list.selectionModel()->selectedRows())
            selected << row.data(CKargolekView::kAdIdRole).toInt();
        std::sort(selected.begin(), selected.end());
        // The selection follows ad ids, so the same two ads stay selected after the rebuild.
        QCOMPARE(selected, (QList<int>{30, 31}));
        // The current row also still points at ad 30.
        QCOMPARE(list.item(list.currentRow(), 0)->data(CKargolekView::kAdIdRole).toInt(), 30);
    }

    // The connection box waits for the user while the timer's polls go on: the first that gets
    // through clears "Brak połączenia z serwerem", the box still open.
    void pollsGoOnWhileTheConnectionBoxIsOpen() {
        FrameFixture f;
        // Polls every 10 ms, so several can happen while the box is open.
        f.data.poll_period = 10;
        // A prompter that runs whileOpen while its box is shown, as a modal box would.
        test::NestingPrompter prompter;
        ServiceSession session(test::kFakeServiceBase, f.fakes.transport, prompter, f.fakes.status,
                               f.fakes.runner);
        const Services services{session, prompter, f.fakes.clock};
        CMainFrame frame(f.data, services, f.account);
        // Only the creation poll has a reply; the timer's later polls fail and bring up the
        // connection box.
        f.fakes.transport.replies.push_back("0\n0\n");
        frame.StartUpdateCycle();
        int pollsUnderTheBox = 0;
        bool unreachableUnderTheBox = false;
        prompter.whileOpen = [&] {
            const int before = f.Polls();
            // The label must already show the lost connection when the box opens.
            unreachableUnderTheBox = !frame.unreachableLabel().isHidden();
            // From now on polls succeed, so the next timer poll reaches the service.
            f.fakes.transport.replies.assign(100, "0\n0\n");
            // The box's own event loop, as a modal box runs it, until the service is reached.
            QEventLoop box;
            QTimer reached;
            QObject::connect(&reached, &QTimer::timeout, [&] {
                if (frame.unreachableLabel().isHidden())
                    box.quit();
            });
            // Checks every 5 ms and stops the loop once the label has been hidden, or after 5 s at
            // most.
            reached.start(5);
            QTimer::singleShot(5000, &box, &QEventLoop::quit);
            box.exec();
            pollsUnderTheBox = f.Polls() - before;
        };
        QTRY_VERIFY(!prompter.shown.empty());
        // Further failed polls while waiting must not open a second box.
        QCOMPARE(prompter.shown.size(), size_t(1));
        QVERIFY(unreachableUnderTheBox);
        QVERIFY(pollsUnderTheBox >= 1);
        QVERIFY(frame.unreachableLabel().isHidden());
    }

    // A download the news started while the user works in another window is told in the status
    // bar only; the window in front shows the notice with its progress and "Anuluj".
    void theDownloadNoticeShowsOnlyToTheWindowInFront() {
        // The same run once with another window in front and once with the main window in front.
        for (const bool inFront : {false, true}) {
            FrameFixture f;
            test::TempDir dir;
            f.data.data_dir = dir.path();
            f.data.poll_period = 10;
            // Looks at the window while the download runs.
            struct Watching : test::FakeTransport {
                TransferResult DownloadToFile(const std::string& url,
                                              const std::filesystem::path& file,
                                              TransferProgress& progress) override {
                    noticeShown =
                        frame->downloadNotice() != nullptr && frame->downloadNotice()->isVisible();
                    return FakeTransport::DownloadToFile(url, file, progress);
                }
                CMainFrame* frame = nullptr;
                bool noticeShown = false;
            } transport;
            ServiceSession session(test::kFakeServiceBase, transport, f.fakes.prompter,
                                   f.fakes.status, f.fakes.runner);
            const Services services{session, f.fakes.prompter, f.fakes.clock};
            CMainFrame frame(f.data, services, f.account);
            // Set after the frame exists; the transport is not called before StartUpdateCycle.
            transport.frame = &frame;
            frame.show();
            QWidget elsewhere;  // the window the user works in
            if (!inFront)
                elsewhere.show();
            QWidget& active = inFront ? static_cast<QWidget&>(frame) : elsewhere;
            active.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&active));
            // The creation poll finds nothing; the next one reports a new ad and starts the
            // download.
            transport.replies.push_back("0\n0\n");
            frame.StartUpdateCycle();
            transport.replies.push_back("1\n0\n");
            transport.downloads.push_back("lastupdate=20261216120000\nadvs=0\nmsgs=0\n");
            // The new lastupdate shows the download has run, so noticeShown was recorded.
            QTRY_COMPARE(f.data.lastupdate, std::string("20261216120000"));
            QCOMPARE(transport.noticeShown, inFront);
        }
    }

    void everyActivationChangeChecksForAnUpdate() {
        FrameFixture f;
        auto frame = f.Create();
        // The same event is sent twice, as two activation changes.
        QEvent change(QEvent::ActivationChange);
        for (int i = 0; i < 2; ++i) {
            // Set before each event, so each activation finds an update pending and downloads it.
            f.data.update_pending = 1;
            QApplication::sendEvent(frame.get(), &change);
        }
        // One download per activation change.
        QCOMPARE(f.fakes.transport.downloadUrls.size(), size_t(2));
    }

    void closingNeverEndsTheProgramOnlyZamknijDoes() {
        FrameFixture f;
        auto frame = f.Create();
        // programEnd is what ends the program; closing the window must not emit it.
        QSignalSpy end(frame.get(), &CMainFrame::programEnd);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        frame->close();
        QCOMPARE(end.count(), 0);
        // Hidden in the tray, or minimised where the desktop has no tray.
        QVERIFY(!frame->isVisible() || frame->isMinimized());
        // The tray's show command restores the window from either state.
        frame->RunCommand(CSystemTray::kCommandShowAds);
        QVERIFY(frame->isVisible());
        QVERIFY(!frame->isMinimized());

        // Only the tray's "Zamknij" ends the program, hides the window and stops polling.
        frame->RunCommand(CSystemTray::kCommandClose);
        QCOMPARE(end.count(), 1);
        QVERIFY(!frame->isVisible());
        QVERIFY(!frame->pollTimer().isActive());
    }

    void commandsReachTheirHandlers() {
        FrameFixture f;
        auto frame = f.Create();
        bool settingsMode = false;
        test::ModalDriver settings([&](QWidget* modal) {
            auto* dialog = qobject_cast<CSettingsDialog*>(modal);
            QVERIFY(dialog != nullptr);
            // Opened from the menu, the settings dialog must be in settings mode.
            settingsMode = dialog->settings_mode();
            test::RejectModal(modal);
        });
        frame->RunCommand(CMainFrame::kSettings);
        QVERIFY(settings.Done());
        QVERIFY(settingsMode);

        QString title, text;
        Qt::WindowFlags flags;
        test::ModalDriver driver([&](QWidget* modal) {
            title = modal->windowTitle();
            // The about box is recognised by its version label.
            text = modal->findChild<QLabel*>("labelVersion")->text();
            flags = modal->windowFlags();
            test::RejectModal(modal);
        });
        frame->RunCommand(CMainFrame::kAbout);
        QVERIFY(driver.Done());
        QCOMPARE(title, QStringLiteral("O programie Kargolek"));
        QCOMPARE(text, QStringLiteral("Kargolek wersja 2.0"));
        // One size, so no maximise button.
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::CustomizeWindowHint);  // else X11 window managers add all buttons
        QVERIFY(flags & Qt::WindowCloseButtonHint);
    }

    void addCommandsOpenTheAdDialogInAddMode_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("title");
        // Each add command must open the ad dialog titled for its kind.
        QTest::newRow("Pojazd") << int(CMainFrame::kAddVehicle) << "Dodaj pojazd";
        QTest::newRow("Ładunek") << int(CMainFrame::kAddCargo) << "Dodaj ładunek";
    }
    void addCommandsOpenTheAdDialogInAddMode() {
        QFETCH(int, command);
        QFETCH(QString, title);
        FrameFixture f;
        auto frame = f.Create();
        QString shown;
        test::ModalDriver driver([&](QWidget* modal) {
            shown = modal->windowTitle();
            test::RejectModal(modal);
        });
        frame->RunCommand(command);
        QVERIFY(driver.Done());
        QCOMPARE(shown, title);
    }

    void trayMenuAndMouseActions() {
        FrameFixture f;
        auto frame = f.Create();
        CSystemTray& tray = frame->tray();
        QCOMPARE(tray.icon().toolTip(), QStringLiteral(" Kargolek "));
        // The tray menu has the same entries as the tray commands.
        QCOMPARE(MenuTexts(&tray.menu()),
                 (QStringList{"Ogłoszenia", "Wiadomości", "-", "Zamknij"}));
        QAction* ads = tray.menu().actions()[0];
        // The default action, shown bold, is the one a tray click runs.
        QCOMPARE(tray.menu().defaultAction(), ads);
        QVERIFY(ads->font().bold());

        // The tray's default command brings the hidden window back.
        frame->HideWindowToTray();
        // Emitted directly, as a click on the tray would emit it.
        Q_EMIT tray.command(CSystemTray::kCommandShowAds);
        QVERIFY(frame->isVisible());
    }

    void trayClicksThatBringTheWindowBack_data() {
        QTest::addColumn<bool>("hostReportsDoubleClicks");
        QTest::addColumn<QSystemTrayIcon::ActivationReason>("reason");
        QTest::addColumn<bool>("restores");
        // XEmbed trays: the first click of a double-click arrives on its own and must not act.
        QTest::newRow("xembed single") << true << QSystemTrayIcon::Trigger << false;
        QTest::newRow("xembed double") << true << QSystemTrayIcon::DoubleClick << true;
        // StatusNotifierItem trays report every left click as a single one.
        QTest::newRow("sni single") << false << QSystemTrayIcon::Trigger << true;
        QTest::newRow("sni double") << false << QSystemTrayIcon::DoubleClick << true;
        QTest::newRow("sni middle") << false << QSystemTrayIcon::MiddleClick << false;
        QTest::newRow("sni context") << false << QSystemTrayIcon::Context << false;
    }

    void trayClicksThatBringTheWindowBack() {
        QFETCH(bool, hostReportsDoubleClicks);
        QFETCH(QSystemTrayIcon::ActivationReason, reason);
        QFETCH(bool, restores);
        // The second argument tells whether the tray host reports double clicks separately.
        CSystemTray tray(QIcon(), hostReportsDoubleClicks);
        QSignalSpy commands(&tray, &CSystemTray::command);
        // Emitted as the tray icon would on that kind of click.
        Q_EMIT tray.icon().activated(reason);
        // A restoring click emits exactly one command, the one that shows the ads.
        QCOMPARE(commands.count(), restores ? 1 : 0);
        if (restores)
            QCOMPARE(commands[0][0].toInt(), CSystemTray::kCommandShowAds);
    }

    void trayMessagesWithAModalDialogOpenStacksNothing() {
        FrameFixture f;
        auto frame = f.Create();
        // A foreign modal dialog, open while the tray command arrives.
        QDialog modal;
        bool stillHidden = false;
        test::ModalDriver driver([&](QWidget* open) {
            // Run from inside the foreign dialog's modal loop.
            frame->RunCommand(CSystemTray::kCommandMessages);
            // The frame, never shown, must stay hidden rather than come up under the dialog.
            stillHidden = !frame->isVisible();
            // No inbox was stacked on top: the foreign dialog is still the active modal window.
            QCOMPARE(QApplication::activeModalWidget(), open);
            test::RejectModal(open);
        });
        modal.exec();
        QVERIFY(driver.Done());
        QVERIFY(stillHidden);
    }

    void pagingBarHasItsButtonsAndAnEmptyLabel() {
        FrameFixture f;
        auto frame = f.Create();
        PagingBar& bar = frame->pagingBar();
        // No list mode has been chosen yet, so there is no page text.
        QVERIFY(bar.pageInfo().isEmpty());
        // The frame's paging commands are the bar's own actions, so either reaches the same
        // handler.
        QCOMPARE(frame->action(CMainFrame::kPagePrev), bar.actionPagePrev());
        QCOMPARE(frame->action(CMainFrame::kPageNext), bar.actionPageNext());
        QCOMPARE(frame->action(CMainFrame::kPageFirst), bar.actionPageFirst());
        QCOMPARE(frame->action(CMainFrame::kPageLast), bar.actionPageLast());
        for (QAction* button : {bar.actionPageFirst(), bar.actionPagePrev(), bar.actionPageNext(),
                                bar.actionPageLast()})
            QVERIFY(button->isEnabled());
        // SetPageInfo writes straight into the bar's page label.
        bar.SetPageInfo("Wszystkie ogłoszenia (60 ogłoszeń, strona 1/3)");
        QCOMPARE(bar.findChild<QLabel*>("labelPage")->text(),
                 QStringLiteral("Wszystkie ogłoszenia (60 ogłoszeń, strona 1/3)"));
    }

    void pageKeysPressThePagingBarsButtons_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("command");
        QTest::newRow("Ctrl+PgUp")
            << int(Qt::Key_PageUp) << int(Qt::ControlModifier) << int(CMainFrame::kPagePrev);
        QTest::newRow("Ctrl+PgDn")
            << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << int(CMainFrame::kPageNext);
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier)
                                  << int(CMainFrame::kPagePrev);
        QTest::newRow("Alt+Right")
            << int(Qt::Key_Right) << int(Qt::AltModifier) << int(CMainFrame::kPageNext);
        QTest::newRow("Ctrl+Home")
            << int(Qt::Key_Home) << int(Qt::ControlModifier) << int(CMainFrame::kPageFirst);
        QTest::newRow("Ctrl+End") << int(Qt::Key_End) << int(Qt::ControlModifier)
                                  << int(CMainFrame::kPageLast);
    }
    void pageKeysPressThePagingBarsButtons() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, command);
        FrameFixture f;
        auto frame = f.Create();
        frame->show();
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        frame->listView()->setFocus();
        // One spy per paging action, so the check sees both that the right one fired and that no
        // other did.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        const int commands[] = {CMainFrame::kPagePrev, CMainFrame::kPageNext,
                                CMainFrame::kPageFirst, CMainFrame::kPageLast};
        for (int id : commands)
            spies.push_back(std::make_unique<QSignalSpy>(frame->action(id), &QAction::triggered));
        QTest::keyClick(frame->listView(), static_cast<Qt::Key>(key),
                        static_cast<Qt::KeyboardModifiers>(modifiers));
        // Exactly the expected action fires, once.
        for (std::size_t i = 0; i < spies.size(); ++i)
            QCOMPARE(spies[i]->count(), commands[i] == command ? 1 : 0);
    }

    // 1,901 pages are no longer a walk: Ctrl+End and Ctrl+Home, or the bar's outer buttons.
    void ctrlEndAndCtrlHomeReachTheLastAndFirstPage() {
        FrameFixture f;
        // 60 ads valid until 2099; with no kind set, "all ads" still shows them.
        for (int id = 1; id <= 60; ++id) {
            ADV ad{};
            ad.id = id;
            CopyField(ad.date_to, "20991231000000");
            f.data.ads.Merge(ad);
        }
        auto frame = f.Create();
        frame->show();
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        CKargolekView* list = frame->listView();
        list->ShowMode(ViewMode::AllAds);
        PagingBar& bar = frame->pagingBar();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier);
        // With 25 a page, 60 ads fill pages of 25, 25 and 10, so the last page is index 2 with 10
        // rows.
        QCOMPARE(list->state().page, 2);
        QVERIFY(bar.pageInfo().endsWith(QStringLiteral("strona 3/3)")));
        QCOMPARE(list->rowCount(), 10);
        QTest::keyClick(list, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(list->state().page, 0);
        QVERIFY(bar.pageInfo().endsWith(QStringLiteral("strona 1/3)")));

        // widgetForAction gives the tool button the bar shows for the action, which a mouse click
        // can reach.
        QTest::mouseClick(bar.widgetForAction(bar.actionPageLast()), Qt::LeftButton);
        QCOMPARE(list->state().page, 2);
        QTest::mouseClick(bar.widgetForAction(bar.actionPageFirst()), Qt::LeftButton);
        QCOMPARE(list->state().page, 0);
    }

    void tabFromTheSearchFieldGoesToTheList() {
        // With and without a banner, since the banner changes the window's layout.
        for (int banner : {0, 1}) {
            FrameFixture f(banner);
            auto frame = f.Create();
            // Wide enough for the whole paging bar: a narrower one folds the search field away.
            frame->resize(1000, 600);
            frame->show();
            QVERIFY(QTest::qWaitForWindowActive(frame.get()));
            frame->listView()->setFocus();
            // Ctrl+F moves the focus to the paging bar's search field.
            QTest::keyClick(frame->listView(), Qt::Key_F, Qt::ControlModifier);
            QLineEdit* search = frame->pagingBar().searchField();
            QVERIFY(search->hasFocus());
            // Tab must leave the search field for the list, not for another bar widget.
            QTest::keyClick(search, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), frame->listView());
        }
    }

    void menuBarAndPagingBarHaveNoContextMenu() {
        FrameFixture f;
        auto frame = f.Create();
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        for (QWidget* bar : {static_cast<QWidget*>(frame->menuBar()),
                             static_cast<QWidget*>(&frame->pagingBar())}) {
            bool popped = false;
            // A menu would run its own loop; close it from inside so the test goes on.
            QTimer::singleShot(0, [&popped] {
                if (QWidget* popup = QApplication::activePopupWidget()) {
                    popped = true;
                    popup->close();
                }
            });
            // Near the right end of the bar, at half its height.
            const QPoint at(bar->width() - 5, bar->height() / 2);
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
            QApplication::sendEvent(bar, &event);
            // Runs the zero-delay check when no menu opened; when one did, the check already ran
            // inside the menu's loop.
            QCoreApplication::processEvents();
            // The bar's object name tells which bar showed a menu.
            QVERIFY2(!popped, qPrintable(bar->objectName()));
        }
    }

    void aLockedSplitterBarHasNoGrip() {
        // With two widgets, handle(1) is the bar between them.
        CUsefulSplitterWnd splitter(Qt::Vertical);
        splitter.addWidget(new QWidget);
        splitter.addWidget(new QWidget);
        splitter.resize(200, 200);
        splitter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splitter));
        // A bar that draws nothing is one colour all over.
        const auto plain = [&splitter] {
            // The bar's drawing is grabbed to an image and every pixel is compared with the
            // top-left one.
            const QImage bar = splitter.handle(1)->grab().toImage();
            for (int y = 0; y < bar.height(); ++y)
                for (int x = 0; x < bar.width(); ++x)
                    if (bar.pixel(x, y) != bar.pixel(0, 0))
                        return false;
            return true;
        };
        // Unlocked, the bar draws a grip, so it is not one colour.
        QVERIFY(!plain());
        splitter.SetBarLocked(true);
        QVERIFY(plain());
        // Locking also disables the bar, so it cannot be dragged.
        QVERIFY(!splitter.handle(1)->isEnabled());
    }

    void withoutBannerNoSplitterAndNoBannerView() {
        FrameFixture f(0);
        auto frame = f.Create();
        QVERIFY(frame->bannerView() == nullptr);
        QVERIFY(frame->findChild<QSplitter*>() == nullptr);
        // Without a banner the list is the central widget itself.
        QCOMPARE(frame->centralWidget(), frame->listView());
        // Without a banner view this call must return without effect, even for an address nothing
        // answers.
        frame->LoadBanner("http://127.0.0.1:1/kargolek//banner.php");
    }

    void statusTextIsTheSingleArea() {
        FrameFixture f;
        auto frame = f.Create();
        frame->SetStatusText("Trwa pobieranie danych z serwera");
        QCOMPARE(frame->findChild<QLabel*>("labelStatus")->text(),
                 QStringLiteral("Trwa pobieranie danych z serwera"));
        // An empty text clears the label.
        frame->SetStatusText("");
        QVERIFY(frame->findChild<QLabel*>("labelStatus")->text().isEmpty());
    }
};

QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
