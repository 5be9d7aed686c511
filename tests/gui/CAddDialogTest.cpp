/*
 * Tests for the ad dialog. Each test builds the dialog through Fixture::Make over fakes for the
 * service, the prompter and the browser, then types, clicks or presses keys the way a user would.
 * It then checks two results: the single query the fake transport received, read by Fixture::Sent,
 * and the messages the fake prompter showed. Modal windows the dialog opens, such as the calendar
 * or the message editor, are answered by a ModalDriver callback that must be set up before the
 * click that opens them. All dates are checked against the fakes' fixed clock, which kNow spells
 * as a stamp.
 */
#include <QCalendarWidget>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cstring>

#include "CalendarClicks.h"
#include "Fakes.h"
#include "ModalDriver.h"
#include "core/adeditor/AdSubmit.h"
#include "core/app/AppData.h"
#include "core/service/ServiceAddress.h"
#include "gui/adeditor/CAddDialog.h"
#include "gui/adeditor/CCalendar.h"
#include "gui/adeditor/CMyComboBox.h"
#include "gui/platform/UrlOpener.h"

using kgl::AdDialogMode;
using kgl::CAddDialog;
using kgl::CMyComboBox;

namespace {

// Copies text into a fixed char array of an ADV record. At most N-1 characters are kept and the
// last byte is always set to zero, so for a char[4], "abcdef" is stored as "abc". strncpy fills
// the rest with zeros, so an empty text leaves the field all zeros.
template <std::size_t N>
void Put(char (&field)[N], const char* text) {
    std::strncpy(field, text, N - 1);
    field[N - 1] = '\0';
}

// Stands in for the browser. It records each address the dialog asks it to open, in order, so
// tests compare the exact list of opened pages.
class RecordingOpener : public kgl::UrlOpener {
public:
    // Records the address even when it then reports failure, so a failed open is still counted in
    // opened.
    bool Open(const std::string& address) override {
        opened.push_back(address);
        return browserAnswers;
    }
    std::vector<std::string> opened;
    // Setting this to false makes every Open fail, which makes the dialog tell the user through
    // the prompter.
    bool browserAnswers = true;
};

// The opening moment is 2026-12-16 12:00:00 (the fakes' clock).
constexpr const char* kNow = "20261216120000";

// Windows-1250 dictionaries: the first state is not the first in Polish order.
kgl::Dictionaries SampleDictionaries() {
    kgl::Dictionaries d;
    d.entries = {"Niemcy",        "Polska",
                 "Austria",  // countries
                 "\x9cl\xb9skie", "dolno\x9cl\xb9skie",
                 "opolskie",                       // śląskie, dolnośląskie
                 "Plandeka",      "Bus+HDS",       // types
                 "Firanka",       "Ch\xb3odnia"};  // bodies
    // Each number is where one group of entries ends: countries are entries 0 to 2, states 3 to 5,
    // types 6 and 7, and bodies 8 and 9.
    d.end = {3, 6, 8, 10};
    return d;
}

// A cargo ad of another company, as the list hands it over.
kgl::ADV KnownAd() {
    // The value-initialised record starts with all fields zero, so any field not set below stays
    // empty or zero.
    kgl::ADV ad{};
    ad.id = 4711;
    ad.pl = 'L';
    ad.card_id = 88;
    Put(ad.date_from, "20261216120000");
    Put(ad.date_to, "20270115000000");
    Put(ad.country_from, "pol");  // cut short and in other case: still selects "Polska"
    Put(ad.country_to, "Niemcy");
    Put(ad.state_from, "");
    Put(ad.state_to, "opolskie");
    Put(ad.city_from, "\xa3\xf3\x64\x9f");  // Łódź
    Put(ad.city_to, "Berlin");
    // The dialog shows this type as stored, but the query sends it as "Bus%7cHDS": the plus goes
    // out as a pipe, percent-encoded.
    Put(ad.type, "Bus+HDS");
    Put(ad.body, "Ch\xb3odnia");
    Put(ad.adr, "TAK");
    Put(ad.prize, "1 500 z\xb3");
    // "|BR|" is the stored line break. The dialog shows it as a newline and sends it as %0d%0a.
    // The plus that follows goes out as %2b.
    Put(ad.comment, "Palety|BR|A+B");
    ad.length = 13;
    ad.capacity = 90;
    ad.tons = 24;
    Put(ad.login, "firma");
    Put(ad.author_name, "Firma Sp. z o.o.");
    Put(ad.author_street, "ul. D\xb3uga 1");
    Put(ad.author_mobile, "600 100 200");
    Put(ad.author_fax, "22 100 20 30");
    return ad;
}

// The exact query that editing KnownAd without changes must produce. The parameter order is fixed,
// "&" in the password becomes %26, the countries go out as their dictionary text, and id carries
// the ad's own number.
const std::string kKnownAdQuery =
    "add.php?login=jan&password=tajne%26haslo&pl=L&date_from=20261216120000"
    "&date_to=20270115000000&country_from=Polska&country_to=Niemcy&city_from=%a3%f3d%9f"
    "&city_to=Berlin&type=Bus%7cHDS&length=13&capacity=90&tons=24&body=Ch%b3odnia&adr=TAK"
    "&prize=1%20500%20z%b3&comment=Palety%0d%0aA%2bB&state_from=&state_to=opolskie"
    "&id=4711";

struct Fixture {
    // By default the fakes use the standard test service base. A test can pass another base to
    // check where web pages point.
    explicit Fixture(const std::string& serviceBase = kgl::test::kFakeServiceBase)
        : fakes(serviceBase) {
        app.dictionaries = SampleDictionaries();
        app.login = "jan";
        app.password = "tajne&haslo";
        // Makes the fake service session act as signed in with these credentials, which appear as
        // login and password in each sent query.
        fakes.SignedIn(app.login, app.password);
        fakes.transport.replies.push_back("OK\nid=1\n");  // the service takes the first send
    }
    kgl::AppData app;
    kgl::test::FakePlatform fakes;
    kgl::Services services = fakes.services();
    RecordingOpener opener;

