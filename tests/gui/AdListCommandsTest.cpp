/*
 * Drives the main window's view-mode commands and paging bar on the list of a real CMainFrame. The
 * Fixture fills AppData with 60 ads before it builds the frame, and its helpers run commands, read
 * the paging label and read the list's state. The label's counts show 20 ads to a page: 20 ads
 * make one page, 30 or 40 make two, 60 make three.
 */
#include <QAction>
#include <QTest>
#include <cstring>

#include "Fakes.h"
#include "gui/adlist/CKargolekView.h"
#include "gui/mainwnd/CMainFrame.h"
#include "gui/mainwnd/PagingBar.h"

using namespace kgl;

// The main menu's view-mode commands and the paging bar, on the list of a real main window.
class AdListCommandsTest : public QObject {
    Q_OBJECT

    struct Fixture {
        AppData data;
        test::FakePlatform fakes;
        Services services = fakes.services();
        test::FakeAccount account;
        std::unique_ptr<CMainFrame> frame;

        // 60 valid ads: 40 cargo ads then 20 vehicles, none of them new.
        Fixture() {
            data.login = "jan";
            // lastupdate comes after every ad's date_download below, so no ad counts as new and
            // the "new" views show 0 ads.
            data.lastupdate = "20261216100000";
            // Ids 1–60. The first 40 are cargo ('L') and the rest vehicles ('P'). Odd i belong to
            // "jan", giving 30 of the user's own ads.
            for (int i = 0; i < 60; ++i) {
                ADV ad{};
                ad.id = i + 1;
                ad.pl = i < 40 ? 'L' : 'P';
                std::strcpy(ad.date_to, "20270101000000");
                std::strcpy(ad.date_download, "20261201000000");
                std::strcpy(ad.login, i % 2 ? "jan" : "obcy");
                data.ads.Merge(ad);
            }
            frame = std::make_unique<CMainFrame>(data, services, account);
        }
        void Run(int command) { frame->RunCommand(command); }
        QString Label() const { return frame->pagingBar().pageInfo(); }
        const ListViewState& State() const { return frame->listView()->state(); }
    };

private Q_SLOTS:
    // Each row gives a command, the view mode it must set, and the label it must show on the first
    // page.
    void modeCommandsStartAtTheFirstPage_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("label");
        QTest::newRow("all vehicles") << int(CMainFrame::kViewAllVehicles) << 1
                                      << "Wszystkie pojazdy (20 ogłoszeń, strona 1/1)";
        QTest::newRow("all cargo")
            << int(CMainFrame::kViewAllCargo) << 2 << "Wszystkie ładunki (40 ogłoszeń, strona 1/2)";
        QTest::newRow("all") << int(CMainFrame::kViewAll) << 3
                             << "Wszystkie ogłoszenia (60 ogłoszeń, strona 1/3)";
        QTest::newRow("new vehicles")
            << int(CMainFrame::kViewNewVehicles) << 4 << "Nowe pojazdy (0 ogłoszeń, strona 1/1)";
        QTest::newRow("new cargo")
            << int(CMainFrame::kViewNewCargo) << 5 << "Nowe ładunki (0 ogłoszeń, strona 1/1)";
        QTest::newRow("new") << int(CMainFrame::kViewNewAll) << 6
                             << "Nowe ogłoszenia (0 ogłoszeń, strona 1/1)";
        // "jan" owns the 30 odd-numbered ads, which make two pages at 20 a page.
        QTest::newRow("mine") << int(CMainFrame::kViewMine) << 8
                              << "Moje ogłoszenia (30 ogłoszeń, strona 1/2)";
    }
    void modeCommandsStartAtTheFirstPage() {
        QFETCH(int, command);
        QFETCH(int, mode);
        QFETCH(QString, label);
        Fixture f;
        // Moving to the second page first proves that the mode command resets the page to 0 rather
        // than just leaving it there.
        f.Run(CMainFrame::kViewAll);
        f.Run(CMainFrame::kPageNext);
        QCOMPARE(f.State().page, 1);
        f.Run(command);
        QCOMPARE(static_cast<int>(f.State().mode), mode);
        QCOMPARE(f.State().page, 0);
        QCOMPARE(f.Label(), label);
    }

    void pagingButtonsMoveWithinThePages() {
        Fixture f;
        // The label is empty until a view command first builds the list.
        QVERIFY(f.Label().isEmpty());  // nothing until the first rebuild
        f.Run(CMainFrame::kViewAll);
        // On the first page "previous" has nowhere to go, so the label stays at 1/3.
        f.frame->pagingBar().actionPagePrev()->trigger();  // first page: nothing
        QCOMPARE(f.Label(), QStringLiteral("Wszystkie ogłoszenia (60 ogłoszeń, strona 1/3)"));
        // Three clicks from page 1 of 3 reach page 3 with one click left over, and that extra
        // click keeps the view at 3/3.
        for (int click = 0; click < 3; ++click)
            f.frame->pagingBar().actionPageNext()->trigger();
        QCOMPARE(f.Label(), QStringLiteral("Wszystkie ogłoszenia (60 ogłoszeń, strona 3/3)"));
        QCOMPARE(f.frame->listView()->rowCount(), 10);
        f.frame->pagingBar().actionPagePrev()->trigger();
        QCOMPARE(f.Label(), QStringLiteral("Wszystkie ogłoszenia (60 ogłoszeń, strona 2/3)"));
    }
};

QTEST_MAIN(AdListCommandsTest)
#include "AdListCommandsTest.moc"
