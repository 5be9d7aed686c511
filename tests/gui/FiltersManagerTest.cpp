/*
 * Tests CFiltersManager, which lists the saved filters alphabetically with each row's UserRole
 * data holding the index into app_.filters and its check box holding the active flag. The manager
 * works on SavedFiltersOf(app_), and the tests read its changes straight from app_.filters. Add
 * and Edit open a CFilterDialog that a ModalDriver answers, and Delete asks the RecordingPrompter
 * first. Once changes are made, filters.dat in the data folder is written by the time the manager
 * is closed or destroyed, and the tests read it back with LoadFilters. init() gives each test a
 * new temporary folder and four filters, and cleanup() deletes the folder.
 */
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "Fakes.h"
#include "FindWidget.h"
#include "ModalDriver.h"
#include "TempDir.h"
#include "core/app/AppData.h"
#include "core/filters/FilterFile.h"
#include "desktop/TextCodec.h"
#include "gui/filters/CFilterDialog.h"
#include "gui/filters/CFiltersManager.h"

using kgl::AppData;
using kgl::CFiltersManager;
using kgl::FILTER;
using kgl::test::FindWidget;
using kgl::test::ModalDriver;
using kgl::test::ReadBytes;
using kgl::test::RecordingPrompter;
using kgl::test::TempDir;
using kgl::test::WriteBytes;

namespace {

// The name is kept in Windows-1250, as saved filters hold it.
FILTER Named(const QString& name, bool active) {
    FILTER filter;
    filter.name = kgl::ToCp1250(name);
    filter.active = active;
    return filter;
}

// One list row as seen by the user; the defaulted == lets QCOMPARE compare whole lists of rows.
struct Row {
    QString text;
    int index;
    bool checked;
    bool operator==(const Row&) const = default;
};

// Rows in display order, each with its stored filter index and tick.
QList<Row> Rows(const QListWidget* list) {
    QList<Row> rows;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        rows.append(
            {item->text(), item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked});
    }
    return rows;
}

}  // namespace

namespace QTest {
// Lets QCOMPARE print a row such as "Łódź #1 [x]" on failure; the string is duplicated because
// QTest deletes the returned buffer.
template <>
char* toString(const Row& row) {
    return qstrdup(QStringLiteral("%1 #%2 %3")
                       .arg(row.text)
                       .arg(row.index)
                       .arg(row.checked ? "[x]" : "[ ]")
                       .toUtf8()
                       .constData());
}
}  // namespace QTest

class FiltersManagerTest : public QObject {
    Q_OBJECT

    TempDir* dir_ = nullptr;
    // Reset in init(), so every test starts from the same four filters.
    AppData app_;
    RecordingPrompter prompter_;