    // The ad, when given, is loaded before the mode and kind are set. The dialog is shown last,
    // because isVisible checks in the tests are only true for shown widgets.
    std::unique_ptr<CAddDialog> Make(AdDialogMode mode, char pl, const kgl::ADV* ad = nullptr) {
        auto dialog = std::make_unique<CAddDialog>(app.dictionaries, services);
        if (ad != nullptr)
            dialog->LoadAd(*ad);
        dialog->SetMode(mode);
        dialog->SetKind(pl);
        dialog->SetUrlOpener(opener);
        dialog->show();
        return dialog;
    }
    // The single request sent, or "" when there was none.
    std::string Sent() const {
        // Returns an empty string both when nothing was sent and when more than one request went
        // out, so a test comparing Sent with a query also proves only one request was made.
        return fakes.transport.requests.size() == 1 ? fakes.transport.requests[0] : std::string();
    }
};

std::string Base() {
    // The service base is the prefix of every query the fake transport records.
    return kgl::test::kFakeServiceBase;
}

std::string Host() {
    return kgl::HostUrlOf(kgl::test::kFakeServiceBase);
}

// The entry a list shows. An empty string means the empty entry is chosen.
QString Selected(const CMyComboBox* combo) {
    return combo->currentText();
}

}  // namespace

class CAddDialogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Mode numbers: 0 is viewing someone else's ad, 1 adding and 2 editing, matching the checks
    // below. In view mode the send button keeps the text "Dodaj" but is hidden.
    void modesShowTheirControlsAndTitles_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<char>("pl");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sendText");
        QTest::newRow("add cargo") << 1 << 'L' << "Dodaj ładunek"
                                   << "Dodaj";
        QTest::newRow("add vehicle") << 1 << 'P' << "Dodaj pojazd"
                                     << "Dodaj";
        QTest::newRow("edit cargo") << 2 << 'L' << "Zmień ładunek"
                                    << "Zmień";
        QTest::newRow("edit vehicle") << 2 << 'P' << "Zmień pojazd"
                                      << "Zmień";
        QTest::newRow("view cargo") << 0 << 'L' << "Ładunek"
                                    << "Dodaj";
        QTest::newRow("view vehicle") << 0 << 'P' << "Pojazd"
                                      << "Dodaj";
    }
    void modesShowTheirControlsAndTitles() {
        QFETCH(int, mode);
        QFETCH(char, pl);
        QFETCH(QString, title);
        QFETCH(QString, sendText);
        Fixture f;
        kgl::ADV ad = KnownAd();
        ad.pl = pl;
        // Only add mode starts without a record. View and edit load KnownAd with the row's kind.
        auto dialog = f.Make(static_cast<AdDialogMode>(mode), pl, mode == 1 ? nullptr : &ad);
        if (mode != 1)
            dialog->SetKind(pl);
        const auto& c = dialog->Controls();
        const bool view = mode == 0;

        QCOMPARE(dialog->windowTitle(), title);
        QCOMPARE(c.send->text(), sendText);
        QCOMPARE(c.send->isVisible(), !view);
        QCOMPARE(c.showWeb->isVisible(), view);
        QCOMPARE(c.contact->isVisible(), view);
        QCOMPARE(c.showCard->isVisible(), view);  // the ad has a business card
        QCOMPARE(c.writeMessage->isVisible(), view);
        QVERIFY(c.close->isVisible());
        QVERIFY(!c.addedByLabel->isVisible() && !c.addedBy->isVisible());
        QCOMPARE(c.prize->isVisible(), pl == 'L');
        QCOMPARE(c.prizeLabel->isVisible(), pl == 'L');
        // Date picker buttons only work where the ad may be changed.
        QCOMPARE(c.pickDateFrom->isEnabled(), !view);
        QCOMPARE(c.pickDateTo->isEnabled(), !view);
        for (const CMyComboBox* combo :
             {c.countryFrom, c.countryTo, c.stateFrom, c.stateTo, c.type, c.body, c.adr}) {
            // In view mode the lists are locked rather than disabled, so they stay enabled and
            // keep their normal look.
            QCOMPARE(combo->IsLocked(), view);
            QVERIFY(combo->isEnabled());
        }
        for (const QLineEdit* edit : {c.prize, c.cityFrom, c.cityTo, c.tons, c.length, c.capacity})
            QCOMPARE(edit->isReadOnly(), view);
        QCOMPARE(c.comment->isReadOnly(), view);
        // The date fields are read-only in every mode and are only changed through the calendar.
        QVERIFY(c.dateFrom->isReadOnly() && c.dateTo->isReadOnly());
        // Fields are black on white in every mode, read-only ones included.
        for (const QWidget* field : std::initializer_list<const QWidget*>{
                 c.dateFrom, c.cityFrom, c.comment, c.countryFrom, c.adr}) {
            QCOMPARE(field->palette().color(QPalette::Base), QColor(Qt::white));
            QCOMPARE(field->palette().color(QPalette::Text), QColor(Qt::black));
        }
        // Only checked when the send button is visible. Its top must lie below the comment's
        // bottom edge by less than 30 pixels, and the close button must be at the same height.
        if (!view) {
            // The two buttons sit directly under "Uwagi".
            const int commentBottom =
                c.comment->mapTo(dialog.get(), QPoint(0, c.comment->height())).y();
            const int buttonsTop = c.send->mapTo(dialog.get(), QPoint(0, 0)).y();
            QVERIFY(buttonsTop > commentBottom);
            QVERIFY(buttonsTop - commentBottom < 30);
            QCOMPARE(c.close->mapTo(dialog.get(), QPoint(0, 0)).y(), buttonsTop);
        }
    }

    void viewModeShowsTheAdWithItsContactData() {
        Fixture f;
        const kgl::ADV ad = KnownAd();
        auto dialog = f.Make(AdDialogMode::View, 'L', &ad);
        const auto& c = dialog->Controls();
        // The city stored as Windows-1250 bytes in the record is shown converted to the right
        // letters.
        QCOMPARE(c.cityFrom->text(), QStringLiteral("Łódź"));
        QCOMPARE(c.comment->toPlainText(), QStringLiteral("Palety\nA+B"));
        QCOMPARE(c.tons->text(), QStringLiteral("24"));
        QCOMPARE(c.authorStreet->text(), QStringLiteral("ul. Długa 1"));
        QCOMPARE(c.authorFax->text(), QStringLiteral("22 100 20 30"));
        QCOMPARE(Selected(c.countryFrom), QStringLiteral("Polska"));
        QCOMPARE(Selected(c.body), QStringLiteral("Chłodnia"));
        QCOMPARE(Selected(c.adr), QStringLiteral("TAK"));
        // 14-digit stamps are shown as ISO days, and the time of day is dropped.
        QCOMPARE(c.dateFrom->text(), QStringLiteral("2026-12-16"));
        QCOMPARE(c.dateTo->text(), QStringLiteral("2027-01-15"));

        // The ad's own page comes first, then its business card. Both are built from the ad's
        // numbers and the host.
        QTest::mouseClick(c.showWeb, Qt::LeftButton);
        QTest::mouseClick(c.showCard, Qt::LeftButton);
        const std::string host = Host();
        QCOMPARE(f.opener.opened, (std::vector<std::string>{host + "/ladunki/4711.php",
                                                            host + "/wizytowki/88.php"}));
    }

    void writeMessageAddressesTheAdvertiser() {
        Fixture f;
        const kgl::ADV ad = KnownAd();
        auto dialog = f.Make(AdDialogMode::View, 'L', &ad);
        QString recipient;
        QString topic;
        bool fixed = false;
        // The callback runs on the modal window that the click below opens. Done reports whether
        // it ran.
        kgl::test::ModalDriver driver([&](QWidget* modal) {
            auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("editRecipient"));
            QVERIFY(edit != nullptr);
            recipient = edit->text();
            topic = modal->findChild<QLineEdit*>(QStringLiteral("editTopic"))->text();
            fixed = edit->isReadOnly() || !edit->isEnabled();
            // Rejecting the message editor must leave the ad dialog open and send nothing.
            kgl::test::RejectModal(modal);
        });
        QTest::mouseClick(dialog->Controls().writeMessage, Qt::LeftButton);
        QVERIFY(driver.Done());
        QCOMPARE(recipient, QStringLiteral("firma"));
        // The topic is made from the kind, both cities and the ad number.
        QCOMPARE(topic, QStringLiteral("Ładunek Łódź – Berlin, nr 4711"));
        QVERIFY(fixed);
        QVERIFY(dialog->isVisible());
        QVERIFY(f.fakes.transport.requests.empty());
    }

    void adWithoutBusinessCardHidesItsButton() {
        Fixture f;
        kgl::ADV ad = KnownAd();
        // A card number of 0 means the ad has no business card.
        ad.card_id = 0;
        auto dialog = f.Make(AdDialogMode::View, 'P', &ad);
        QVERIFY(!dialog->Controls().showCard->isVisible());
        QTest::mouseClick(dialog->Controls().showWeb, Qt::LeftButton);
        // A vehicle ad's page is under /pojazdy, a cargo ad's under /ladunki.
        QCOMPARE(f.opener.opened, (std::vector<std::string>{Host() + "/pojazdy/4711.php"}));
    }

    void webPagesComeFromTheNumbersAndTheConfiguredHostAlone() {
        // A base with a scheme, a port and a path. The expected pages below keep the scheme and
        // port and drop the path.
        Fixture f("https://gielda.example:8443/kargolek/");
        kgl::ADV ad = KnownAd();
        ad.id = 31337;
        ad.card_id = 5;
        // Texts an advertiser controls, shaped like addresses.
        Put(ad.login, "@zly.example/");
        Put(ad.author_name, "http://zly.example/x?y=1#z");
        Put(ad.author_street, "../../wizytowki/1.php");
        Put(ad.city_from, "http://zly.example/");
        Put(ad.comment, "javascript:alert(1)");
        auto dialog = f.Make(AdDialogMode::View, 'L', &ad);
        QTest::mouseClick(dialog->Controls().showWeb, Qt::LeftButton);
        QTest::mouseClick(dialog->Controls().showCard, Qt::LeftButton);
        // Only the id and card number reach the address, whatever the ad's texts hold.
        QCOMPARE(f.opener.opened,
                 (std::vector<std::string>{"https://gielda.example:8443/ladunki/31337.php",
                                           "https://gielda.example:8443/wizytowki/5.php"}));
    }

    void aPageTheBrowserDidNotOpenIsTold() {
        Fixture f;
        // Every page open fails from here on.
        f.opener.browserAnswers = false;
        kgl::ADV ad = KnownAd();
        ad.card_id = 5;
        auto dialog = f.Make(AdDialogMode::View, 'P', &ad);
        QTest::mouseClick(dialog->Controls().showWeb, Qt::LeftButton);
        QTest::mouseClick(dialog->Controls().showCard, Qt::LeftButton);
        const auto& shown = f.fakes.prompter.shown;
        // One error message for each failed page, naming the full address, and the dialog stays
        // open.
        QCOMPARE(shown.size(), size_t(2));
        QCOMPARE(shown[0].text,
                 "Nie można otworzyć strony w przeglądarce:\n" + Host() + "/pojazdy/4711.php");
        QCOMPARE(shown[1].text,
                 "Nie można otworzyć strony w przeglądarce:\n" + Host() + "/wizytowki/5.php");
        QVERIFY(dialog->isVisible());
    }

    void enterInViewModeSendsNothing() {
        Fixture f;
        const kgl::ADV ad = KnownAd();
        auto dialog = f.Make(AdDialogMode::View, 'L', &ad);
        // Return in a field and Enter on the dialog itself both leave the view open and send
        // nothing.
        QTest::keyClick(dialog->Controls().cityFrom, Qt::Key_Return);
        QTest::keyClick(dialog.get(), Qt::Key_Enter);
        QVERIFY(dialog->isVisible());
        QVERIFY(f.fakes.transport.requests.empty());
    }

    // Only the country and ADR start chosen; the ad runs from now to the end of today.
    void untouchedAddSendsTheDefaultsUntilTheEndOfToday() {
        // Add mode without a record, on a vehicle ad.
        Fixture f;
        auto dialog = f.Make(AdDialogMode::Add, 'P');
        const auto& c = dialog->Controls();
        // Both days start as today, so the ad lasts from the moment of opening to 23:59:59 of the
        // same day.
        QCOMPARE(c.dateFrom->text(), QStringLiteral("2026-12-16"));
        QCOMPARE(c.dateTo->text(), QStringLiteral("2026-12-16"));
        for (const CMyComboBox* list : {c.stateFrom, c.stateTo, c.type, c.body})
            QCOMPARE(Selected(list), QString());
        c.cityFrom->setText(QStringLiteral("Gdańsk"));
        c.cityTo->setText(QStringLiteral("Berlin"));
        c.comment->setPlainText(QStringLiteral("dwie\nlinie"));
        QTest::keyClick(c.cityFrom, Qt::Key_Return);  // Enter sends
        // Fields left alone go out empty, ADR as "NIE" and both countries as "Polska". A letter
        // outside ASCII goes out as one percent-encoded Windows-1250 byte, and the newline in the
        // comment as %0d%0a.
        QCOMPARE(f.Sent(),
                 Base() + "add.php?login=jan&password=tajne%26haslo&pl=P&date_from=" + kNow +
                     "&date_to=20261216235959"
                     "&country_from=Polska&country_to=Polska&city_from=Gda%f1sk&city_to=Berlin"
                     "&type=&length=&capacity=&tons=&body=&adr=NIE&prize="
                     "&comment=dwie%0d%0alinie&state_from=&state_to=&id=0");
        QVERIFY(!dialog->isVisible());
        // The dialog ends accepted only after the fake service replied "OK".
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(f.fakes.prompter.shown.empty());
    }

    void knownAdInEditModeSendsTheExactQuery() {
        Fixture f;
        const kgl::ADV ad = KnownAd();
        auto dialog = f.Make(AdDialogMode::Edit, 'L', &ad);
        // Sending an unchanged record gives back exactly the query it was built from.
        QTest::mouseClick(dialog->Controls().send, Qt::LeftButton);
        QCOMPARE(f.Sent(), Base() + kKnownAdQuery);
        QVERIFY(!dialog->isVisible());
    }

    void vehicleInEditModeStillSendsItsPrize() {
        Fixture f;
        kgl::ADV ad = KnownAd();
        ad.pl = 'P';
        auto dialog = f.Make(AdDialogMode::Edit, 'P', &ad);
        // The prize field is hidden for vehicles, but its stored value is still sent.
        QVERIFY(!dialog->Controls().prize->isVisible());
        QTest::mouseClick(dialog->Controls().send, Qt::LeftButton);
        QVERIFY(f.Sent().find("&pl=P&") != std::string::npos);
        QVERIFY(f.Sent().find("&prize=1%20500%20z%b3&") != std::string::npos);
    }

    // Whatever the user typed stays for another try until the service has taken the ad.
    void aFailedOrRejectedSendKeepsTheDialogAsTyped_data() {
        // Three failures: no reply at all, and an "ERROR" reply either to a new ad or to a change.
        // Each one names the message that must be shown.
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("told");
        QTest::newRow("unreachable") << false << int(AdDialogMode::Add)
                                     << QString(kgl::test::FakeTransport::kUnreachableBox);
        QTest::newRow("new ad rejected")
            << true << int(AdDialogMode::Add) << QString(kgl::kAdNotAddedText);
        QTest::newRow("change rejected")
            << true << int(AdDialogMode::Edit) << QString(kgl::kAdNotChangedText);
    }
    void aFailedOrRejectedSendKeepsTheDialogAsTyped() {
        QFETCH(bool, reachable);
        QFETCH(int, mode);
        QFETCH(QString, told);
        Fixture f;
        // Removing the queued "OK" reply leaves the fake transport with nothing to answer.
        f.fakes.transport.replies.clear();  // no reply at all: the service is down
        if (reachable)
            f.fakes.transport.replies.push_back("ERROR\n");
        const kgl::ADV ad = KnownAd();
        auto dialog =
            f.Make(AdDialogMode(mode), 'L', mode == int(AdDialogMode::Edit) ? &ad : nullptr);
        const auto& c = dialog->Controls();
        c.cityFrom->setText(QStringLiteral("Opole"));
        c.cityTo->setText(QStringLiteral("Wiedeń"));
        c.comment->setPlainText(QStringLiteral("dwie\nlinie"));
        QTest::mouseClick(c.send, Qt::LeftButton);
        QCOMPARE(f.fakes.transport.requests.size(), std::size_t(1));
        QVERIFY(dialog->isVisible());
        QCOMPARE(c.cityTo->text(), QStringLiteral("Wiedeń"));
        QCOMPARE(c.comment->toPlainText(), QStringLiteral("dwie\nlinie"));
        QCOMPARE(f.fakes.prompter.shown.size(), std::size_t(1));
        // One error message for each failed send, with the text that matches the failure and the
        // mode.
        QCOMPARE(QString::fromStdString(f.fakes.prompter.shown[0].text), told);
        QCOMPARE(f.fakes.prompter.shown[0].icon, kgl::MessageIcon::Error);

        // Sent again once the service takes it: the same ad, and only then the dialog closes.
        f.fakes.transport.replies = {"OK\nid=4711\n"};
        // The second try sends the same query again, with nothing lost or changed since the first.
        QTest::mouseClick(c.send, Qt::LeftButton);
        QCOMPARE(f.fakes.transport.requests.size(), std::size_t(2));
        QCOMPARE(f.fakes.transport.requests[1], f.fakes.transport.requests[0]);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }

    void validityIsCheckedInWholeDays_data() {
        QTest::addColumn<QString>("dateTo");
        QTest::addColumn<QString>("message");
        // From 2026-12-16 12:00 two years is 731 days, because 2028 is a leap year, so 2028-12-17
        // at the same time is 732 days and still allowed. One day more is refused.
        QTest::newRow("732 days") << "20281217120000"
                                  << "";
        QTest::newRow("733 days") << "20281218120000" << kgl::kTooLongValidityText;
        QTest::newRow("Stale") << "20991231000000" << kgl::kTooLongValidityText;
        // An end a whole day before now breaks two rules. Both messages are shown, joined by
        // "\r\n", in this order.
        QTest::newRow("a day early: also past")
            << "20261215120000" << QString(kgl::kEndBeforeStartText) + "\r\n" + kgl::kEndInPastText;
        // An end one second before the start is refused, but it does not yet count as in the past.
        QTest::newRow("a second early") << "20261216115959" << kgl::kEndBeforeStartText;
    }
    void validityIsCheckedInWholeDays() {
        QFETCH(QString, dateTo);
        QFETCH(QString, message);
        Fixture f;
        kgl::ADV ad = KnownAd();
        // Row dates are plain ASCII digits, so Latin-1 gives the same bytes for the record.
        Put(ad.date_to, dateTo.toLatin1().constData());
        auto dialog = f.Make(AdDialogMode::Edit, 'L', &ad);
        dialog->Controls().cityTo->setText(QStringLiteral("Wiedeń"));
        QTest::mouseClick(dialog->Controls().send, Qt::LeftButton);
        if (message.isEmpty()) {
            // An allowed end goes out exactly as stored, since no day was picked.
            QVERIFY(f.Sent().find("&date_to=" + dateTo.toStdString() + "&") != std::string::npos);
            QVERIFY(!dialog->isVisible());
            return;
        }
        // A refused date sends nothing. It shows one message under the caption "Błąd w
        // informacjach" and keeps the typed city.
        QVERIFY(f.fakes.transport.requests.empty());
        QCOMPARE(f.fakes.prompter.shown.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(f.fakes.prompter.shown[0].text), message);
        QCOMPARE(f.fakes.prompter.shown[0].caption, std::string("Błąd w informacjach"));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->Controls().cityTo->text(), QStringLiteral("Wiedeń"));
    }

    void staleStartsOnTheSecondOfJanuary2037() {
        // An end at 2037-01-02 00:00:00 shows as "Stale", while the start one day earlier still
        // shows as a date.
        Fixture f;
        kgl::ADV ad = KnownAd();
        Put(ad.date_from, "20370101000000");
        Put(ad.date_to, "20370102000000");
        auto dialog = f.Make(AdDialogMode::View, 'L', &ad);
        QCOMPARE(dialog->Controls().dateFrom->text(), QStringLiteral("2037-01-01"));
        QCOMPARE(dialog->Controls().dateTo->text(), QStringLiteral("Stale"));
    }

    void enterOnAFocusedButtonPressesItAndSendsNothing() {
        Fixture f;
        auto dialog = f.Make(AdDialogMode::Add, 'L');
        const auto& c = dialog->Controls();
        kgl::test::ModalDriver driver([](QWidget* modal) {
            // The calendar is the modal window that opens. Escape closes it unchanged.
            QVERIFY(qobject_cast<kgl::CCalendar*>(modal) != nullptr);
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        c.pickDateTo->setFocus();
        // Return on the focused picker button presses that button instead of sending the ad.
        QTest::keyClick(c.pickDateTo, Qt::Key_Return);
        QVERIFY(driver.Done());
        QVERIFY(f.fakes.transport.requests.empty());
        QVERIFY(dialog->isVisible());
    }

    void cancelledPickerOnStaleShowsTheStoredDate() {
        Fixture f;
        kgl::ADV ad = KnownAd();
        // An end far enough ahead to show as "Stale".
        Put(ad.date_to, "20991231000000");
        auto dialog = f.Make(AdDialogMode::Edit, 'L', &ad);
        dialog->Controls().cityTo->setText(QStringLiteral("Praga"));
        kgl::test::ModalDriver driver(
            [](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        QTest::mouseClick(dialog->Controls().pickDateTo, Qt::LeftButton);
        QVERIFY(driver.Done());
        // After the picker is cancelled, the field shows the stored end as a day and no longer as
        // "Stale".
        QCOMPARE(dialog->Controls().dateTo->text(), QStringLiteral("2099-12-31"));
        QCOMPARE(dialog->Controls().cityTo->text(), QStringLiteral("Praga"));  // typed text kept
    }

    // Days picked in the calendar go out as the whole days they show: the start's first second
    // (today: the moment of picking), the end's last.
    void pickedDaysGoOutAsTheyAreShown_data() {
        QTest::addColumn<QDate>("startDay");
        QTest::addColumn<QDate>("endDay");
        QTest::addColumn<QString>("sent");
        // A start picked on a later day goes out at 00:00:00, and the end day at 23:59:59.
        QTest::newRow("from a later day") << QDate(2026, 12, 18) << QDate(2026, 12, 23)
                                          << "&date_from=20261218000000&date_to=20261223235959&";
        QTest::newRow("from today") << QDate(2026, 12, 16) << QDate(2026, 12, 23)
                                    << "&date_from=20261216120000&date_to=20261223235959&";
        QTest::newRow("one day") << QDate(2026, 12, 18) << QDate(2026, 12, 18)
                                 << "&date_from=20261218000000&date_to=20261218235959&";
    }
    void pickedDaysGoOutAsTheyAreShown() {
        QFETCH(QDate, startDay);
        QFETCH(QDate, endDay);
        QFETCH(QString, sent);
        Fixture f;
        auto dialog = f.Make(AdDialogMode::Add, 'L');
        const auto& c = dialog->Controls();
        // Both cities are filled so that only the dates decide whether the ad is sent.
        c.cityFrom->setText(QStringLiteral("Poznań"));
        c.cityTo->setText(QStringLiteral("Berlin"));
        // The start is picked before the end. Each pick opens its own calendar, and its driver
        // must have run before the next click.
        const std::pair<QPushButton*, QDate> picks[] = {{c.pickDateFrom, startDay},
                                                        {c.pickDateTo, endDay}};
        for (const auto& pick : picks) {
            const QDate day = pick.second;
            // The day is captured by value, because the callback runs while the loop variable may
            // already hold another pick.
            kgl::test::ModalDriver driver([day](QWidget* modal) {
                auto* picker = qobject_cast<kgl::CCalendar*>(modal);
                QVERIFY(picker != nullptr);
                kgl::test::ClickDay(*picker->Calendar(), day);
            });
            QTest::mouseClick(pick.first, Qt::LeftButton);
            QVERIFY(driver.Done());
        }
        // The fields show the picked days as ISO dates.
        QCOMPARE(c.dateFrom->text(), startDay.toString(Qt::ISODate));
        QCOMPARE(c.dateTo->text(), endDay.toString(Qt::ISODate));
        QTest::mouseClick(c.send, Qt::LeftButton);
        QVERIFY2(f.Sent().find(sent.toStdString()) != std::string::npos, f.Sent().c_str());
        QVERIFY(f.fakes.prompter.shown.empty());
    }

    // A start after the end is refused, not sent as an ad that ends before it begins.
    void startPickedAfterTheEndIsRefused() {
        Fixture f;
        auto dialog = f.Make(AdDialogMode::Add, 'L');
        dialog->Controls().cityFrom->setText(QStringLiteral("Opole"));
        dialog->Controls().cityTo->setText(QStringLiteral("Praga"));
        kgl::test::ModalDriver driver([](QWidget* modal) {
            auto* picker = qobject_cast<kgl::CCalendar*>(modal);
            QVERIFY(picker != nullptr);
            // A new ad ends today, 2026-12-16, so picking the 17th as the start puts it after the
            // end.
            kgl::test::ClickDay(*picker->Calendar(), QDate(2026, 12, 17));
        });
        QTest::mouseClick(dialog->Controls().pickDateFrom, Qt::LeftButton);
        QVERIFY(driver.Done());
        QTest::mouseClick(dialog->Controls().send, Qt::LeftButton);
        QVERIFY(f.fakes.transport.requests.empty());
        QCOMPARE(f.fakes.prompter.shown.size(), std::size_t(1));
        QCOMPARE(f.fakes.prompter.shown[0].text, std::string(kgl::kEndBeforeStartText));
        // Focus moves to the end picker so the user can correct it there.
        QCOMPARE(dialog->focusWidget(), dialog->Controls().pickDateTo);
    }

    // "13,6" is refused naming the field; the record's 0 of a measure left empty shows empty.
    void measuresAreWholeNumbersAndEmptyStaysEmpty() {
        Fixture f;
        kgl::ADV ad = KnownAd();
        // A measure of 0 in the record means it was left empty.
        ad.capacity = 0;
        auto dialog = f.Make(AdDialogMode::Edit, 'L', &ad);
        const auto& c = dialog->Controls();
        // A measure of 0 shows as an empty field and goes out empty.
        QCOMPARE(c.capacity->text(), QString());
        QCOMPARE(c.length->text(), QStringLiteral("13"));
        c.length->setText(QStringLiteral("13,6"));
        QTest::mouseClick(c.send, Qt::LeftButton);
        QVERIFY(f.fakes.transport.requests.empty());
        QCOMPARE(f.fakes.prompter.shown.size(), std::size_t(1));
        QCOMPARE(f.fakes.prompter.shown[0].text, std::string(kgl::kLengthNotWholeText));
        QCOMPARE(c.length->text(), QStringLiteral("13,6"));
        QCOMPARE(dialog->focusWidget(), c.length);

        // Spaces around a whole number are trimmed, so " 14 " goes out as 14.
        c.length->setText(QStringLiteral(" 14 "));
        QTest::mouseClick(c.send, Qt::LeftButton);
        QVERIFY(f.Sent().find("&length=14&capacity=&tons=24&") != std::string::npos);
    }

    // A list shows only what is there: an empty or unknown stored text is the empty entry.
    void listsShowNothingTheAdDoesNotHold_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("view") << int(AdDialogMode::View);
        QTest::newRow("edit") << int(AdDialogMode::Edit);
    }
    void listsShowNothingTheAdDoesNotHold() {
        QFETCH(int, mode);
        Fixture f;
        kgl::ADV ad = KnownAd();
        // A country missing from the dictionaries cannot be shown, so the list shows its empty
        // entry.
        Put(ad.country_to, "Francja");  // not in the dictionary
        Put(ad.state_to, "");
        Put(ad.type, "");
        auto dialog = f.Make(AdDialogMode(mode), 'L', &ad);
        const auto& c = dialog->Controls();
        QCOMPARE(Selected(c.stateFrom), QString());
        QCOMPARE(Selected(c.stateTo), QString());
        QCOMPARE(Selected(c.countryTo), QString());
        QCOMPARE(Selected(c.type), QString());
        QCOMPARE(Selected(c.countryFrom), QStringLiteral("Polska"));
        QCOMPARE(Selected(c.body), QStringLiteral("Chłodnia"));
        if (mode == int(AdDialogMode::View))
            return;
        // Choosing a country is needed in edit mode, because an empty destination country would be
        // refused before sending.
        c.countryTo->setCurrentIndex(c.countryTo->findText(QStringLiteral("Niemcy")));
        QTest::mouseClick(c.send, Qt::LeftButton);
        QVERIFY(f.Sent().find("&type=&") != std::string::npos);
        QVERIFY(f.Sent().find("&state_from=&state_to=&") != std::string::npos);
    }

    // A free vehicle is offered in any direction; a cargo still goes somewhere.
    void aVehicleMayLeaveItsDestinationCityOpen() {
        // Each kind gets a fresh fixture, so the requests and messages of one pass do not leak
        // into the next.
        for (const char pl : {'P', 'L'}) {
            Fixture f;
            auto dialog = f.Make(AdDialogMode::Add, pl);
            dialog->Controls().cityFrom->setText(QStringLiteral("Poznań"));
            QTest::mouseClick(dialog->Controls().send, Qt::LeftButton);
            if (pl == 'P') {
                // A vehicle goes out with an empty city_to and no message.
                QVERIFY(f.Sent().find("&country_to=Polska&city_from=Pozna%f1&city_to=&") !=
                        std::string::npos);
                QVERIFY(f.fakes.prompter.shown.empty());
            } else {
                // A cargo without a destination city sends nothing and shows a single message.
                QVERIFY(f.fakes.transport.requests.empty());
                QCOMPARE(f.fakes.prompter.shown.size(), std::size_t(1));
                QCOMPARE(f.fakes.prompter.shown[0].text, std::string(kgl::kNoCityToText));
            }
        }
    }

    // "Pojazd" with only the tons typed: the route is named, nothing goes out, the tons stay.
    void anAdWithoutItsRouteIsRefusedNamingEachField() {
        Fixture f;
        // Dropping the first three entries and moving each group end back by three turns the ends
        // into {0, 3, 5, 7}: the countries group becomes empty while states, types and bodies keep
        // their entries.
        f.app.dictionaries.entries.erase(f.app.dictionaries.entries.begin(),
                                         f.app.dictionaries.entries.begin() + 3);
        for (int& end : f.app.dictionaries.end)
            end -= 3;  // no countries: nothing can be selected
        auto dialog = f.Make(AdDialogMode::Add, 'P');
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        const auto& c = dialog->Controls();
        c.tons->setText(QStringLiteral("7"));
        QTest::keyClick(c.tons, Qt::Key_Return);
        QVERIFY(f.fakes.transport.requests.empty());
        QCOMPARE(f.fakes.prompter.shown.size(), std::size_t(1));
        // Every missing route field is named in field order, joined by "\r\n", in one message.
        QCOMPARE(f.fakes.prompter.shown[0].text, std::string(kgl::kNoCountryFromText) + "\r\n" +
                                                     kgl::kNoCountryToText + "\r\n" +
                                                     kgl::kNoCityFromText);
        QCOMPARE(f.fakes.prompter.shown[0].caption, std::string("Błąd w informacjach"));
        QVERIFY(dialog->isVisible());
        QCOMPARE(c.tons->text(), QStringLiteral("7"));
        // Focus goes to the first field named in the message.
        QCOMPARE(dialog->focusWidget(), c.countryFrom);
    }

    // Someone else's ad: no key changes what it shows, and no picker opens.
    void viewModeRefusesTheKeyboardEverywhere() {
        Fixture f;
        const kgl::ADV ad = KnownAd();
        auto dialog = f.Make(AdDialogMode::View, 'L', &ad);
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        const auto& c = dialog->Controls();
        const std::initializer_list<CMyComboBox*> lists = {
            c.countryFrom, c.countryTo, c.stateFrom, c.stateTo, c.type, c.body, c.adr};
        const std::initializer_list<QLineEdit*> edits = {
            c.dateFrom, c.dateTo, c.prize, c.cityFrom, c.cityTo, c.tons, c.length, c.capacity};
        // Snapshot of every shown value: list texts, then edit texts, then the comment. Any change
        // a key causes shows up as a difference from before.
        const auto shown = [&] {
            QStringList texts;
            for (const CMyComboBox* list : lists)
                texts << list->currentText();
            for (const QLineEdit* edit : edits)
                texts << edit->text();
            return texts << c.comment->toPlainText();
        };
        const QStringList before = shown();
        // Puts text on the clipboard so the Ctrl+V below would have something to paste.
        QGuiApplication::clipboard()->setText(QStringLiteral("wklejone"));
        // Rejects any modal window that opens, with a 300 ms limit. At the end, Done must still be
        // false, proving no picker or other window opened.
        kgl::test::ModalDriver noPicker([](QWidget* modal) { kgl::test::RejectModal(modal); }, 300);

        // Alt+K then Down once turned "Polska" into the next country.
        QTest::keyClick(dialog.get(), Qt::Key_K, Qt::AltModifier);
        // Alt+K moves the focus to the origin country list.
        QCOMPARE(dialog->focusWidget(), c.countryFrom);
        QTest::keyClick(c.countryFrom, Qt::Key_Down);
        QCOMPARE(shown(), before);

        std::vector<QWidget*> fields(lists.begin(), lists.end());
        fields.insert(fields.end(), edits.begin(), edits.end());
        fields.insert(fields.end(), {c.comment, c.pickDateFrom, c.pickDateTo});
        for (QWidget* field : fields) {
            field->setFocus();
            // Keys that in other modes move through a list, open it, or delete text.
            for (int key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home,
                            Qt::Key_Space, Qt::Key_F4, Qt::Key_Backspace, Qt::Key_Delete})
                QTest::keyClick(field, Qt::Key(key));
            // Alt+Down opens a list's drop-down, and Ctrl+V and Ctrl+X paste and cut. Then text is
            // typed over the field.
            QTest::keyClick(field, Qt::Key_Down, Qt::AltModifier);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
            QTest::keyClicks(field, QStringLiteral("Rosja"));
            QCOMPARE(shown(), before);
        }
        // No list's drop-down may have opened.
        for (const CMyComboBox* list : lists)
            QVERIFY(!list->view()->isVisible());
        // Waits longer than the 300 ms the driver allows, so a modal window opened late would
        // still be seen.
        QTest::qWait(400);
        QVERIFY(!noPicker.Done());
        QVERIFY(f.fakes.transport.requests.empty());
    }

    // Escape on a changed form asks before anything typed is dropped; an untouched one closes.
    void escapeAsksBeforeDroppingChanges() {
        Fixture f;
        // A dialog with nothing typed closes on Escape without asking.
        auto untouched = f.Make(AdDialogMode::Add, 'L');
        QTest::keyClick(untouched.get(), Qt::Key_Escape);
        QVERIFY(!untouched->isVisible());
        QVERIFY(f.fakes.prompter.shown.empty());

        auto dialog = f.Make(AdDialogMode::Add, 'L');
        dialog->Controls().cityFrom->setText(QStringLiteral("Opole"));
        // The prompter's answer list is empty at this point, and the dialog stays open as typed,
        // so an empty list acts as No here.
        QTest::keyClick(dialog.get(), Qt::Key_Escape);  // No: stays as typed
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->Controls().cityFrom->text(), QStringLiteral("Opole"));
        QCOMPARE(f.fakes.prompter.shown.size(), std::size_t(1));
        QCOMPARE(f.fakes.prompter.shown[0].text, std::string("Porzucić wprowadzone zmiany?"));
        // Now the question is answered yes, so Escape closes the dialog without sending.
        f.fakes.prompter.answers = {true};
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QVERIFY(f.fakes.transport.requests.empty());
    }

    void overLongAdIsRefusedAndKeptAsTyped() {
        Fixture f;
        auto dialog = f.Make(AdDialogMode::Add, 'L');
        // Each "ą" goes out as three bytes: 2,700 of them pass the 8,000-byte address limit.
        const QString comment = QString(2700, QChar(0x0105));
        dialog->Controls().comment->setPlainText(comment);
        dialog->Controls().cityFrom->setText(QStringLiteral("Opole"));
        dialog->Controls().cityTo->setText(QStringLiteral("Praga"));
        QTest::mouseClick(dialog->Controls().send, Qt::LeftButton);
        // The size is checked before sending, so no request goes out and the typed comment stays
        // whole.
        QVERIFY(f.fakes.transport.requests.empty());
        QCOMPARE(f.fakes.prompter.shown.size(), std::size_t(1));
        QCOMPARE(f.fakes.prompter.shown[0].text, std::string(kgl::kAdTooLargeText));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->Controls().comment->toPlainText(), comment);
    }
};

// Creates the application that the widgets need and runs every private slot above as a test.
QTEST_MAIN(CAddDialogTest)
#include "CAddDialogTest.moc"
