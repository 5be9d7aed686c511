/*
 * Drives the main window's ad list through the paging bar's search field, the way a user would,
 * over sixty ads merged into the store. Window builds the list view on the application data, sends
 * the view's page text to the bar and the bar's search text to the view, then shows all ads. Each
 * test types, presses Esc, changes mode or sorts, then reads back the bar's page text and the ad
 * ids of the shown rows. Page counts follow from twenty-five rows a page: sixty ads make three
 * pages, the last holding ten.
 */
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>

#include "Fakes.h"
#include "core/app/AppData.h"
#include "core/store/KeyValue.h"
#include "gui/adlist/CKargolekView.h"
#include "gui/mainwnd/PagingBar.h"

using namespace kgl;

namespace {

// Sixty ads from Opole; three of them (ids 5, 30, 55) from Łódź, with 3, 1 and 2 tons.
ADV MakeAd(int id) {
    ADV ad{};
    ad.id = id;
    ad.pl = 'L';
    CopyField(ad.date_to, "20270105120000");
    CopyField(ad.login, "obcy");
    CopyField(ad.country_from, "Polska");
    const bool lodz = id == 5 || id == 30 || id == 55;
    CopyField(ad.city_from, lodz ? "\xA3\xF3"
                                   "d\x9F"
                                 : "Opole");
    // Tons give the three matching ads a distinct sort order: 30 (1 t), 55 (2 t), 5 (3 t); every
    // other ad carries 10.
    ad.tons = id == 5 ? 3 : id == 30 ? 1 : id == 55 ? 2 : 10;
    return ad;
}

// The main window's list and paging bar, wired as the window wires them.
struct Window {
    // Member order matters: app and fakes are built before the services and view that use them,
    // and window, which owns bar and view once they are added, is destroyed before app.
    AppData app;
    test::FakePlatform fakes;
    Services services = fakes.services();
    QMainWindow window;
    PagingBar* bar = new PagingBar(&window);
    CKargolekView* view = new CKargolekView(kgl::ListPaneDataOf(app), services);
    QLineEdit* search = bar->findChild<QLineEdit*>(QStringLiteral("editSearch"));

    Window() {
        app.login = "jan";
        for (int id = 1; id <= 60; ++id)
            app.ads.Merge(MakeAd(id));
        window.addToolBar(bar);
        window.setCentralWidget(view);
        QObject::connect(view, &CKargolekView::PageInfoChanged, bar, &PagingBar::SetPageInfo);
        QObject::connect(bar, &PagingBar::searchTextChanged, view, &CKargolekView::SetSearchText);
        window.resize(1000, 600);
        window.show();
        view->ShowMode(ViewMode::AllAds);
    }
    QList<int> ShownIds() const {
        QList<int> ids;
        for (int row = 0; row < view->rowCount(); ++row) {
            // The role holds the ad's index in the store, not its id, so the id is read back
            // through app.ads, in display order.
            const int index = view->item(row, 0)->data(CKargolekView::kStoreIndexRole).toInt();
            ids << app.ads[index].id;
        }
        return ids;
    }
};

}  // namespace

class QuickSearchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typingNarrowsTheModeAndEscRestoresItsPage() {
        Window w;
        w.view->NextPage();
        QCOMPARE(w.bar->pageInfo(),
                 QStringLiteral("Wszystkie ogłoszenia (60 ogłoszeń, strona 2/3)"));

        // Upper-case ASCII without diacritics still finds the three ads with the escaped city
        // name, and the narrowed set starts at page 1.
        QTest::keyClicks(w.search, QStringLiteral("LODZ"));
        QCOMPARE(w.ShownIds(), (QList<int>{5, 30, 55}));
        QCOMPARE(
            w.bar->pageInfo(),
            QStringLiteral("Wszystkie ogłoszenia, szukane: „LODZ” (3 ogłoszenia, strona 1/1)"));

        QTest::keyClick(w.search, Qt::Key_Escape);
        QVERIFY(w.search->text().isEmpty());
        QCOMPARE(w.bar->pageInfo(),
                 QStringLiteral("Wszystkie ogłoszenia (60 ogłoszeń, strona 2/3)"));
        QCOMPARE(w.view->rowCount(), 25);
    }

    void aModeChosenWhileSearchingIsNarrowedAndStartsAtItsFirstPage() {
        Window w;
        w.view->NextPage();
        QTest::keyClicks(w.search, QStringLiteral("lodz"));
        // All sixty ads share pl 'L': the vehicles mode shows none of them and the cargo mode all,
        // each keeping the search text.
        w.view->ShowMode(ViewMode::AllVehicles);
        QCOMPARE(w.bar->pageInfo(),
                 QStringLiteral("Wszystkie pojazdy, szukane: „lodz” (0 ogłoszeń, strona 1/1)"));
        w.view->ShowMode(ViewMode::AllCargo);
        QTest::keyClick(w.search, Qt::Key_Escape);
        // A mode chosen during the search drops the remembered page 2, so clearing lands on page 1
        // of the new mode.
        QCOMPARE(w.bar->pageInfo(), QStringLiteral("Wszystkie ładunki (60 ogłoszeń, strona 1/3)"));
    }

    void clearingRestoresThePageShownBeforeTheSearch() {
        Window w;
        w.view->NextPage();
        w.view->NextPage();
        // 57 Opole ads at 25 a page still make three pages, and typing resets the view to page 1;
        // clearing returns to page 3, where two NextPage calls left it.
        QTest::keyClicks(w.search, QStringLiteral("opole"));
        QCOMPARE(
            w.bar->pageInfo(),
            QStringLiteral("Wszystkie ogłoszenia, szukane: „opole” (57 ogłoszeń, strona 1/3)"));
        QTest::keyClick(w.search, Qt::Key_Escape);
        QCOMPARE(w.bar->pageInfo(),
                 QStringLiteral("Wszystkie ogłoszenia (60 ogłoszeń, strona 3/3)"));
    }

    void sortingAndNewAdsFollowTheNarrowedSet() {
        Window w;
        w.search->setText(QStringLiteral("łódź"));  // as an input method would put it
        // A click on "Tony" sorts the store; the narrowed rows follow it.
        const QHeaderView* header = w.view->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
        QCOMPARE(w.ShownIds(), (QList<int>{30, 55, 5}));

        // An ad arriving later is found without typing again.
        w.app.ads.Merge(MakeAd(30) /* same id: replaced */);
        ADV arrived = MakeAd(61);
        CopyField(arrived.city_to, "Zgierz");
        CopyField(arrived.comment,
                  "Z \xA3\xF3"
                  "dzi do Zgierza");
        w.app.ads.Merge(arrived);
        w.view->RefreshList();
        // Re-merging id 30 replaces that ad instead of adding a row, and ad 61, from Opole,
        // matches through its comment, which makes four rows.
        QCOMPARE(w.ShownIds().size(), 4);
        QVERIFY(w.ShownIds().contains(61));
    }

    void ctrlFFromTheListGoesToTheSearchField() {
        Window w;
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.view->setFocus();
        QTest::keyClick(w.view, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(w.search->hasFocus());
    }
};

QTEST_MAIN(QuickSearchTest)
#include "QuickSearchTest.moc"
