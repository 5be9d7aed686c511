/*
 * Drives the "Ogłoszenia" filter commands on a real main window. Fixture builds a data directory
 * with 60 ads and two inactive saved filters, creates the window in "all ads" mode and gives it
 * real message boxes; RunModal runs one command while a ModalDriver acts on the modal window that
 * command opens. The matching modes refuse with an information box while no filter is active and
 * leave mode and page as they were. The temporary filter changes the view only after OK and
 * remembers its values. How the filter manager ends decides the list, and it saves its changes to
 * disk.
 */
#include <QCheckBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <memory>

#include "Fakes.h"
#include "ModalDriver.h"
#include "TempDir.h"
#include "core/filters/FilterFile.h"
#include "gui/adlist/CKargolekView.h"
#include "gui/filters/CFilterDialog.h"
#include "gui/filters/CFiltersManager.h"
#include "gui/mainwnd/CMainFrame.h"
#include "gui/mainwnd/PagingBar.h"
#include "gui/platform/MessageBoxPrompter.h"

using namespace kgl;

// The filter commands of the "Ogłoszenia" menu, on the list of a real main window.
class MainFrameFiltersTest : public QObject {
    Q_OBJECT

    struct Fixture {
        test::TempDir dir;
        AppData data;
        test::FakePlatform fakes;
        // The window's own boxes are real ones, as in the program.
        MessageBoxPrompter boxes;
        Services services{fakes.session, boxes, fakes.clock};
        test::FakeAccount account;
        std::unique_ptr<CMainFrame> frame;

        // 60 valid ads: 40 cargo ads then 20 vehicles, the last 5 of them new. Two saved
        // filters, one for each kind, both off.
        Fixture() {
            data.data_dir = dir.path();
            // The same stamp as the download date of the last five ads, which makes those five the
            // new ones.
            data.lastupdate = "20261216100000";
            for (int i = 0; i < 60; ++i) {
                ADV ad{};
                ad.id = i + 1;
                // 'L' marks the first 40 as cargo and 'P' the other 20 as vehicles.
                ad.pl = i < 40 ? 'L' : 'P';
                // A closing date in the future keeps every ad valid.
                std::strcpy(ad.date_to, "20270101000000");
                // Ads 56 to 60 (i >= 55) are the new ones, all of them vehicles.
                std::strcpy(ad.date_download, i >= 55 ? "20261216100000" : "20261201000000");
                data.ads.Merge(ad);
            }
            data.filters.resize(2);
            data.filters[0].name = "Cargo";
            // "Cargo" excludes vehicles and "Vehicles" below excludes cargo, so each matches
            // exactly one kind.
            data.filters[0].vehicles = false;
            data.filters[1].name = "Vehicles";
            data.filters[1].cargo = false;
            frame = std::make_unique<CMainFrame>(data, services, account);
            // Needs the frame, so it can only follow its creation.
            boxes.SetMainWindow(frame.get());
            // Each test starts from "all ads" at the first page.
            frame->RunCommand(CMainFrame::kViewAll);
        }
        const ListViewState& State() const { return frame->listView()->state(); }
        QString Label() const { return frame->pagingBar().pageInfo(); }
        // Runs a command whose modal window `action` handles; false when none opened.
        bool RunModal(int command, test::ModalDriver::Action action) {
            // Created before the command so it is waiting when the command's modal window opens.
            test::ModalDriver driver(std::move(action));
            frame->RunCommand(command);
            return driver.Done();
        }
    };

    // QVERIFY returns only from this helper; a missing button is still recorded as a failure and
    // nothing is clicked.
    static void Click(QWidget* modal, const char* button) {
        QPushButton* widget = modal->findChild<QPushButton*>(QString::fromLatin1(button));
        QVERIFY(widget != nullptr);
        widget->click();
    }

private Q_SLOTS:
    void matchingModesNeedAnActiveFilter() {
        Fixture f;
        // Moves to page index 1, so each check can see whether the page was kept.
        f.frame->RunCommand(CMainFrame::kPageNext);
        for (int command :
             {CMainFrame::kViewMatchingFilters, CMainFrame::kViewNewMatchingFilters}) {
            QString text, caption;
            QVERIFY(f.RunModal(command, [&](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                QVERIFY(box != nullptr);
                text = box->text();
                caption = box->windowTitle();
                QCOMPARE(box->icon(), QMessageBox::Information);
                box->accept();
            }));
            QCOMPARE(text, QStringLiteral("Nie można pokazać ogłoszeń pasujących do filtrów, "
                                          "ponieważ nie ma aktywnych filtrów.\r\nUtwórz i "
                                          "uaktywnij filtry korzystając z polecenia „Zarządzaj "
                                          "filtrami” w menu „Ogłoszenia”."));
            QCOMPARE(caption, QApplication::applicationName());
            QCOMPARE(f.State().mode, ViewMode::AllAds);
            QCOMPARE(f.State().page, 1);
        }

        // Activates "Vehicles" in the data, giving 20 matching ads of which 5 are new.
        f.data.filters[1].active = true;
        f.frame->RunCommand(CMainFrame::kViewMatchingFilters);
        QCOMPARE(f.Label(),
                 QStringLiteral("Pasujące do „Moich filtrów” (20 ogłoszeń, strona 1/1)"));
        f.frame->RunCommand(CMainFrame::kViewNewMatchingFilters);
        QCOMPARE(f.State().mode, ViewMode::NewMatchingMyFilters);
        QCOMPARE(f.Label(),
                 QStringLiteral("Nowe pasujące do „Moich filtrów” (5 ogłoszeń, strona 1/1)"));
    }

