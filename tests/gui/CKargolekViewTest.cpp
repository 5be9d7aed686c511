/*
 * Tests the ad list view over an AppData store. Each test builds a Fixture that merges ADV records
 * into the store, signs a fake platform in, creates the view over the store, and spies on its
 * page-label signal. Tests then switch modes and pages, sort by header clicks, or send synthetic
 * mouse, key and focus events. They check cell texts, store indexes, row icons, the label, and the
 * fakes' recorded prompts and requests. Ads are opened through a lambda set with SetAdOpener, or
 * the real dialog is caught by ModalDriver. Right-click menus block while open, so
 * ChooseInNextPopup arms a timer beforehand that finds the popup, records its items and picks one.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <tuple>

#include "Fakes.h"
#include "ModalDriver.h"
#include "core/app/AppData.h"
#include "gui/adeditor/CAddDialog.h"
#include "gui/adlist/CKargolekView.h"
#include "gui/platform/Resources.h"

using kgl::ADV;
using kgl::AppData;
using kgl::CKargolekView;
using kgl::ViewMode;

namespace {

// Today is 2026-12-16 for the fake clock; every ad below is valid unless a test says otherwise.
constexpr const char* kValidDate = "20270105120000";

// Copies at most N-1 characters and always writes the terminator, so text that is too long is cut:
// with N 4, "Berlin" becomes "Ber".
template <std::size_t N>
void Put(char (&field)[N], const char* text) {
    std::strncpy(field, text, N - 1);
    field[N - 1] = '\0';
}

// Value-initialised, so every field not set here is zero or an empty string and read is 0. The
// default login "obcy" differs from the fixture's default "jan", so ads are foreign unless a test
// passes a login.
ADV MakeAd(int id, char pl = 'L', const char* login = "obcy", int tons = 0) {
    ADV ad{};
    ad.id = id;
    ad.pl = pl;
    ad.tons = tons;
    Put(ad.date_to, kValidDate);
    Put(ad.login, login);
    return ad;
}

// Both the icon and the resource are rendered at 16x16 with scale 1 and converted to one format,
// so comparing the images compares pixels.
QImage ImageOf(const QIcon& icon) {
    return icon.pixmap(QSize(16, 16), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage ResourceImage(const QString& resource) {
    return kgl::res::SvgPixmap(resource, QSize(16, 16), 1.0)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// What a popup menu offered, and the item chosen in it.
struct PopupSeen {
    // Set once a popup is found, whether or not an item is then chosen.
    bool shown = false;
    QStringList texts;  // separators as ""
    // The text of the bold action, the menu's default item; if several were bold, the last one
    // wins.
    QString boldText;
};

// Polls every 10 ms with a countdown: 500 tries give the five seconds promised below. The weak
// pointer ends the chain as soon as the test drops its record.
void PollForPopup(const std::weak_ptr<PopupSeen>& watch, const QString& choice, int triesLeft) {
    const std::shared_ptr<PopupSeen> seen = watch.lock();
    if (!seen)
        return;  // the test that asked is over
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
        if (triesLeft > 0) {
            QTimer::singleShot(10, [=] { PollForPopup(watch, choice, triesLeft - 1); });
        }
        return;
    }
    seen->shown = true;
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
        // Records every action in menu order, so tests can compare the whole layout, separators
        // included.
        seen->texts << (action->isSeparator() ? QString() : action->text());
        if (action->font().bold())
            seen->boldText = action->text();
        if (!action->isSeparator() && action->text() == choice)
            chosen = action;
    }
    if (chosen) {
        // Makes the wanted action current, then presses Return on the menu, triggering it as a
        // keyboard user would.
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
    } else {
        // No matching item, which includes the empty choice, closes the menu so that the
        // right-click handler can return.
        menu->close();
    }
}

// Picks the item `choice` in the next popup menu ("" dismisses it) while the returned record
// lives; gives up after five seconds.
std::shared_ptr<PopupSeen> ChooseInNextPopup(const QString& choice) {
    auto seen = std::make_shared<PopupSeen>();
    std::weak_ptr<PopupSeen> watch = seen;
    // A zero delay runs the first poll from the event loop, which includes the loop the menu runs
    // while the right-click is being handled.
    QTimer::singleShot(0, [=] { PollForPopup(watch, choice, 500); });
    return seen;
}

}  // namespace

class CKargolekViewTest : public QObject {
    Q_OBJECT

    struct Fixture {
        AppData app;
        kgl::test::FakePlatform fakes;
        // Built from fakes, which is declared earlier and so is constructed first.
        kgl::Services services = fakes.services();
        // Declared after app, so the view is destroyed before the store it reads.
        std::unique_ptr<CKargolekView> view;
        std::unique_ptr<QSignalSpy> pageInfo;

        explicit Fixture(const std::vector<ADV>& ads, const char* login = "jan") {
            app.login = login;
            app.password = "haslo";
            // Signs the fakes in with the same credentials; the delete request checked later
            // carries them.
            fakes.SignedIn(app.login, app.password);
            app.lastupdate = "20261216100000";
            for (const ADV& ad : ads)
                app.ads.Merge(ad);
            view = std::make_unique<CKargolekView>(kgl::ListPaneDataOf(app), services);
            view->resize(900, 500);
            // The spy exists before any ShowMode call, so its count is exactly the number of
            // rebuilds; one test expects 1 after a single ShowMode.
            pageInfo = std::make_unique<QSignalSpy>(view.get(), &CKargolekView::PageInfoChanged);
            view->show();
        }

        QString Cell(int row, int column) const { return view->item(row, column)->text(); }
        int StoreIndex(int row) const {
            // Column 0 maps a row to its index in app.ads; the first row of page 3 holds index 50.
            return view->item(row, 0)->data(CKargolekView::kStoreIndexRole).toInt();
        }
        QString LastPageInfo() const {
            // An empty string until the view has emitted the label once.
            return pageInfo->isEmpty() ? QString() : pageInfo->last().at(0).toString();
        }
        QPoint RowCenter(int row) const {
            return view->visualRect(view->model()->index(row, 1)).center();
        }
        // Selects whole rows through the selection model, so no click or activation reaches the
        // view.
        void SelectRows(std::initializer_list<int> rows) {
            view->clearSelection();
            for (int row : rows) {
                view->selectionModel()->select(
                    view->model()->index(row, 0),
                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
        }
        // A double-click as a user gives it; with Ctrl it adds the row to the selection.
        void DoubleClick(QPoint pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            // Repeats what a real double-click delivers: a full click, then the double-click
            // event, then a release, all with the same modifiers.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, pos);
            QMouseEvent event(QEvent::MouseButtonDblClick, pos, view->viewport()->mapToGlobal(pos),
                              Qt::LeftButton, Qt::LeftButton, modifiers);
            QApplication::sendEvent(view->viewport(), &event);
            QTest::mouseRelease(view->viewport(), Qt::LeftButton, modifiers, pos);
        }
        void DoubleClick(int row) { DoubleClick(RowCenter(row)); }
        void RightClick(int row) {
            const QPoint pos = RowCenter(row);
            // Sent straight to the viewport; the handler shows its menu inside this call, so a
            // popup chooser must be armed before it.
            QContextMenuEvent event(QContextMenuEvent::Mouse, pos,
                                    view->viewport()->mapToGlobal(pos));
            QApplication::sendEvent(view->viewport(), &event);
        }
        void ClickHeader(int column) {
            QHeaderView* header = view->horizontalHeader();
            // Five pixels into the section at half the header's height lands inside that column's
            // section.
            const QPoint pos(header->sectionViewportPosition(column) + 5, header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
        }
        QList<int> ShownTons() const {
            QList<int> tons;
            for (int row = 0; row < view->rowCount(); ++row)
                tons << Cell(row, 1).toInt();
            return tons;
        }
    };

    // Ids 1..count with tons 0..count-1, so the tons shown tell which ad is in a row.
    static std::vector<ADV> NumberedAds(int count) {
        std::vector<ADV> ads;
        for (int i = 0; i < count; ++i)
            ads.push_back(MakeAd(i + 1, 'L', "obcy", i));
        return ads;
    }

private Q_SLOTS:
    // Set before any test builds a view.
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("Kargolek")); }

    void columnsHeadersAndListStyle() {
        Fixture f({});
        const QStringList headers = {"Ważne do", "Tony", "Przejazd od", "Przejazd do",
                                     "Nadwozie", "Typ",  "Ł/P",         "Moje"};
        const QList<int> widths = {100, 50, 190, 190, 100, 50, 100, 60};
        QCOMPARE(f.view->columnCount(), 8);
        // The widths grow with the font, all by one factor (to the pixel), never shrink.
        const double scale = f.view->columnWidth(2) / 190.0;
        QVERIFY(scale >= 1.0);
        for (int column = 0; column < 8; ++column) {
            QCOMPARE(f.view->horizontalHeaderItem(column)->text(), headers[column]);
            QVERIFY(qAbs(f.view->columnWidth(column) - widths[column] * scale) <= 1.0);
        }
        QVERIFY(f.view->showGrid());
        QCOMPARE(f.view->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(f.view->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(f.view->rowCount(), 0);  // no rows before the first rebuild
    }

    void cellTextsOfAPage() {
        // This ad's login only contains "jan", yet its "Moje" cell is expected to be filled.
        ADV cargo = MakeAd(7, 'L', "xjanx", -3);
        Put(cargo.date_to, "20380101000000");
        Put(cargo.country_from, "Polska");
        Put(cargo.city_from, "\xA3\xF3\x64\x9F");  // "Łódź" in Windows-1250
        Put(cargo.country_to, "Niemcy");
        Put(cargo.city_to, "Berlin");
        Put(cargo.body, "plandeka");
        Put(cargo.type, "20t");
        ADV vehicle = MakeAd(8, 'P', "obcy", 12);
        Put(vehicle.date_to, "20371231000000");
        // Kind 'X' is neither 'L' nor 'P', so its kind cell is expected empty, while the exact
        // login "jan" fills "Moje".
        ADV other = MakeAd(9, 'X', "jan");
        Fixture f({cargo, vehicle, other});
        // The first rebuild happens here; before it the view has no rows.
        f.view->ShowMode(ViewMode::AllAds);

        QCOMPARE(f.view->rowCount(), 3);
        const QStringList first = {"Stale",    "-3",  "Polska, Łódź", "Niemcy, Berlin",
                                   "plandeka", "20t", "Ładunek",      "Moje"};
        for (int column = 0; column < 8; ++column)
            QCOMPARE(f.Cell(0, column), first[column]);
        QCOMPARE(f.Cell(1, 0), QStringLiteral("2037-12-31"));
        QCOMPARE(f.Cell(1, 6), QStringLiteral("Pojazd"));
        QCOMPARE(f.Cell(1, 7), QString());
        QCOMPARE(f.Cell(2, 6), QString());
        QCOMPARE(f.Cell(2, 7), QStringLiteral("Moje"));
        for (int row = 0; row < 3; ++row)
            QCOMPARE(f.StoreIndex(row), row);
    }

    void rowImageFollowsTheReadFlag() {
        ADV unread = MakeAd(1);
        ADV read = MakeAd(2);
        read.read = 1;
        Fixture f({unread, read});
        f.view->ShowMode(ViewMode::AllAds);
        // An unread ad shows the page bitmap and a read ad the blank one; only column 0 carries an
        // icon.
        QCOMPARE(ImageOf(f.view->item(0, 0)->icon()), ResourceImage(kgl::res::kBitmap154Page));
        QCOMPARE(ImageOf(f.view->item(1, 0)->icon()), ResourceImage(kgl::res::kBitmap154Blank));
        QVERIFY(ImageOf(f.view->item(0, 0)->icon()) != ImageOf(f.view->item(1, 0)->icon()));
        QVERIFY(f.view->item(0, 1)->icon().isNull());
    }

    void modeRowsOnlyForTheCurrentPageAndTheLabel() {
        // With 25 rows per page, 60 ads make 3 pages of 25, 25 and 10; page 3 starts at store
        // index 50, with tons 50.
        Fixture f(NumberedAds(60));
        f.view->ShowMode(ViewMode::AllAds);
        QCOMPARE(f.view->rowCount(), 25);
        QCOMPARE(f.LastPageInfo(),
                 QStringLiteral("Wszystkie ogłoszenia (60 ogłoszeń, strona 1/3)"));

        f.view->NextPage();
        f.view->NextPage();
        QCOMPARE(f.view->rowCount(), 10);
        QCOMPARE(f.Cell(0, 1), QStringLiteral("50"));
        QCOMPARE(f.StoreIndex(0), 50);
        QCOMPARE(f.LastPageInfo(),
                 QStringLiteral("Wszystkie ogłoszenia (60 ogłoszeń, strona 3/3)"));
        // Pages are zero-based: 2 is the last page here, and NextPage there neither moves nor
        // emits.
        const auto rebuilds = f.pageInfo->count();
        f.view->NextPage();  // already on the last page
        QCOMPARE(f.pageInfo->count(), rebuilds);
        QCOMPARE(f.view->state().page, 2);

        // A new mode starts on the first page; even an empty list reports page 1/1.
        f.view->ShowMode(ViewMode::AllVehicles);  // none
        QCOMPARE(f.view->rowCount(), 0);
        QCOMPARE(f.LastPageInfo(), QStringLiteral("Wszystkie pojazdy (0 ogłoszeń, strona 1/1)"));
        f.view->PreviousPage();
        f.view->NextPage();
        // Only the ShowMode rebuild is counted: paging back or forward on a single page emits
        // nothing.
        QCOMPARE(f.pageInfo->count(), rebuilds + 1);
    }

    void previousPageOnTheFirstPageDoesNotRebuild() {
        // 30 ads make 2 pages; PreviousPage on page 0 emits nothing, so the count stays at the 1
        // from ShowMode.
        Fixture f(NumberedAds(30));
        f.view->ShowMode(ViewMode::AllAds);
        f.view->PreviousPage();
        QCOMPARE(f.pageInfo->count(), 1);
        f.view->NextPage();
        f.view->PreviousPage();
        QCOMPARE(f.LastPageInfo(),
                 QStringLiteral("Wszystkie ogłoszenia (30 ogłoszeń, strona 1/2)"));
    }

    void headerClicksSortTheStoreAndKeepThePage() {
        std::vector<ADV> ads = NumberedAds(60);
        // Store index i holds tons 59-i, so page 2 begins at index 25, with tons 34.
        std::reverse(ads.begin(), ads.end());  // tons 59 .. 0 in store order
        Fixture f(ads);
        f.view->ShowMode(ViewMode::AllAds);
        f.view->NextPage();
        QCOMPARE(f.ShownTons().first(), 34);

        // The store itself is reordered ascending while the page stays at 1, so rows show store
        // indexes 25..49, tons 25..49.
        f.ClickHeader(1);  // "Tony": ascending
        QCOMPARE(f.view->horizontalHeader()->sortIndicatorSection(), 1);
        QCOMPARE(f.view->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
        QCOMPARE(f.view->state().page, 1);
        QList<int> expected;
        for (int tons = 25; tons < 50; ++tons)
            expected << tons;
        QCOMPARE(f.ShownTons(), expected);
        QCOMPARE(f.app.ads[0].tons, 0);  // the store itself is sorted

        // Now the store holds tons 59..0, and the same page shows indexes 25..49, that is tons 34
        // down to 10.
        f.ClickHeader(1);  // again: descending
        expected.clear();
        for (int tons = 34; tons > 9; --tons)
            expected << tons;
        QCOMPARE(f.ShownTons(), expected);
        QCOMPARE(f.view->state().page, 1);
        // The arrow follows the core's sort, not a flip of Qt's own.
        QCOMPARE(f.view->horizontalHeader()->sortIndicatorSection(), 1);
        QCOMPARE(f.view->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        f.ClickHeader(4);
        f.ClickHeader(1);  // back to "Tony": the way it was left
        QVERIFY(f.view->horizontalHeader()->isSortIndicatorShown());
        QCOMPARE(f.view->horizontalHeader()->sortIndicatorSection(), 1);
        QCOMPARE(f.view->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

        // A downloaded ad goes to the end, out of that order: no arrow claims it any more.
        f.app.ads.Merge(MakeAd(61, 'L', "obcy", 99));
        f.view->RefreshList();
        QVERIFY(!f.view->horizontalHeader()->isSortIndicatorShown());
    }

    // --- Row actions ---

    void doubleClickOpensTheLowestSelectedRow() {
        // Rows 1 and 3 are selected, then a Ctrl double-click adds row 4. The lowest selected row,
        // 1, holding id 2, is opened, and only that ad's read flag is set.
        Fixture f(NumberedAds(5));
        f.view->ShowMode(ViewMode::AllAds);
        QList<int> opened;
        f.view->SetAdOpener([&](const ADV& ad, bool) { opened << ad.id; });
        f.SelectRows({3, 1});
        f.DoubleClick(f.RowCenter(4), Qt::ControlModifier);
        QCOMPARE(f.view->selectionModel()->selectedRows().size(), 3);
        QCOMPARE(opened, QList<int>{2});
        QCOMPARE(f.app.ads[1].read, 1);
        QCOMPARE(f.app.ads[4].read, 0);

        // A double-click on empty space below the five rows clears the selection and opens
        // nothing.
        f.DoubleClick(QPoint(20, f.view->viewport()->height() - 5));  // below the rows
        QVERIFY(f.view->selectionModel()->selectedRows().isEmpty());
        QCOMPARE(opened.size(), 1);

        f.SelectRows({3});
        // With only row 3 selected, Return opens id 4.
        QTest::keyClick(f.view.get(), Qt::Key_Return);  // Enter opens like a double-click
        QCOMPARE(opened, (QList<int>{2, 4}));
    }

    // Tabbed into, the list selects the row it stands on, and Return opens it; clicking into it
    // keeps the user's own choice.
    void tabIntoTheListSelectsTheCurrentRow() {
        Fixture f(NumberedAds(5));
        f.view->ShowMode(ViewMode::AllAds);
        QList<int> opened;
        f.view->SetAdOpener([&](const ADV& ad, bool) { opened << ad.id; });
        QVERIFY(f.view->selectionModel()->selectedRows().isEmpty());
        // Focus events are sent directly; a tab reason selects one row, which Return then opens.
        QFocusEvent tabbedIn(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(f.view.get(), &tabbedIn);
        QCOMPARE(f.view->selectionModel()->selectedRows().size(), 1);
        QTest::keyClick(f.view.get(), Qt::Key_Return);
        QCOMPARE(opened.size(), 1);

        f.view->clearSelection();
        // A mouse reason leaves the cleared selection empty.
        QFocusEvent clickedIn(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(f.view.get(), &clickedIn);
        QVERIFY(f.view->selectionModel()->selectedRows().isEmpty());
    }

    void imageSwitchesBeforeTheDialogAndStays() {
        Fixture f({MakeAd(1), MakeAd(2)});
        f.view->ShowMode(ViewMode::AllAds);
        // The -1 values stay if the opener never runs.
        int imageWhileOpen = -1, readWhileOpen = -1;
        f.view->SetAdOpener([&](const ADV&, bool) {
            // While the opener runs, the row's image role is already 1, the store's read flag is
            // set and the icon is the blank bitmap.
            imageWhileOpen = f.view->item(1, 0)->data(CKargolekView::kRowImageRole).toInt();
            readWhileOpen = f.app.ads[1].read;
            QCOMPARE(ImageOf(f.view->item(1, 0)->icon()), ResourceImage(kgl::res::kBitmap154Blank));
        });
        f.SelectRows({1});
        f.DoubleClick(1);
        QCOMPARE(imageWhileOpen, 1);
        QCOMPARE(readWhileOpen, 1);
        QCOMPARE(f.app.ads[1].read, 1);
        // The row that was not opened keeps image role 0.
        QCOMPARE(f.view->item(0, 0)->data(CKargolekView::kRowImageRole).toInt(), 0);
    }

    void opensTheAdDialogEditableOnlyForOwnAds() {
        // No opener is set, so the view opens its own CAddDialog, which the driver catches and
        // rejects. The login "JAN" against the user "jan" must give Edit; the foreign ad must give
        // View.
        ADV own = MakeAd(1, 'L', "JAN");
        Put(own.city_from, "Krak\xF3w");
        ADV foreign = MakeAd(2, 'P', "obcy");
        Put(foreign.city_from, "Berlin");
        Fixture f({own, foreign});
        f.view->ShowMode(ViewMode::AllAds);
        for (const auto& [row, mode, city] :
             {std::tuple{0, kgl::AdDialogMode::Edit, QStringLiteral("Kraków")},
              std::tuple{1, kgl::AdDialogMode::View, QStringLiteral("Berlin")}}) {
            // Starts as Add, which neither row expects, so a dialog that never shows fails the
            // mode check as well as Done().
            kgl::AdDialogMode shownMode = kgl::AdDialogMode::Add;
            QString shownCity;
            int imageWhileOpen = -1;
            kgl::test::ModalDriver driver([&](QWidget* modal) {
                auto* dialog = qobject_cast<kgl::CAddDialog*>(modal);
                QVERIFY(dialog != nullptr);
                shownMode = dialog->Mode();
                shownCity = dialog->Controls().cityFrom->text();
                imageWhileOpen = f.view->item(row, 0)->data(CKargolekView::kRowImageRole).toInt();
                dialog->reject();
            });
            f.SelectRows({row});
            f.DoubleClick(row);
            QVERIFY(driver.Done());
            QCOMPARE(shownMode, mode);
            QCOMPARE(shownCity, city);
            QCOMPARE(imageWhileOpen, 1);
        }
    }

    void ownershipForActionsIgnoresAsciiCaseOnly_data() {
        QTest::addColumn<QByteArray>("userLogin");
        QTest::addColumn<QByteArray>("adLogin");
        QTest::addColumn<bool>("own");
        QTest::newRow("same") << QByteArray("jan") << QByteArray("jan") << true;
        QTest::newRow("other case") << QByteArray("jan") << QByteArray("JaN") << true;
        // "Moje" shows on this one, yet it is not own for editing and deleting
        QTest::newRow("longer") << QByteArray("jan") << QByteArray("jan2") << false;
        QTest::newRow("Polish letter case")
            << QByteArray("jan\xB9") << QByteArray("JAN\xA5") << false;
    }
    void ownershipForActionsIgnoresAsciiCaseOnly() {
        QFETCH(QByteArray, userLogin);
        QFETCH(QByteArray, adLogin);
        QFETCH(bool, own);
        Fixture f({MakeAd(1, 'L', adLogin.constData())}, userLogin.constData());
        f.view->ShowMode(ViewMode::AllAds);
        // Starts as the opposite of the expected value, so an opener that is never called fails
        // the comparison.
        bool editable = !own;
        f.view->SetAdOpener([&](const ADV&, bool e) { editable = e; });
        f.SelectRows({0});
        f.DoubleClick(0);
        QCOMPARE(editable, own);

        // Armed before the right-click, since the menu blocks inside it; the empty choice only
        // records the menu and closes it.
        auto seen = ChooseInNextPopup(QString());
        f.RightClick(0);
        QVERIFY(seen->shown);
        if (own) {
            // Own ads get Edit as the bold default item, plus Delete and Copy; foreign ads get
            // Details and Copy.
            QCOMPARE(seen->texts, (QStringList{"Edytuj", "", "Usuń", "", "Kopiuj"}));
            QCOMPARE(seen->boldText, QStringLiteral("Edytuj"));
        } else {
            QCOMPARE(seen->texts, (QStringList{"Szczegóły", "", "Kopiuj"}));
            QCOMPARE(seen->boldText, QStringLiteral("Szczegóły"));
        }
    }

    void rowMenuCommandsOpenOrDelete() {
        Fixture f({MakeAd(1, 'L', "JAN"), MakeAd(2, 'L', "obcy")});
        f.view->ShowMode(ViewMode::AllAds);
        QList<int> opened;
        f.view->SetAdOpener([&](const ADV& ad, bool) { opened << ad.id; });

        f.SelectRows({0});
        auto edit = ChooseInNextPopup(QStringLiteral("Edytuj"));
        // Each right-click returns only after its menu has closed, so the openings are recorded in
        // order: id 1, then id 2.
        f.RightClick(0);
        f.SelectRows({1});
        auto details = ChooseInNextPopup(QStringLiteral("Szczegóły"));
        f.RightClick(1);
        QCOMPARE(opened, (QList<int>{1, 2}));
        auto copy = ChooseInNextPopup(QStringLiteral("Kopiuj"));
        f.RightClick(1);
        // Copy places the ad's text on the clipboard, ending with its number line, and opens
        // nothing.
        QVERIFY(
            QGuiApplication::clipboard()->text().endsWith(QStringLiteral("Numer ogłoszenia: 2\n")));
        QCOMPARE(opened, (QList<int>{1, 2}));

        // With two rows selected no menu appears, so the poller finds nothing and keeps retrying
        // in the background.
        f.SelectRows({0, 1});  // several rows: no menu at all
        auto none = ChooseInNextPopup(QString());
        f.RightClick(0);
        QVERIFY(!none->shown);
        // Waits up to six seconds, longer than the poller's five, for no popup to be active.
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget() == nullptr, 6000);
    }

    void deleteAnsweredNoSendsNothing() {
        Fixture f({MakeAd(1, 'L', "jan")});
        f.view->ShowMode(ViewMode::AllAds);
        // The fake prompter answers the confirmation with no, so only that question is shown,
        // nothing is sent and the ad stays.
        f.fakes.prompter.answers = {false};
        f.SelectRows({0});
        auto seen = ChooseInNextPopup(QStringLiteral("Usuń"));
        f.RightClick(0);
        QVERIFY(seen->shown);
        QCOMPARE(f.fakes.prompter.shown.size(), std::size_t(1));
        QCOMPARE(f.fakes.prompter.shown[0].text,
                 std::string("Czy na pewno chcesz usunąć to ogłoszenie?"));
        QVERIFY(f.fakes.transport.requests.empty());
        QCOMPARE(f.app.ads.ads_count(), 1);
        QCOMPARE(f.view->rowCount(), 1);
    }

    void okInsideALongerReplyDeletes() {
        Fixture f({MakeAd(1, 'L', "jan"), MakeAd(2, 'L', "jan")});
        f.view->ShowMode(ViewMode::AllAds);
        f.fakes.prompter.answers = {true};
        // The reply contains OK inside other text, and that still counts as success. The request
        // names the user, password and id 2; the ad leaves the store and the list, and a final
        // message is shown.
        f.fakes.transport.replies = {"<html>wynik: OK</html>"};
        f.SelectRows({1});
        auto seen = ChooseInNextPopup(QStringLiteral("Usuń"));
        f.RightClick(1);
        QCOMPARE(f.fakes.transport.requests.size(), std::size_t(1));
        QVERIFY(
            f.fakes.transport.requests[0].ends_with("delete.php?login=jan&password=haslo&id=2"));
        QCOMPARE(f.app.ads.ads_count(), 1);
        QCOMPARE(f.view->rowCount(), 1);
        QCOMPARE(f.fakes.prompter.shown.back().text, std::string("Ogłoszenie zostało usunięte."));
    }

    void deletingTheLastPagesOnlyAdReturnsToTheFirstPage() {
        std::vector<ADV> ads;
        // 26 own ads give page 2 one row. Deleting it leaves 25, which fit one page, so the view
        // returns to page 0, shown as 1/1.
        for (int i = 0; i < 26; ++i)
            ads.push_back(MakeAd(i + 1, 'L', "jan", i));
        Fixture f(ads);
        f.view->ShowMode(ViewMode::AllAds);
        f.view->NextPage();
        QCOMPARE(f.view->rowCount(), 1);
        f.fakes.prompter.answers = {true};
        f.fakes.transport.replies = {"OK"};
        f.SelectRows({0});
        f.view->DeleteSelectedAd();
        QCOMPARE(f.view->state().page, 0);
        QCOMPARE(f.view->rowCount(), 25);
        QCOMPARE(f.LastPageInfo(),
                 QStringLiteral("Wszystkie ogłoszenia (25 ogłoszeń, strona 1/1)"));
    }
};

QTEST_MAIN(CKargolekViewTest)
#include "CKargolekViewTest.moc"
