/*
 * Tests the account settings dialog through its widgets, which it finds by object name, with the
 * account services and the message prompter replaced by recording fakes. RecordingAccount serves
 * queued check results and save outcomes, and counts checks, saves and autostart applications.
 * DialogFixture ties it to one AppData and opens the dialog either as the login dialog or, with
 * settingsMode, as the settings dialog. Each test fills the fields, presses a button or key, then
 * checks what reached CheckAccount, what was stored in AppData, which box the prompter recorded
 * and whether the dialog closed accepted. One test runs the real save against a temporary folder
 * and a refusing secret store.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <deque>

#include "Fakes.h"
#include "TempDir.h"
#include "core/app/ExitSequence.h"
#include "core/app/Settings.h"
#include "gui/settings/CSettingsDialog.h"

using namespace kgl;

namespace {

// Answers account checks from a queue (a connection error when empty), counts the saves and
// reports what each save could not do (everything saved when the queue is empty).
struct RecordingAccount : AccountServices {
    // Holds a reference to the fixture's AppData, which must outlive this object.
    explicit RecordingAccount(AppData& data) : data(data) {}
    AppData& data;
    std::deque<AccountCheckResult> results;
    std::deque<SaveOutcome> outcomes;
    // Each login and password exactly as the dialog passed them, in call order.
    std::vector<std::pair<std::string, std::string>> checks;
    int saves = 0;
    int autostarts = 0;

    AccountCheckResult CheckAccount(const std::string& login,
                                    const std::string& password) override {
        checks.emplace_back(login, password);
        // An empty queue answers ConnectionError, so a test that queues nothing still sees a
        // failing check.
        if (results.empty())
            return AccountCheckResult::ConnectionError;
        const AccountCheckResult r = results.front();
        results.pop_front();
        return r;
    }
    SaveOutcome SaveData() override {
        ++saves;
        // A default SaveOutcome lists no unsaved file and no refused password, so every save past
        // the queue succeeds.
        if (outcomes.empty())
            return {};
        SaveOutcome outcome = outcomes.front();
        outcomes.pop_front();
        // As the real save does: a password the secret store refused is no longer remembered.
        if (outcome.password == PasswordKeeping::NotRemembered)
            data.remember = 0;
        return outcome;
    }
    void ApplyAutostart() override { ++autostarts; }
};

// The real saves, over a secret store that is not there.
struct NoSecretStoreAccount : AccountServices {
    // The fake store refuses secrets, so the real save cannot keep the password there.
    explicit NoSecretStoreAccount(AppData& data) : data(data) { secrets.refuse = true; }
    AppData& data;
    test::FakeSecretStore secrets;
    test::FixedClock clock{2026, 12, 16};

    AccountCheckResult CheckAccount(const std::string&, const std::string&) override {
        return AccountCheckResult::LoggedIn;
    }
    // Real save code runs over the refusing store and a fixed date, writing into data.data_dir.
    SaveOutcome SaveData() override { return kgl::SaveData(data, secrets, clock); }
    void ApplyAutostart() override {}
};

struct DialogFixture {
    AppData data;
    // Declared after data, so the reference it takes is to an already constructed object.
    RecordingAccount account{data};
    test::RecordingPrompter prompter;
    std::unique_ptr<CSettingsDialog> dialog;

    void Open(bool settingsMode) {
        // Assigning a new dialog deletes the previous one, so a test can reopen with changed data
        // or in the other mode.
        dialog = std::make_unique<CSettingsDialog>(kgl::AccountSettingsOf(data), account, prompter,
                                                   settingsMode);
    }
    void Fill(const QString& login, const QString& password, bool remember, bool startup) {
        dialog->findChild<QLineEdit*>("editLogin")->setText(login);
        dialog->findChild<QLineEdit*>("editPassword")->setText(password);
        dialog->findChild<QCheckBox*>("checkRemember")->setChecked(remember);
        dialog->findChild<QCheckBox*>("checkStartup")->setChecked(startup);
    }
    void PressOk() { dialog->findChild<QPushButton*>("buttonOk")->click(); }
};

}  // namespace

class SettingsDialogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensWithTheApplicationsValues() {
        DialogFixture f;
        f.data.login = "sp\xF3\xB3ka";  // "spółka" in Windows-1250
        f.data.password = "tajne";
        f.data.remember = 0;
        f.data.startup = 1;
        f.data.filter_alerts = 1;
        f.Open(false);
        QCOMPARE(f.dialog->windowTitle(), QStringLiteral("Ustawienia"));
        // The stored single-byte login comes back as proper Unicode text in the field.
        QCOMPARE(f.dialog->findChild<QLineEdit*>("editLogin")->text(), QStringLiteral("spółka"));
        QCOMPARE(f.dialog->findChild<QLineEdit*>("editPassword")->echoMode(), QLineEdit::Password);
        QVERIFY(!f.dialog->findChild<QCheckBox*>("checkRemember")->isChecked());
        QVERIFY(f.dialog->findChild<QCheckBox*>("checkStartup")->isChecked());
        QCOMPARE(f.dialog->findChild<QCheckBox*>("checkFilterAlerts")->text(),
                 QStringLiteral("Powiadamiaj o ogłoszeniach pasujących do filtrów"));
        QVERIFY(f.dialog->findChild<QCheckBox*>("checkFilterAlerts")->isChecked());
        QCOMPARE(f.dialog->findChild<QPushButton*>("buttonOk")->text(), QStringLiteral("OK"));
        QVERIFY(!(f.dialog->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(f.dialog->windowFlags() &
                Qt::CustomizeWindowHint);  // else X11 window managers add all buttons
        QVERIFY(f.dialog->windowFlags() & Qt::WindowCloseButtonHint);
        // In settings mode the OK button reads Zapisz instead.
        f.Open(true);
        QCOMPARE(f.dialog->findChild<QPushButton*>("buttonOk")->text(), QStringLiteral("Zapisz"));
    }

    // The login is usually remembered while the password is not: typing starts where it is missing.
    void startsTypingInTheFirstEmptyField() {
        DialogFixture f;
        f.Open(false);
        f.dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(f.dialog.get()));
        QCOMPARE(f.dialog->focusWidget(), f.dialog->findChild<QLineEdit*>("editLogin"));
        // Reopening makes the new dialog read the login set here, which moves the focus to the
        // password.
        f.data.login = "demo";
        f.Open(false);
        f.dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(f.dialog.get()));
        QCOMPARE(f.dialog->focusWidget(), f.dialog->findChild<QLineEdit*>("editPassword"));
    }

    void okPaths_data() {
        QTest::addColumn<bool>("settingsMode");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("remember");
        QTest::addColumn<QList<int>>("results");
        QTest::addColumn<int>("checks");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("closed");

        // Rows that show no message use 0 for the icon and empty text for message and caption.
        const int info = int(MessageIcon::Information);
        QTest::newRow("0 logs in") << false << "demo"
                                   << "demo" << true << QList<int>{0} << 1 << ""
                                   << "" << 0 << true;
        QTest::newRow("1 wrong password")
            << false << "demo"
            << "zle" << true << QList<int>{1} << 1 << "Nieprawidłowe hasło"
            << "Błąd" << info << false;
        QTest::newRow("3 blocked") << false << "blokada"
                                   << "blokada" << true << QList<int>{3} << 1 << "Konto zablokowane"
                                   << "Błąd" << int(MessageIcon::Exclamation) << false;
        // Connection errors are retried: five checks are made, the sixth queued result is never
        // reached, and the error box follows.
        QTest::newRow("2 five times") << false << "demo"
                                      << "demo" << true << QList<int>{2, 2, 2, 2, 2, 0} << 5
                                      << "Błąd połączenia\nSkontaktuj się z administratorem"
                                      << "Błąd" << int(MessageIcon::Error) << false;
        // Alternating results also stop after five checks; with result 4 among them the box
        // carries the incomplete-answer message.
        QTest::newRow("4 five times") << false << "demo"
                                      << "demo" << true << QList<int>{4, 2, 4, 2, 4, 0} << 5
                                      << "Odpowiedź serwera na logowanie dotarła niepełna. "
                                         "Spróbuj zalogować się ponownie."
                                      << "Błąd" << int(MessageIcon::Error) << false;
        // Two connection errors, then success: three checks, and the dialog closes with no
        // message.
        QTest::newRow("2 then logged in") << false << "demo"
                                          << "demo" << true << QList<int>{2, 2, 0} << 3 << ""
                                          << "" << 0 << true;
        // A login of spaces counts as empty after trimming, so no check is made and the box has no
        // caption.
        QTest::newRow("empty login")
            << false << "   "
            << "demo" << true << QList<int>{0} << 0 << "Proszę wprowadzić login."
            << "" << info << false;
        QTest::newRow("empty password")
            << false << "demo"
            << " " << true << QList<int>{0} << 0 << "Proszę wprowadzić hasło."
            << "" << info << false;
        // Settings mode with remember unticked saves without checking the account, and the empty
        // fields do not replace the stored login and password.
        QTest::newRow("settings mode, not remembered: saved unasked")
            << true << ""
            << "" << false << QList<int>{} << 0 << ""
            << "" << 0 << true;
        QTest::newRow("settings mode, remembered: checked")
            << true << "demo"
            << "demo" << true << QList<int>{0} << 1 << ""
            << "" << 0 << true;
    }
    void okPaths() {
        QFETCH(bool, settingsMode);
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(bool, remember);
        QFETCH(QList<int>, results);
        QFETCH(int, checks);
        QFETCH(QString, message);
        QFETCH(QString, caption);
        QFETCH(int, icon);
        QFETCH(bool, closed);

        DialogFixture f;
        // Preset values show whether a closing path overwrote the account.
        f.data.login = "poprzedni";
        f.data.password = "stare";
        // Each number becomes one queued check result through a test helper.
        for (const int number : results)
            f.account.results.push_back(test::AccountCheckNumbered(number));
        f.Open(settingsMode);
        f.dialog->show();
        // Startup is always ticked, and filter alerts just below, so after a close both read 1 in
        // data, while without a close filter_alerts stays 0.
        f.Fill(login, password, remember, true);
        f.dialog->findChild<QCheckBox*>("checkFilterAlerts")->setChecked(true);
        f.PressOk();

        QCOMPARE(int(f.account.checks.size()), checks);
        // Closed means both accepted and hidden.
        QCOMPARE(f.dialog->result() == QDialog::Accepted && !f.dialog->isVisible(), closed);
        if (message.isEmpty()) {
            QVERIFY(f.prompter.shown.empty());
        } else {
            QCOMPARE(f.prompter.shown.size(), size_t(1));
            QCOMPARE(QString::fromStdString(f.prompter.shown[0].text), message);
            QCOMPARE(QString::fromStdString(f.prompter.shown[0].caption), caption);
            QCOMPARE(int(f.prompter.shown[0].icon), icon);
        }
        // Saved and applied exactly when the dialog closed with OK.
        QCOMPARE(f.account.saves, closed ? 1 : 0);
        QCOMPARE(f.account.autostarts, closed ? 1 : 0);
        if (closed)
            QCOMPARE(f.data.startup, 1);
        QCOMPARE(f.data.filter_alerts, closed ? 1 : 0);
        // Only the settings-mode row without a check meets this condition.
        if (closed && checks == 0) {
            // Settings only: the account of the run stays.
            QCOMPARE(f.data.remember, 0);
            QCOMPARE(f.data.login, std::string("poprzedni"));
            QCOMPARE(f.data.password, std::string("stare"));
        }
    }

    void loginAndPasswordAreTrimmedSentAndStored() {
        DialogFixture f;
        f.account.results = {AccountCheckResult::LoggedIn};
        f.Open(false);
        // Leading and trailing spaces and tabs are dropped, and the check and AppData both receive
        // the same single-byte form as the first test's login.
        f.Fill("  spółka \t", " hasło ", false, false);
        f.PressOk();
        QCOMPARE(f.account.checks.size(), size_t(1));
        QCOMPARE(f.account.checks[0].first, std::string("sp\xF3\xB3ka"));
        QCOMPARE(f.account.checks[0].second, std::string("has\xB3o"));
        QCOMPARE(f.data.login, std::string("sp\xF3\xB3ka"));
        QCOMPARE(f.data.password, std::string("has\xB3o"));
        // Unticked boxes store 0 for both remember and startup.
        QCOMPARE(f.data.remember, 0);
        QCOMPARE(f.data.startup, 0);
    }

    // A save that could not write a file keeps the dialog open to be confirmed again; a password
    // the secret store refused only unticks "Pamiętaj hasło". Either is told in one box.
    void aSaveThatFailedIsToldAndOnlyUnsavedFilesKeepTheDialogOpen_data() {
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<bool>("notRemembered");
        QTest::newRow("password not remembered") << false << true;
        QTest::newRow("conf.kgl not written") << true << false;
        QTest::newRow("both") << true << true;
    }
    void aSaveThatFailedIsToldAndOnlyUnsavedFilesKeepTheDialogOpen() {
        QFETCH(bool, unsaved);
        QFETCH(bool, notRemembered);
        DialogFixture f;
        SaveOutcome outcome;
        if (unsaved)
            outcome.unsaved.push_back({"/dane/conf.kgl", FileError::DiskFull});
        if (notRemembered)
            outcome.password = PasswordKeeping::NotRemembered;
        f.account.outcomes = {outcome};
        // Two results, because an unsaved file needs a second OK, which checks again.
        f.account.results = {AccountCheckResult::LoggedIn, AccountCheckResult::LoggedIn};
        f.Open(false);
        f.dialog->show();
        f.Fill("demo", "tajne", true, true);
        f.PressOk();

        // One save, whether or not it failed.
        QCOMPARE(f.account.saves, 1);
        QCOMPARE(f.prompter.shown.size(), size_t(1));
        const QString told = QString::fromStdString(f.prompter.shown[0].text);
        QCOMPARE(told.contains("/dane/conf.kgl: brak wolnego miejsca na dysku"), unsaved);
        QCOMPARE(told.contains("Nie udało się zapamiętać hasła"), notRemembered);
        // RecordingAccount cleared data.remember for a refused password, and the dialog unticks
        // its box to match.
        QCOMPARE(f.dialog->findChild<QCheckBox*>("checkRemember")->isChecked(), !notRemembered);
        QCOMPARE(f.dialog->isVisible(), unsaved);
        QCOMPARE(f.dialog->result() == QDialog::Accepted, !unsaved);
        if (!unsaved)
            return;

        // Kept as typed; the next save that writes everything closes it.
        QCOMPARE(f.dialog->findChild<QLineEdit*>("editLogin")->text(), QStringLiteral("demo"));
        QCOMPARE(f.dialog->findChild<QLineEdit*>("editPassword")->text(), QStringLiteral("tajne"));
        // The outcome queue is now empty, so this save writes everything and the dialog closes
        // accepted.
        f.PressOk();
        QCOMPARE(f.account.saves, 2);
        QVERIFY(!f.dialog->isVisible());
        QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
    }

    // Without a secret store the user hears where the password is once in the run, not at every
    // save; the box shows whether the next start knows the password.
    void theSecretStoreWordComesOncePerRun_data() {
        QTest::addColumn<bool>("olderSettingsFile");
        QTest::addColumn<bool>("remembered");
        QTest::newRow("typed in this run") << false << false;
        QTest::newRow("kept by an older version") << true << true;
    }
    void theSecretStoreWordComesOncePerRun() {
        QFETCH(bool, olderSettingsFile);
        QFETCH(bool, remembered);
        test::TempDir dir;
        AppData data;
        // Real saves write conf.kgl into this temporary folder.
        data.data_dir = dir.path();
        NoSecretStoreAccount account(data);
        test::RecordingPrompter prompter;
        if (olderSettingsFile) {
            // A settings file that carries the password itself, loaded before any dialog opens.
            test::WriteBytes(dir / "conf.kgl", "id=1\nremember=1\nlogin=demo\npass=tajne\n");
            QCOMPARE(LoadData(data, account.secrets, prompter), DataLoad::Loaded);
        }
        // One login dialog, then two settings dialogs, all sharing data, account and prompter, so
        // the prompter's count covers every save and the exit.
        for (const bool settingsMode : {false, true, true}) {
            CSettingsDialog dialog(kgl::AccountSettingsOf(data), account, prompter, settingsMode);
            dialog.findChild<QLineEdit*>("editLogin")->setText("demo");
            dialog.findChild<QLineEdit*>("editPassword")->setText("tajne");
            auto* remember = dialog.findChild<QCheckBox*>("checkRemember");
            // What the user can tick: once the store refused, the box says why it cannot be.
            if (remember->isEnabled())
                remember->setChecked(true);
            dialog.findChild<QPushButton*>("buttonOk")->click();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(remember->isChecked(), remembered);
            // A fresh settings dialog shows what the saved data now holds: ticked and enabled only
            // when the password is remembered, otherwise unticked with a tooltip.
            CSettingsDialog reopened(kgl::AccountSettingsOf(data), account, prompter, true);
            const auto* box = reopened.findChild<QCheckBox*>("checkRemember");
            QCOMPARE(box->isChecked(), remembered);
            QCOMPARE(box->isEnabled(), remembered);
            QCOMPARE(box->toolTip().contains("niedostępny"), !remembered);
        }
        // The exit sequence saves once more with the same store and clock, and its outcome is told
        // through the same prompter.
        TellSaveOutcome(RunExitSequence(data, account.secrets, account.clock), SaveReason::Settings,
                        prompter);

        // Told once, as information under the program's name, never as "Błąd".
        QCOMPARE(prompter.shown.size(), size_t(1));
        QVERIFY(QString::fromStdString(prompter.shown[0].text).contains("magazyn"));
        QCOMPARE(prompter.shown[0].icon, MessageIcon::Information);
        QCOMPARE(prompter.shown[0].caption, std::string());
        // The login is kept whatever happened to the password.
        QVERIFY(test::ReadBytes(dir / "conf.kgl").find("login=demo\n") != std::string::npos);
    }

    void zamknijChangesNothing() {
        DialogFixture f;
        f.data.login = "demo";
        f.Open(false);
        f.Fill("inny", "x", false, true);
        // Zamknij rejects without checking or saving, so nothing typed reaches data.
        f.dialog->findChild<QPushButton*>("buttonClose")->click();
        QCOMPARE(f.dialog->result(), int(QDialog::Rejected));
        QCOMPARE(f.data.login, std::string("demo"));
        // This test never sets remember, so 1 is the value AppData starts with.
        QCOMPARE(f.data.remember, 1);
        QVERIFY(f.account.checks.empty());
        QCOMPARE(f.account.saves, 0);
    }

    void enterPressesTheFocusedButtonAndInAFieldTheDefaultOne() {
        DialogFixture closing;
        closing.Open(false);
        closing.Fill("demo", "demo", true, false);
        closing.dialog->show();
        auto* zamknij = closing.dialog->findChild<QPushButton*>("buttonClose");
        // Return on a focused button presses that button, here Zamknij.
        zamknij->setFocus();
        QTest::keyClick(zamknij, Qt::Key_Return);
        QCOMPARE(closing.dialog->result(), int(QDialog::Rejected));
        QVERIFY(closing.account.checks.empty());

        DialogFixture typing;
        typing.Open(false);
        typing.Fill("demo", "demo", true, false);
        typing.account.results = {AccountCheckResult::LoggedIn};
        typing.dialog->show();
        auto* password = typing.dialog->findChild<QLineEdit*>("editPassword");
        password->setFocus();
        // Return in a line edit presses the default button, OK, which checks once and accepts.
        QTest::keyClick(password, Qt::Key_Return);
        QCOMPARE(typing.account.checks.size(), size_t(1));
        QCOMPARE(typing.dialog->result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(SettingsDialogTest)
#include "SettingsDialogTest.moc"