    void temporaryFilterShowsItsModeOnlyAfterOk() {
        Fixture f;
        f.frame->RunCommand(CMainFrame::kPageNext);
        QVERIFY(f.RunModal(CMainFrame::kTempFilter, [](QWidget* modal) {
            QVERIFY(qobject_cast<CFilterDialog*>(modal) != nullptr);
            Click(modal, "buttonCancel");
        }));
        QCOMPARE(f.State().mode, ViewMode::AllAds);
        QCOMPARE(f.State().page, 1);

        QVERIFY(f.RunModal(CMainFrame::kTempFilter, [](QWidget* modal) {
            // Without cargo only the 20 vehicles are left.
            modal->findChild<QCheckBox*>(QStringLiteral("checkCargo"))->setChecked(false);
            Click(modal, "buttonOk");
        }));
        QCOMPARE(f.Label(), QStringLiteral("Filtr tymczasowy (20 ogłoszeń, strona 1/1)"));
        QVERIFY(!f.data.temp_filter.cargo);
        // The temporary filter is kept in its own slot and has no name.
        QVERIFY(f.data.temp_filter.name.empty());

        // The "new only" form shows the 5 new vehicles.
        QVERIFY(f.RunModal(CMainFrame::kTempFilterNew, [](QWidget* modal) {
            // The values last entered are shown again.
            QVERIFY(!modal->findChild<QCheckBox*>(QStringLiteral("checkCargo"))->isChecked());
            Click(modal, "buttonOk");
        }));
        QCOMPARE(f.Label(),
                 QStringLiteral("Filtr tymczasowy (tylko nowe) (5 ogłoszeń, strona 1/1)"));
    }

    void managerEndingDecidesTheList() {
        Fixture f;
        f.frame->RunCommand(CMainFrame::kPageNext);
        // Outside the filter modes, "Zamknij" and Escape leave the list where it is.
        QVERIFY(f.RunModal(CMainFrame::kManageFilters,
                           [](QWidget* modal) { Click(modal, "buttonClose"); }));
        QVERIFY(f.RunModal(CMainFrame::kManageFilters,
                           [](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); }));
        QCOMPARE(f.State().mode, ViewMode::AllAds);
        QCOMPARE(f.State().page, 1);

        // "Zastosuj do widoku i zamknij" switches to the saved filters' ads from the first page.
        QVERIFY(f.RunModal(CMainFrame::kManageFilters, [](QWidget* modal) {
            auto* list = modal->findChild<QListWidget*>(QStringLiteral("listFilters"));
            // With both filters active, cargo and vehicles together match all 60 ads, three pages.
            list->item(0)->setCheckState(Qt::Checked);
            list->item(1)->setCheckState(Qt::Checked);
            Click(modal, "buttonApply");
        }));
        QCOMPARE(f.State().mode, ViewMode::MatchingMyFilters);
        // Page index 0 is the "strona 1" of the label.
        QCOMPARE(f.State().page, 0);
        QCOMPARE(f.Label(),
                 QStringLiteral("Pasujące do „Moich filtrów” (60 ogłoszeń, strona 1/3)"));

        // In a filter mode the list is rebuilt at its page however the manager ends.
        f.frame->RunCommand(CMainFrame::kPageNext);
        QVERIFY(f.RunModal(CMainFrame::kManageFilters, [](QWidget* modal) {
            modal->findChild<QListWidget*>(QStringLiteral("listFilters"))
                ->item(0)
                ->setCheckState(Qt::Unchecked);  // "Cargo"
            qobject_cast<QDialog*>(modal)->reject();
        }));
        QCOMPARE(f.State().mode, ViewMode::MatchingMyFilters);
        QCOMPARE(f.Label(),
                 QStringLiteral("Pasujące do „Moich filtrów” (20 ogłoszeń, strona 1/1)"));
        // The manager saved the change before it went.
        std::vector<FILTER> saved;
        // Read back from the data directory, which proves the change reached disk.
        QCOMPARE(LoadFilters(f.data.data_dir, saved), FiltersRead::Whole);
        QVERIFY(!saved[0].active && saved[1].active);
    }
};

QTEST_MAIN(MainFrameFiltersTest)
#include "MainFrameFiltersTest.moc"