    static void Click(const QWidget& dialog, const char* button) {
        QTest::mouseClick(FindWidget<QPushButton>(dialog, button), Qt::LeftButton);
    }
    // The file that the manager saves to and that some tests block or fill with junk.
    std::filesystem::path FiltersFile() const { return *dir_ / "filters.dat"; }

private Q_SLOTS:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("Kargolek")); }

    void init() {
        // A new folder for each test, deleted in cleanup().
        dir_ = new TempDir;
        app_ = AppData();
        app_.data_dir = dir_->path();
        // Indices 0 to 3 in this order; only Łódź (1) and Mazowsze (3) are active.
        app_.filters = {Named(QStringLiteral("Zachód"), false), Named(QStringLiteral("Łódź"), true),
                        Named(QStringLiteral("Lublin"), false),
                        Named(QStringLiteral("Mazowsze"), true)};
        prompter_ = RecordingPrompter();
    }
    void cleanup() { delete dir_; }

    void rowsAreAlphabeticalWithIndexAndCheck() {
        CFiltersManager manager(kgl::SavedFiltersOf(app_), app_.dictionaries, prompter_);
        QCOMPARE(manager.windowTitle(), QStringLiteral("Moje filtry"));
        // Polish order puts "Ł" after "L", so the rows run Lublin, Łódź, Mazowsze, Zachód, with
        // indices 2, 1, 3, 0.
        const QList<Row> expected = {{QStringLiteral("Lublin"), 2, false},
                                     {QStringLiteral("Łódź"), 1, true},
                                     {QStringLiteral("Mazowsze"), 3, true},
                                     {QStringLiteral("Zachód"), 0, false}};
        QCOMPARE(Rows(FindWidget<QListWidget>(manager, "listFilters")), expected);
    }

    void renameMovesTheRowWithItsCheckAndSelection() {
        {
            CFiltersManager manager(kgl::SavedFiltersOf(app_), app_.dictionaries, prompter_);
            auto* list = FindWidget<QListWidget>(manager, "listFilters");
            // Row 1 of the sorted list is Łódź, filter 1.
            list->setCurrentRow(1);  // "Łódź", filter 1, ticked
            // Answers the CFilterDialog that Edit opens by renaming the filter and accepting.
            ModalDriver driver([](QWidget* modal) {
                auto* dialog = qobject_cast<kgl::CFilterDialog*>(modal);
                QVERIFY(dialog != nullptr);
                dialog->findChild<QLineEdit*>(QStringLiteral("editName"))
                    ->setText(QStringLiteral("Warszawa"));
                dialog->accept();
            });
            Click(manager, "buttonEdit");
            QVERIFY(driver.Done());
            // Renamed, the row moves from second to third and keeps index 1 and its tick.
            const QList<Row> expected = {{QStringLiteral("Lublin"), 2, false},
                                         {QStringLiteral("Mazowsze"), 3, true},
                                         {QStringLiteral("Warszawa"), 1, true},
                                         {QStringLiteral("Zachód"), 0, false}};
            QCOMPARE(Rows(list), expected);
            QCOMPARE(list->selectedItems().size(), 1);
            QCOMPARE(list->selectedItems().front()->text(), QStringLiteral("Warszawa"));
        }
        std::vector<FILTER> saved;
        QCOMPARE(kgl::LoadFilters(app_.data_dir, saved), kgl::FiltersRead::Whole);
        // The whole list was saved, with the new name in place.
        QVERIFY(saved == app_.filters);
        QCOMPARE(saved[1].name, std::string("Warszawa"));
    }

    void addAppendsAnActiveFilterAndDeleteAsksFirst() {
        {
            CFiltersManager manager(kgl::SavedFiltersOf(app_), app_.dictionaries, prompter_);
            auto* list = FindWidget<QListWidget>(manager, "listFilters");
            // The dialog opened by Add is answered the same way, through the generic QDialog
            // accept.
            ModalDriver driver([](QWidget* modal) {
                modal->findChild<QLineEdit*>(QStringLiteral("editName"))
                    ->setText(QStringLiteral("Kujawy"));
                qobject_cast<QDialog*>(modal)->accept();
            });
            Click(manager, "buttonAdd");
            QVERIFY(driver.Done());
            // A new filter is appended, so it takes index 4.
            QCOMPARE(app_.filters.size(), std::size_t(5));
            QCOMPARE(app_.filters.back().name, std::string("Kujawy"));
            QVERIFY(app_.filters.back().active);
            // "Kujawy" sorts first, and a new filter starts active.
            QCOMPARE(Rows(list).front(), (Row{QStringLiteral("Kujawy"), 4, true}));

            // Without a selection neither "Usuń" nor "Edytuj" does anything.
            list->clearSelection();
            Click(manager, "buttonDelete");
            Click(manager, "buttonEdit");
            QVERIFY(prompter_.shown.empty());

            // After the addition the rows are Kujawy, Lublin, Łódź, Mazowsze, Zachód, so row 3 is
            // Mazowsze, filter 3.
            list->setCurrentRow(3);  // "Mazowsze", filter 3
            // The answers are used in order: the first question is refused and the second
            // confirmed.
            prompter_.answers = {false, true};
            Click(manager, "buttonDelete");
            // A refused question deletes nothing.
            QCOMPARE(app_.filters.size(), std::size_t(5));
            Click(manager, "buttonDelete");
            QCOMPARE(prompter_.shown.size(), std::size_t(2));
            QCOMPARE(prompter_.shown[1].text, std::string("Czy na pewno usunąć filtr „Mazowsze”?"));
            QCOMPARE(prompter_.shown[1].caption, std::string("Potwierdź usunięcie"));
            QVERIFY(prompter_.shown[1].icon == kgl::MessageIcon::Question);
            // Filter 3 is removed, so Kujawy moves from index 4 to 3 while the lower indices stay.
            QCOMPARE(app_.filters.size(), std::size_t(4));
            // No row remains selected after a deletion.
            QVERIFY(list->selectedItems().isEmpty());
            // Item data follow the filters that moved up.
            QCOMPARE(Rows(list).back(), (Row{QStringLiteral("Zachód"), 0, false}));
            QCOMPARE(Rows(list).at(2), (Row{QStringLiteral("Łódź"), 1, true}));
            QCOMPARE(Rows(list).front(), (Row{QStringLiteral("Kujawy"), 3, true}));
        }
        std::vector<FILTER> saved;
        QCOMPARE(kgl::LoadFilters(app_.data_dir, saved), kgl::FiltersRead::Whole);
        QCOMPARE(saved.size(), std::size_t(4));
        QCOMPARE(saved.back().name, std::string("Kujawy"));
    }

    void switchingAFilterIsSavedOnClose() {
        // Set from inside the block while the manager still exists.
        int result = -1;
        {
            CFiltersManager manager(kgl::SavedFiltersOf(app_), app_.dictionaries, prompter_);
            // Row 0 is Lublin, filter 2; ticking it updates app_.filters at once.
            FindWidget<QListWidget>(manager, "listFilters")->item(0)->setCheckState(Qt::Checked);
            QVERIFY(app_.filters[2].active);
            Click(manager, "buttonClose");
            result = manager.result();
        }
        // "Zamknij" ends the dialog with 0.
        QCOMPARE(result, 0);
        std::vector<FILTER> saved;
        QCOMPARE(kgl::LoadFilters(app_.data_dir, saved), kgl::FiltersRead::Whole);
        QVERIFY(saved[2].active);
    }

    void closingWithoutChangeLeavesTheFile_data() {
        QTest::addColumn<bool>("escape");
        QTest::addColumn<int>("result");
        QTest::newRow("Zamknij") << false << 0;
        QTest::newRow("Escape") << true << 2;
    }
    void closingWithoutChangeLeavesTheFile() {
        QFETCH(bool, escape);
        QFETCH(int, result);
        // Junk content shows whether anything was written.
        WriteBytes(FiltersFile(), "not a filter file");
        int ended = -1;
        {
            CFiltersManager manager(kgl::SavedFiltersOf(app_), app_.dictionaries, prompter_);
            manager.show();
            if (escape) {
                QTest::keyClick(&manager, Qt::Key_Escape);
            } else {
                Click(manager, "buttonClose");
            }
            QVERIFY(!manager.isVisible());
            ended = manager.result();
        }
        QCOMPARE(ended, result);
        // With nothing changed, the file is left as it was, whichever way the manager was closed.
        QCOMPARE(ReadBytes(FiltersFile()), std::string("not a filter file"));
    }

    // A file that cannot be written is told with its cause and offered again; refused, the
    // changes stay in the list and the next close writes them.
    void aFailedSaveIsToldOfferedAgainAndNothingIsLost() {
        std::filesystem::create_directory(FiltersFile());  // stands in the file's way
        // The first failure is answered with a retry, which fails again; the second is answered
        // with no.
        prompter_.answers = {true, false};
        {
            CFiltersManager manager(kgl::SavedFiltersOf(app_), app_.dictionaries, prompter_);
            manager.show();
            FindWidget<QListWidget>(manager, "listFilters")->item(0)->setCheckState(Qt::Checked);
            Click(manager, "buttonClose");
            QVERIFY(!manager.isVisible());
        }
        // Two errors: the first save and the retry.
        QCOMPARE(prompter_.shown.size(), std::size_t(2));
        const std::string& told = prompter_.shown[0].text;
        // The message names the file's path and the cause.
        QVERIFY2(told.find(FiltersFile().string() + ": w miejscu pliku znajduje się katalog") !=
                     std::string::npos,
                 told.c_str());
        QVERIFY(told.find("Spróbować zapisać filtry ponownie?") != std::string::npos);
        QVERIFY(prompter_.shown[0].icon == kgl::MessageIcon::Error);
        // The refused save still keeps the tick in app_.filters, and filters_unsaved marks it as
        // not yet written.
        QVERIFY(app_.filters[2].active);
        QVERIFY(app_.filters_unsaved);

        std::filesystem::remove(FiltersFile());
        {
            // Nothing is changed in this manager; the pending flag alone makes closing write the
            // file.
            CFiltersManager manager(kgl::SavedFiltersOf(app_), app_.dictionaries, prompter_);
            manager.show();
            Click(manager, "buttonClose");
        }
        // This save succeeds, so no new message is added.
        QCOMPARE(prompter_.shown.size(), std::size_t(2));
        QVERIFY(!app_.filters_unsaved);
        std::vector<FILTER> saved;
        QCOMPARE(kgl::LoadFilters(app_.data_dir, saved), kgl::FiltersRead::Whole);
        QVERIFY(saved[2].active);
    }

    void applyNeedsAnActiveFilter() {
        // With no active filter, Apply must refuse.
        for (FILTER& filter : app_.filters)
            filter.active = false;
        CFiltersManager manager(kgl::SavedFiltersOf(app_), app_.dictionaries, prompter_);
        manager.show();
        Click(manager, "buttonApply");
        // A refused Apply keeps the manager open.
        QVERIFY(manager.isVisible());
        QCOMPARE(prompter_.shown.size(), std::size_t(1));
        QCOMPARE(prompter_.shown[0].text,
                 std::string("Nie można pokazać ogłoszeń pasujących do filtrów, ponieważ nie ma "
                             "aktywnych filtrów."));
        QCOMPARE(prompter_.shown[0].caption, std::string());
        QVERIFY(prompter_.shown[0].icon == kgl::MessageIcon::Information);

        // Row 3 is Mazowsze, filter 3, which now makes one filter active.
        FindWidget<QListWidget>(manager, "listFilters")->item(3)->setCheckState(Qt::Checked);
        Click(manager, "buttonApply");
        QVERIFY(!manager.isVisible());
        // Apply ends the dialog with 1, unlike 0 for "Zamknij" and 2 for Escape.
        QCOMPARE(manager.result(), 1);
    }
};

QTEST_MAIN(FiltersManagerTest)
#include "FiltersManagerTest.moc"
