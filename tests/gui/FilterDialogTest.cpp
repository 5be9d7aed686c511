/*
 * Tests CFilterDialog, which shows one FILTER record in combo boxes, line edits and check boxes
 * and writes it back when OK is accepted. The dictionaries and the saved filters come from
 * MakeApp(), and a RecordingPrompter collects every message instead of showing it. Each test
 * builds the dialog over a FILTER reference, sets widgets found by object name, presses OK, and
 * then compares the record, the dialog result and the recorded messages. A final constructor
 * argument of true marks the temporary filter, whose name edit is disabled. One test walks
 * kFilterFields, so a field added to that table without a widget binding fails there.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <climits>
#include <map>
#include <string_view>

#include "Fakes.h"
#include "FindWidget.h"
#include "core/app/AppData.h"
#include "core/filters/FilterFields.h"
#include "desktop/TextCodec.h"
#include "gui/filters/CFilterDialog.h"
#include "gui/filters/SortedChoiceBox.h"

using kgl::AppData;
using kgl::CFilterDialog;
using kgl::FILTER;
using kgl::SortedChoiceBox;
using kgl::test::FindWidget;
using kgl::test::RecordingPrompter;

namespace {

// Dictionaries in Windows-1250 as combo.kgl holds them, in file order (not alphabetical).
AppData MakeApp() {
    // Each call builds a fresh AppData, so no test sees another test's edits.
    AppData app;
    const std::vector<std::string> entries = {
        "Polska",      "Austria",
        "Niemcy",  // countries
        "Mazowieckie", kgl::ToCp1250(QStringLiteral("Łódzkie")),
        "Lubelskie",                 // states
        "Plandeka",    "Izoterma",   // types
        "Firana",      "Skrzynia"};  // bodies
    app.dictionaries.entries = entries;
    // Cumulative end indices of the groups: entries 0 to 2 are countries, 3 to 5 states, 6 and 7
    // types, and 8 and 9 bodies.
    app.dictionaries.end = {3, 6, 8, 10};
    // Two saved names give the name check something to clash with.
    app.filters.resize(2);
    app.filters[0].name = "Mazowsze";
    app.filters[1].name = "Niemcy";
    return app;
}

// Lists the items in display order, which shows how the box sorted them.
QStringList Items(const SortedChoiceBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

}  // namespace

class FilterDialogTest : public QObject {
    Q_OBJECT

    static void PressOk(const CFilterDialog& dialog) {
        // The click goes through QTest, so the dialog does not need to be shown for OK to run its
        // checks.
        QTest::mouseClick(FindWidget<QPushButton>(dialog, "buttonOk"), Qt::LeftButton);
    }
    // The six numeric bound edits, defined after the class.
    static const char* const kBoundEdits[6];

private Q_SLOTS:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("Kargolek")); }

    void newFilterShowsPlaceholdersFirstStatesAndBothKinds() {
        AppData app = MakeApp();
        RecordingPrompter prompter;
        FILTER filter;
        CFilterDialog dialog(app.dictionaries, app.filters, prompter, filter, false);
        // The title of a dialog for a named filter.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Filtr"));

        // A new filter starts every one of these lists on the "---" placeholder.
        for (const char* name :
             {"comboCountryFrom", "comboCountryTo", "comboType", "comboBody", "comboAdr"}) {
            QCOMPARE(FindWidget<SortedChoiceBox>(dialog, name)->currentText(),
                     QStringLiteral("---"));
        }
        // Sorted alphabetically, with the placeholder kept first, although the dictionary holds
        // Polska, Austria, Niemcy in that order.
        QCOMPARE(Items(FindWidget<SortedChoiceBox>(dialog, "comboCountryFrom")),
                 QStringList({"---", "Austria", "Niemcy", "Polska"}));
        // The ADR list holds only the placeholder and two fixed answers, not dictionary entries.
        QCOMPARE(Items(FindWidget<SortedChoiceBox>(dialog, "comboAdr")),
                 QStringList({"---", "NIE", "TAK"}));
        // Polish order puts "Ł" after "L"; the state lists' "any" is an empty entry.
        const QStringList states({"", "Lubelskie", "Łódzkie", "Mazowieckie"});
        for (const char* name : {"comboStateFrom", "comboStateTo"}) {
            QCOMPARE(Items(FindWidget<SortedChoiceBox>(dialog, name)), states);
            QCOMPARE(FindWidget<SortedChoiceBox>(dialog, name)->currentIndex(), 0);
        }
        // A default FILTER shows every bound as an empty edit.
        for (const char* name : kBoundEdits) {
            QCOMPARE(FindWidget<QLineEdit>(dialog, name)->text(), QString());
        }
        // Both kinds start ticked for a new filter.
        QVERIFY(FindWidget<QCheckBox>(dialog, "checkVehicles")->isChecked());
        QVERIFY(FindWidget<QCheckBox>(dialog, "checkCargo")->isChecked());
        QVERIFY(FindWidget<QLineEdit>(dialog, "editName")->isEnabled());

        // Accepting it as it stands stores no condition at all, the first state included.
        FindWidget<QLineEdit>(dialog, "editName")->setText(QStringLiteral("Nowy"));
        PressOk(dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        FILTER expected;
        expected.name = "Nowy";
        // The stored record equals a default one apart from the name, so an untouched first state
        // is not stored either.
        QVERIFY(filter == expected);
        // A valid name and both kinds ticked raise no message.
        QVERIFY(prompter.shown.empty());
    }

    // Every voivodeship can be chosen, the first one too; another country, or any, has none.
    void aStateIsChosenOnlyUnderPoland() {
        AppData app = MakeApp();
        RecordingPrompter prompter;
        FILTER filter;
        filter.name = "Trasa";
        // With a foreign destination, the "to" state list is expected to be empty.
        filter.country_to = "Niemcy";
        CFilterDialog dialog(app.dictionaries, app.filters, prompter, filter, false);
        auto* countryFrom = FindWidget<SortedChoiceBox>(dialog, "comboCountryFrom");
        auto* stateFrom = FindWidget<SortedChoiceBox>(dialog, "comboStateFrom");
        QCOMPARE(FindWidget<SortedChoiceBox>(dialog, "comboStateTo")->currentText(), QString());
        // For each country other than Polska, a state chosen under Polska must be cleared once the
        // country changes.
        for (const QString& country : {QStringLiteral("Niemcy"), QStringLiteral("---")}) {
            countryFrom->setCurrentIndex(countryFrom->findText(QStringLiteral("Polska")));
            stateFrom->setCurrentIndex(stateFrom->findText(QStringLiteral("Lubelskie")));
            countryFrom->setCurrentIndex(countryFrom->findText(country));
            QCOMPARE(stateFrom->currentText(), QString());
        }
        // Polska with its state is set last, so OK stores them.
        countryFrom->setCurrentIndex(countryFrom->findText(QStringLiteral("Polska")));
        stateFrom->setCurrentIndex(stateFrom->findText(QStringLiteral("Lubelskie")));
        PressOk(dialog);
        QCOMPARE(filter.country_from, std::string("Polska"));
        QCOMPARE(filter.state_from, std::string("Lubelskie"));
        // State_to stays empty because the destination is not Poland.
        QCOMPARE(filter.state_to, std::string());
    }

    void storedRecordIsShownAndStoredBack() {
        AppData app = MakeApp();
        RecordingPrompter prompter;
        FILTER filter;
        filter.name = "Trasa";
        // Expected to select "Polska" by a prefix match that ignores case.
        filter.country_from = "pol";    // prefix, other case
        filter.country_to = "Francja";  // not in the list: no selection
        filter.state_to = kgl::ToCp1250(QStringLiteral("Łódzkie"));
        filter.type = "Izoterma";
        filter.adr = "TAK";
        // A minimum of 0 or below and a maximum of INT_MAX show as empty edits, while the maximum
        // of 0 below shows as "0".
        filter.tons_min = 0;
        filter.tons_max = INT_MAX;
        filter.length_min = 3;
        filter.length_max = 0;
        filter.capacity_min = -4;
        filter.cargo = false;
        filter.active = true;
        CFilterDialog dialog(app.dictionaries, app.filters, prompter, filter, false);

        QCOMPARE(FindWidget<SortedChoiceBox>(dialog, "comboCountryFrom")->currentText(),
                 QStringLiteral("Polska"));
        QCOMPARE(FindWidget<SortedChoiceBox>(dialog, "comboCountryTo")->currentIndex(), -1);
        QCOMPARE(FindWidget<SortedChoiceBox>(dialog, "comboStateTo")->currentText(),
                 QStringLiteral("Łódzkie"));
        QCOMPARE(FindWidget<SortedChoiceBox>(dialog, "comboAdr")->currentText(),
                 QStringLiteral("TAK"));
        QCOMPARE(FindWidget<QLineEdit>(dialog, "editTonsMin")->text(), QString());
        QCOMPARE(FindWidget<QLineEdit>(dialog, "editTonsMax")->text(), QString());
        QCOMPARE(FindWidget<QLineEdit>(dialog, "editLengthMin")->text(), QStringLiteral("3"));
        QCOMPARE(FindWidget<QLineEdit>(dialog, "editLengthMax")->text(), QStringLiteral("0"));
        QCOMPARE(FindWidget<QLineEdit>(dialog, "editCapacityMin")->text(), QString());
        QVERIFY(!FindWidget<QCheckBox>(dialog, "checkCargo")->isChecked());

        // Digits only; a number too large for 32 bits becomes the largest one.
        auto* capacityMax = FindWidget<QLineEdit>(dialog, "editCapacityMax");
        // Letters and the minus sign are dropped: "9a9" gives "99", the eleven nines follow, and
        // the edit holds thirteen nines.
        QTest::keyClicks(capacityMax, QStringLiteral("9a9-99999999999"));
        QCOMPARE(capacityMax->text(), QStringLiteral("9999999999999"));
        // Index 0 is the placeholder, so the type is stored as empty.
        FindWidget<SortedChoiceBox>(dialog, "comboType")->setCurrentIndex(0);  // "---"
        // Stored trimmed and in Windows-1250, as the check of city_from shows.
        FindWidget<QLineEdit>(dialog, "editCityFrom")->setText(QStringLiteral("  Łódź \t"));
        PressOk(dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        QCOMPARE(filter.country_from, std::string("Polska"));
        // A country with no selection is stored as empty.
        QCOMPARE(filter.country_to, std::string());
        QCOMPARE(filter.state_from, std::string());
        QCOMPARE(filter.state_to, kgl::ToCp1250(QStringLiteral("Łódzkie")));
        QCOMPARE(filter.type, std::string());
        QCOMPARE(filter.adr, std::string("TAK"));
        QCOMPARE(filter.city_from, kgl::ToCp1250(QStringLiteral("Łódź")));
        QCOMPARE(filter.tons_min, 0);
        QCOMPARE(filter.tons_max, INT_MAX);
        QCOMPARE(filter.length_min, 3);
        QCOMPARE(filter.length_max, 0);
        // The -4 that was shown as empty is stored as 0.
        QCOMPARE(filter.capacity_min, 0);
        // The thirteen-digit number is beyond 32 bits, so it is stored as INT_MAX.
        QCOMPARE(filter.capacity_max, INT_MAX);
        // Vehicles was never touched and keeps its default tick.
        QVERIFY(filter.vehicles && !filter.cargo && filter.active);
    }

    // Driven by the filter's table: a field the dialog does not bind comes back as the editor's
    // default and fails here, named by its key.
    void everyFieldOfTheTableIsShownAndStoredBack() {
        AppData app = MakeApp();
        RecordingPrompter prompter;
        // Entries of the dictionaries, a different one for each list where there are two.
        const std::map<std::string_view, std::string> chosen = {
            {"country_from", "Austria"},
            {"country_to", "Niemcy"},
            {"state_from", "Mazowieckie"},
            {"state_to", kgl::ToCp1250(QStringLiteral("Łódzkie"))},
            {"type", "Izoterma"},
            {"body", "Skrzynia"},
            {"adr", "NIE"}};
        FILTER filter;
        // Each bound gets its own value, 11, 12 and so on, so two fields bound to the wrong edits
        // would swap values and fail.
        int32_t bound = 10;
        for (const kgl::FilterField& field : kgl::kFilterFields) {
            switch (field.kind) {
                case kgl::FilterFieldKind::TypedText:
                    // The key makes every text value unique for the same reason.
                    filter.*field.text = std::string("Tekst ") + field.key;
                    break;
                case kgl::FilterFieldKind::ChosenText:
                    // A ChosenText field needs a dictionary entry the combo box can select;
                    // without one the test fails and names the key.
                    if (!chosen.contains(field.key))
                        QFAIL(qPrintable(QStringLiteral("no entry to choose for ") + field.key));
                    filter.*field.text = chosen.at(field.key);
                    break;
                case kgl::FilterFieldKind::Minimum:
                case kgl::FilterFieldKind::Maximum:
                    filter.*field.bound = ++bound;
                    break;
                case kgl::FilterFieldKind::Flag:
                    // Flipped from its default, so a flag the dialog ignores comes back unflipped
                    // and fails.
                    filter.*field.flag = !(filter.*field.flag);
                    break;
            }
        }
        filter.cargo = true;  // one kind must stay ticked
        const FILTER before = filter;

        CFilterDialog dialog(app.dictionaries, app.filters, prompter, filter, false);
        // Cleared after the dialog has read the record, so whatever OK writes can come only from
        // the widgets.
        filter = FILTER{};
        filter.active = before.active;  // the manager's, never the editor's
        PressOk(dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        for (const kgl::FilterField& field : kgl::kFilterFields) {
            // Each table entry sets exactly one member pointer, and the comparison uses whichever
            // is set: text, then bound, then flag.
            const bool same = field.text != nullptr    ? filter.*field.text == before.*field.text
                              : field.bound != nullptr ? filter.*field.bound == before.*field.bound
                                                       : filter.*field.flag == before.*field.flag;
            // The failure message names the field's key.
            QVERIFY2(same, field.key);
        }
    }

    void namesAreChecked_data() {
        // The rows show that names are trimmed and compared without regard to case, and that an
        // edited filter may keep its own name.
        QTest::addColumn<int>("edited");  // index in the list, -1 for a new filter
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");  // empty: accepted
        QTest::newRow("only spaces") << -1 << "   "
                                     << "Proszę podać nazwę filtru.";
        QTest::newRow("another's name") << -1 << "niemcy"
                                        << "Filtr o tej nazwie już istnieje.";
        QTest::newRow("another's, edited") << 0 << "NIEMCY"
                                           << "Filtr o tej nazwie już istnieje.";
        QTest::newRow("its own name") << 0 << "Mazowsze"
                                      << "";
        QTest::newRow("its own, other case") << 0 << " mazowsze "
                                             << "";
    }
    void namesAreChecked() {
        QFETCH(int, edited);
        QFETCH(QString, name);
        QFETCH(QString, message);
        AppData app = MakeApp();
        RecordingPrompter prompter;
        FILTER fresh;
        // An edited filter is the element of app.filters itself, so the dialog knows which entry
        // it may share a name with.
        FILTER& filter = edited < 0 ? fresh : app.filters[edited];
        const FILTER before = filter;
        CFilterDialog dialog(app.dictionaries, app.filters, prompter, filter, false);
        FindWidget<QLineEdit>(dialog, "editName")->setText(name);
        PressOk(dialog);
        if (message.isEmpty()) {
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(prompter.shown.empty());
            // The name is stored trimmed of its surrounding spaces.
            QCOMPARE(filter.name, name.trimmed().toStdString());
        } else {
            QCOMPARE(dialog.result(), int(QDialog::Rejected));  // still open, nothing decided
            QCOMPARE(prompter.shown.size(), std::size_t(1));
            QCOMPARE(QString::fromStdString(prompter.shown[0].text), message);
            // Name messages carry no caption and use the information icon.
            QCOMPARE(prompter.shown[0].caption, std::string());
            QVERIFY(prompter.shown[0].icon == kgl::MessageIcon::Information);
            // A refused name leaves every field of the record as it was.
            QVERIFY(filter == before);
        }
    }

    void kindsMessageThenCancelLeavesTheRecord() {
        AppData app = MakeApp();
        RecordingPrompter prompter;
        FILTER& filter = app.filters[0];
        const FILTER before = filter;
        CFilterDialog dialog(app.dictionaries, app.filters, prompter, filter, false);
        // Shown, so that visibility can tell whether OK closed it.
        dialog.show();
        FindWidget<QLineEdit>(dialog, "editName")->setText(QStringLiteral("Inna nazwa"));
        FindWidget<QLineEdit>(dialog, "editTonsMin")->setText(QStringLiteral("5"));
        // Both kinds are unticked, which OK must refuse.
        QTest::mouseClick(FindWidget<QCheckBox>(dialog, "checkVehicles"), Qt::LeftButton);
        QTest::mouseClick(FindWidget<QCheckBox>(dialog, "checkCargo"), Qt::LeftButton);
        PressOk(dialog);
        QCOMPARE(prompter.shown.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(prompter.shown[0].text),
                 QStringLiteral("Filtr nie został przypisany ani do samochodu, ani do ładunku!"));
        // The message keeps the dialog open instead of accepting it.
        QVERIFY(dialog.isVisible());

        QTest::mouseClick(FindWidget<QPushButton>(dialog, "buttonCancel"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Cancel writes nothing, neither the new name nor the tonnage.
        QVERIFY(filter == before);
    }

    void temporaryFilterHasNoName() {
        AppData app = MakeApp();
        RecordingPrompter prompter;
        app.temp_filter.name = "leftover";  // never shown, never replaced
        CFilterDialog dialog(app.dictionaries, app.filters, prompter, app.temp_filter, true);
        auto* name = FindWidget<QLineEdit>(dialog, "editName");
        // The temporary filter has no name to edit.
        QVERIFY(!name->isEnabled());
        QCOMPARE(name->text(), QString());
        FindWidget<QLineEdit>(dialog, "editCityTo")->setText(QStringLiteral("Berlin"));
        PressOk(dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // An empty name raises no message for the temporary filter.
        QVERIFY(prompter.shown.empty());
        QCOMPARE(app.temp_filter.name, std::string("leftover"));
        QCOMPARE(app.temp_filter.city_to, std::string("Berlin"));
    }
};

// Only the names matter; the tests use the list to check that all six edits are empty.
const char* const FilterDialogTest::kBoundEdits[6] = {"editTonsMin",     "editTonsMax",
                                                      "editLengthMin",   "editLengthMax",
                                                      "editCapacityMin", "editCapacityMax"};

QTEST_MAIN(FilterDialogTest)
#include "FilterDialogTest.moc"
