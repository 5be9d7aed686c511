/*
 * Qt Test checks for CCompanyDlg, which downloads a company profile, shows it for editing and
 * sends it back to the service. Each test builds a Fixture whose FakePlatform has queued download
 * bodies and service replies, and which records the URLs requested and the prompter messages
 * shown. The dialog's exec() opens a modal window that a test::ModalDriver callback inspects,
 * edits and closes. After exec() returns, the test checks the recorded requests, the messages and
 * the files left in the temporary data directory.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>
#include <string_view>

#include "Fakes.h"
#include "ModalDriver.h"
#include "TempDir.h"
#include "core/app/AppData.h"
#include "core/company/CompanyFields.h"
#include "core/company/CompanyService.h"
#include "core/service/RequestSize.h"
#include "gui/company/CCompanyDlg.h"

using namespace kgl;

namespace {

// Expected download and request URLs are built by appending to this base, so the trailing slash
// matters.
const char* const kBase = "http://service.test/kargolek/";

// Per-test environment: a temporary data directory, the credentials jan/pw registered with the
// fakes, and the dictionary lists that fill the combos.
struct Fixture {
    test::TempDir dir;
    AppData data;
    test::FakePlatform fakes{kBase};
    Services services = fakes.services();

    Fixture() {
        data.login = "jan";
        data.password = "pw";
        // Registers the same login and password that the save request is expected to carry.
        fakes.SignedIn(data.login, data.password);
        data.data_dir = dir.path();
        // countries, then states ("\xa3\xf3" "dzkie" is "Łódzkie")
        data.dictionaries.entries = {"Polska",
                                     "Niemcy",
                                     "Czechy",
                                     "---",
                                     "Mazowieckie",
                                     "\xa3\xf3"
                                     "dzkie",
                                     "Lubelskie"};
        // With end[0] = 3, the country combo holds only entries 0 to 2, which the first test
        // expects as Czechy, Niemcy, Polska; the separator at index 3 stays out.
        data.dictionaries.end = {3, 7, 7, 7};
    }
};

// findChild returns null for an unknown name, and the dereference then crashes the test, so these
// names must match the dialog's object names.
QString Text(QDialog* dialog, const char* name) {
    return dialog->findChild<QLineEdit*>(name)->text();
}

QString Selected(QDialog* dialog, const char* name) {
    return dialog->findChild<QComboBox*>(name)->currentText();
}

}  // namespace

class CompanyDlgTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTheDownloadedProfileAndSavesItBack() {
        Fixture f;
        // Keys come in a different order from the form and include an extra card key. Neither
        // country nor state is an exact dictionary entry, yet the combos are expected to land on
        // full entries.
        f.fakes.transport.downloads.push_back(
            "card=5\nnip=5260001\nwww=www.ab.pl\nstreet=D\xb3uga 1\nemail=biuro@ab.pl\n"
            "city=\xa3\xf3"
            "d\x9f\nfax=42 1\nzipcode=90-001\nmobile=600 100\nstate=\xa3\xf3"
            "d\n"
            "country=pol\nphone=42 2\ncontact=Jan Kos\nshortname=AB\nfullname=AB & Syn\n");
        // Reply to the save request; without it the save would fail.
        f.fakes.transport.replies.push_back("OK\n");
        CCompanyDlg dialog(f.data.dictionaries, f.data.data_dir, f.services, "jan");
        QStringList shown;
        QStringList countries;
        bool messageHidden = false, cardHidden = false, startsShown = true;
        test::ModalDriver driver([&](QWidget* modal) {
            auto* d = qobject_cast<QDialog*>(modal);
            for (const char* name : {"editFullname", "editShortname", "editContact", "editPhone",
                                     "editMobile", "editFax", "editEmail", "editWww", "editZipcode",
                                     "editCity", "editStreet", "editNip"}) {
                shown << Text(d, name);
                // Every line edit must show the start of its text, with the cursor at position 0.
                startsShown &= d->findChild<QLineEdit*>(name)->cursorPosition() == 0;
            }
            shown << Selected(d, "comboCountry") << Selected(d, "comboState");
            auto* country = d->findChild<QComboBox*>("comboCountry");
            for (int i = 0; i < country->count(); ++i)
                countries << country->itemText(i);
            messageHidden = d->findChild<QPushButton*>("buttonMessage")->isHidden();
            cardHidden = d->findChild<QPushButton*>("buttonCard")->isHidden();
            // Return in a line edit triggers the dialog's default button; the recorded request and
            // the Accepted result show that this is the save.
            QTest::keyClick(d->findChild<QLineEdit*>("editNip"), Qt::Key_Return);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(driver.Done());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Dane firmy"));
        // Values come back decoded to Unicode and listed in form order, not download order.
        QCOMPARE(shown, (QStringList{"AB & Syn", "AB", "Jan Kos", "42 2", "600 100", "42 1",
                                     "biuro@ab.pl", "www.ab.pl", "90-001", "Łódź", "Długa 1",
                                     "5260001", "Polska", "Łódzkie"}));
        QCOMPARE(countries, (QStringList{"Czechy", "Niemcy", "Polska"}));
        QVERIFY(messageHidden && cardHidden);
        QVERIFY(startsShown);
        QCOMPARE(f.fakes.transport.downloadUrls,
                 std::vector<std::string>{std::string(kBase) + "company.php?login=jan"});
        // Neither the download nor the save leaves a cached profile file in the data directory.
        QVERIFY(!std::filesystem::exists(f.dir / "company.kgl"));
        // The request lists the fields in its own fixed order and sends the combo texts rather
        // than the downloaded values. Spaces, & and @ are percent-encoded, and each high byte goes
        // out as its own single-byte escape rather than as UTF-8.
        QCOMPARE(f.fakes.transport.requests,
                 std::vector<std::string>{
                     std::string(kBase) +
                     "edit.company.php?login=jan&password=pw&fullname=AB%20%26%20Syn&shortname=AB"
                     "&contact=Jan%20Kos&phone=42%202&country=Polska&state=%a3%f3dzkie"
                     "&mobile=600%20100&zipcode=90-001&fax=42%201&city=%a3%f3d%9f"
                     "&email=biuro%40ab.pl&street=D%b3uga%201&www=www.ab.pl&nip=5260001"});
        // A successful save shows no message box.
        QVERIFY(f.fakes.prompter.shown.empty());
    }

    // Driven by the profile's table: a field the dialog does not bind comes back empty and fails
    // here, named by its key.
    void everyFieldOfTheTableIsShownAndReadBack() {
        Fixture f;
        // The fields chosen from a dictionary take one of its entries; the others their key.
        const std::map<std::string_view, std::string> listed = {{"country", "Niemcy"},
                                                                {"state", "Mazowieckie"}};
        // Expected value per key: the dictionary entry for country and state, otherwise "Pole "
        // plus the key, e.g. "Pole city". Each value is unique, so two fields bound to each
        // other's widgets also fail.
        const auto value = [&](std::string_view key) {
            const auto entry = listed.find(key);
            return entry != listed.end() ? entry->second : "Pole " + std::string(key);
        };
        std::string reply;
        for (const CompanyField& field : kCompanyFields)
            reply += std::string(field.key) + "=" + value(field.key) + "\n";
        f.fakes.transport.downloads.push_back(reply);
        CCompanyDlg dialog(f.data.dictionaries, f.data.data_dir, f.services, "jan");
        // Rejected at once, so nothing is sent and Profile() afterwards reflects only what the
        // dialog read from the download.
        test::ModalDriver driver([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QVERIFY(driver.Done());

        const CompanyProfile profile = dialog.Profile();
        for (const CompanyField& field : kCompanyFields)
            QVERIFY2(profile.*field.member == value(field.key), field.key);
    }

    void anUnknownCountryLeavesNoSelectionAndSendsAnEmptyOne() {
        Fixture f;
        // An unknown country, an empty state and a repeated phone key, with only a name key for
        // the firm's name.
        f.fakes.transport.downloads.push_back(
            "name=Firma\ncountry=Francja\nstate=\nphone=1\nphone=2\n");
        f.fakes.transport.replies.push_back("OK\n");
        CCompanyDlg dialog(f.data.dictionaries, f.data.data_dir, f.services, "jan");
        QString fullname, shortname, phone;
        int countryIndex = 0;
        test::ModalDriver driver([&](QWidget* modal) {
            auto* d = qobject_cast<QDialog*>(modal);
            fullname = Text(d, "editFullname");
            shortname = Text(d, "editShortname");
            phone = Text(d, "editPhone");
            countryIndex = d->findChild<QComboBox*>("comboCountry")->currentIndex();
            d->findChild<QPushButton*>("buttonSave")->click();
        });
        dialog.exec();
        QVERIFY(driver.Done());
        QCOMPARE(fullname, QStringLiteral("Firma"));
        // The single name key fills both the full and the short name.
        QCOMPARE(shortname, QStringLiteral("Firma"));
        // With phone given twice, the later value wins.
        QCOMPARE(phone, QStringLiteral("2"));
        // -1: the unknown country selects nothing instead of falling back to some entry.
        QCOMPARE(countryIndex, -1);
        QCOMPARE(f.fakes.transport.requests.size(), size_t(1));
        // The unselected country and the empty state are still sent, as empty parameters.
        QVERIFY(f.fakes.transport.requests[0].find("&phone=2&country=&state=&") !=
                std::string::npos);
    }

    // The changes stay in the dialog until the service has taken them.
    void aFailedOrRejectedSaveKeepsTheChanges() {
        // Runs once with no reply queued, so the fake connection fails, and once with an ERROR
        // reply from the service.
        for (bool reachable : {false, true}) {
            Fixture f;
            f.fakes.transport.downloads.push_back("fullname=Firma\n");
            if (reachable)
                f.fakes.transport.replies.push_back("ERROR\n");
            CCompanyDlg dialog(f.data.dictionaries, f.data.data_dir, f.services, "jan");
            bool stillOpen = false;
            QString kept;
            test::ModalDriver driver([&](QWidget* modal) {
                auto* d = qobject_cast<QDialog*>(modal);
                d->findChild<QLineEdit*>("editCity")->setText(QStringLiteral("Łódź"));
                d->findChild<QPushButton*>("buttonSave")->click();
                // Read right after the failed save: the dialog must still be open and still hold
                // the typed city.
                stillOpen = d->isVisible();
                kept = Text(d, "editCity");
                // Queues success, so the second click saves and closes the dialog with Accepted.
                f.fakes.transport.replies.push_back("OK\n");
                d->findChild<QPushButton*>("buttonSave")->click();
            });
            QCOMPARE(dialog.exec(), int(QDialog::Accepted));
            QVERIFY(driver.Done());
            QVERIFY(stillOpen);
            QCOMPARE(kept, QStringLiteral("Łódź"));
            QCOMPARE(f.fakes.transport.requests.size(), size_t(2));
            // The retry sends exactly the same request, which shows that the edit survived the
            // failure.
            QCOMPARE(f.fakes.transport.requests[1], f.fakes.transport.requests[0]);
            // Unreachable: the connection box has said so already.
            QCOMPARE(f.fakes.prompter.shown.size(), size_t(1));
            // For an ERROR reply the message is kCompanyNotSavedText; otherwise it is the fake
            // transport's own box.
            QCOMPARE(f.fakes.prompter.shown[0].text,
                     std::string(reachable ? kCompanyNotSavedText
                                           : test::FakeTransport::kUnreachableBox));
        }
    }

    // The dialog closes unshown: no modal window ever opens.
    void noProfileOrNoDownloadClosesUnshown_data() {
        // Row columns; the test reads downloaded and reply with QFETCH and compares message and
        // caption with QTEST.
        QTest::addColumn<bool>("downloaded");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("caption");
        // An error key ends the profile even when it comes before valid fields.
        QTest::newRow("error first")
            << true << QByteArray("error=1\nfullname=X\n") << QString(kNoCompanyText) << "Błąd";
        // The key err, a prefix of error, is treated as the error as well.
        QTest::newRow("a piece of the key error")
            << true << QByteArray("fullname=X\nerr=\n") << QString(kNoCompanyText) << "Błąd";
        // A failed download shows its reason wrapped by CompanyDownloadFailedText, with an empty
        // caption.
        QTest::newRow("unreachable")
            << false << QByteArray()
            << QString::fromStdString(CompanyDownloadFailedText(
                   "Połączenie zostało przerwane przed końcem odpowiedzi serwera (18)"))
            << "";
    }
    void noProfileOrNoDownloadClosesUnshown() {
        QFETCH(bool, downloaded);
        QFETCH(QByteArray, reply);
        Fixture f;
        if (downloaded)
            f.fakes.transport.downloads.push_back(reply.toStdString());
        else
            f.fakes.transport.downloads.push_back(std::nullopt);
        CCompanyDlg dialog(f.data.dictionaries, f.data.data_dir, f.services, "jan");
        // Should never fire. If a modal did open, it is rejected so that exec() cannot hang, and
        // Done() would then report it.
        test::ModalDriver never([](QWidget* modal) { test::RejectModal(modal); }, 300);
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QVERIFY(!never.Done());
        QCOMPARE(f.fakes.prompter.shown.size(), size_t(1));
        QTEST(QString::fromStdString(f.fakes.prompter.shown[0].text), "message");
        QTEST(QString::fromStdString(f.fakes.prompter.shown[0].caption), "caption");
        // With no profile, nothing is ever sent to the service.
        QVERIFY(f.fakes.transport.requests.empty());
    }

    void zamknijSendsNothingAndTooLongIsRefusedKeepingTheDialog() {
        Fixture f;
        f.fakes.transport.downloads.push_back("fullname=Firma\n");
        CCompanyDlg dialog(f.data.dictionaries, f.data.data_dir, f.services, "jan");
        bool stillOpen = false;
        QString kept;
        test::ModalDriver driver([&](QWidget* modal) {
            auto* d = qobject_cast<QDialog*>(modal);
            // A street of kMaxRequestUrl characters alone, plus the base and the other fields,
            // pushes the request past kMaxRequestUrl.
            d->findChild<QLineEdit*>("editStreet")->setText(QString(int(kMaxRequestUrl), 'x'));
            d->findChild<QPushButton*>("buttonSave")->click();
            stillOpen = d->isVisible();
            kept = Text(d, "editStreet");
            // The close button ends the dialog with Rejected and sends nothing.
            d->findChild<QPushButton*>("buttonClose")->click();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QVERIFY(driver.Done());
        QVERIFY(stillOpen);
        // The over-long text is kept whole, not truncated.
        QCOMPARE(kept.size(), int(kMaxRequestUrl));
        // Refused before sending: the transport recorded no request.
        QVERIFY(f.fakes.transport.requests.empty());
        QCOMPARE(f.fakes.prompter.shown.size(), size_t(1));
        QCOMPARE(f.fakes.prompter.shown[0].text, std::string(kCompanyTooLongText));
    }
};

QTEST_MAIN(CompanyDlgTest)
#include "CompanyDlgTest.moc"
