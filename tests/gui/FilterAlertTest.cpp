#include <QApplication>
#include <QLabel>
#include <QTest>
#include <memory>
#include <string>

#include "Fakes.h"
#include "TempDir.h"
#include "gui/adlist/CKargolekView.h"
#include "gui/mainwnd/CMainFrame.h"
#include "gui/mainwnd/CSystemTray.h"
#include "gui/mainwnd/PagingBar.h"

using namespace kgl;

namespace {

constexpr const char* kNewStamp = "20261216120000";
constexpr const char* kLaterStamp = "20261216130000";

// A cargo ad from Łódź (Windows-1250) that came with the download of `stamp`.
std::string AdLines(int id, const char* countryTo, const char* cityTo,
                    const char* stamp = kNewStamp) {
    return "id=" + std::to_string(id) +
           "\npl=L\ndate_to=20271231000000\ncountry_from=PL\ncity_from=\xa3\xf3"
           "d\x9f\ncountry_to=" +
           countryTo + "\ncity_to=" + cityTo + "\ndate_download=" + stamp + "\nkoniec=1\n";
}

}  // namespace

// The alert of the new ads that the saved filters accept: announced by the tray, or the status
// bar where there is no tray, after a download; its click shows those ads.
class FilterAlertTest : public QObject {
    Q_OBJECT

    struct Fixture {
        test::TempDir dir;
        AppData data;
        test::FakePlatform fakes;
        Services services = fakes.services();
        test::FakeAccount account;
        std::unique_ptr<CMainFrame> frame;

        explicit Fixture(bool alerts) {
            data.data_dir = dir.path();
            data.lastupdate = "20261215080000";
            data.filter_alerts = alerts ? 1 : 0;
            FILTER toGermany;
            toGermany.name = "Niemcy";
            toGermany.country_to = "DE";
            toGermany.active = true;
            data.filters = {toGermany};
            frame = std::make_unique<CMainFrame>(data, services, account);
        }
        // A download applied at the next activation change, as after a poll with news.
        void Download(const std::string& ads, int count, const char* stamp = kNewStamp) {
            data.update_pending = 1;
            fakes.transport.downloads.push_back(std::string("lastupdate=") + stamp + "\nadvs=" +
                                                std::to_string(count) + "\n" + ads + "msgs=0\n");
            QEvent change(QEvent::ActivationChange);
            QApplication::sendEvent(frame.get(), &change);
        }
        // Three ads, two of them to Germany.
        void DownloadTwoMatches() {
            Download(AdLines(1, "DE", "Berlin") + AdLines(2, "CZ", "Praha") +
                         AdLines(3, "DE", "Dresden"),
                     3);
        }
        QString StatusAlert() const {
            return frame->findChild<QLabel*>("labelFilterAlert")->text();
        }
    };

private Q_SLOTS:
    void announcesTheCountWithTheFirstRoutes() {
        Fixture f(true);
        f.DownloadTwoMatches();
        const QString headline = QStringLiteral("Nowe ogłoszenia pasujące do Twoich filtrów: 2");
        const QStringList routes = {QStringLiteral("PL, Łódź – DE, Berlin"),
                                    QStringLiteral("PL, Łódź – DE, Dresden")};
        if (f.frame->trayAvailable()) {
            QCOMPARE(f.frame->tray().lastMessage().title, headline);
            QCOMPARE(f.frame->tray().lastMessage().text, routes.join(QLatin1Char('\n')));
            QVERIFY(f.StatusAlert().isEmpty());
            return;
        }
        QVERIFY(f.frame->tray().lastMessage().title.isEmpty());
        const QString alert = headline + QStringLiteral("; ") + routes.join(QStringLiteral("; "));
        QCOMPARE(f.StatusAlert(), alert);
        // Every request clears the status text; the alert stays beside it.
        f.frame->SetStatusText("");
        QCOMPARE(f.StatusAlert(), alert);
        // A later download whose new ads match nothing leaves no stale alert.
        f.Download(AdLines(4, "CZ", "Brno", kLaterStamp), 1, kLaterStamp);
        QVERIFY(f.StatusAlert().isEmpty());
    }

    void withAlertsOffNothingIsAnnounced() {
        Fixture f(false);
        f.DownloadTwoMatches();
        QCOMPARE(f.data.ads.ads_count(), 3);
        QVERIFY(f.frame->tray().lastMessage().title.isEmpty());
        QVERIFY(f.StatusAlert().isEmpty());
    }

    void clickingTheNotificationShowsTheNewMatchingAds() {
        Fixture f(true);
        f.DownloadTwoMatches();
        f.frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
        f.frame->HideWindowToTray();
        Q_EMIT f.frame->tray().icon().messageClicked();
        QVERIFY(f.frame->isVisible());
        QVERIFY(!f.frame->isMinimized());
        QCOMPARE(f.frame->listView()->state().mode, ViewMode::NewMatchingMyFilters);
        QCOMPARE(f.frame->pagingBar().pageInfo(),
                 QStringLiteral("Nowe pasujące do „Moich filtrów” (2 ogłoszenia, strona 1/1)"));
    }
};

QTEST_MAIN(FilterAlertTest)
#include "FilterAlertTest.moc"
