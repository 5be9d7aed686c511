/*
 * Drives StartupSequence::InitInstance against a scripted double that serves as both its startup
 * steps and its account services, then checks what the double recorded. ScriptedSteps answers each
 * step from a public field and appends the step's name to taken. Account checks only bump a
 * counter and pop the next scripted result. A RecordingPrompter captures every message the
 * sequence shows. The rows cover automatic login, the step at which a failure ends the start and
 * whether data then counts as loaded, the full order of steps, and where the autostart entry is
 * renewed.
 */
#include <QTest>
#include <algorithm>
#include <deque>

#include "Fakes.h"
#include "core/app/StartupSequence.h"

using namespace kgl;

namespace {

// Records the steps taken and answers from the test's settings.
struct ScriptedSteps : StartupSteps, AccountServices {
    // Each field is the answer its step gives; the defaults let a run go all the way to the main
    // window with the data loaded.
    bool otherInstance = false;
    bool dataDirectory = true;
    bool locked = true;
    DataLoad load = DataLoad::Loaded;
    bool introConnect = true;
    bool settingsOk = true;
    bool windowCreated = true;
    // Handed out front first, one per CheckAccount call; once the queue is empty every further
    // call gets ConnectionError.
    std::deque<AccountCheckResult> checkResults;
    // Step names in call order. CheckAccount and SaveData add nothing here, so order checks see
    // only the startup steps.
    std::vector<std::string> taken;
    // Counts every CheckAccount call, including those answered after the queue ran dry.
    int checks = 0;

    // The comma operator records the step first and then yields the field, so a failing step still
    // shows up in taken.
    bool AnotherInstanceRunning() override { return Take("instance"), otherInstance; }
    bool EnterDataDirectory() override { return Take("directory"), dataDirectory; }
    bool LockDataDirectory() override { return Take("lock"), locked; }
    void LoadDictionaries() override { Take("dictionaries"); }
    void CreateMessagesDirectory() override { Take("msgs"); }
    DataLoad LoadData() override { return Take("load"), load; }
    void LoadFilters() override { Take("filters"); }
    bool ShowIntro() override { return Take("intro"), introConnect; }
    bool ShowSettingsDialog() override { return Take("settings"), settingsOk; }
    bool CreateMainWindow() override { return Take("window"), windowCreated; }
    void ShowMainWindow() override { Take("show"); }
    AccountCheckResult CheckAccount(const std::string&, const std::string&) override {
        ++checks;
        if (checkResults.empty())
            return AccountCheckResult::ConnectionError;
        const AccountCheckResult r = checkResults.front();
        checkResults.pop_front();
        return r;
    }
    // Answers with a value-initialised outcome and records nothing.
    SaveOutcome SaveData() override { return {}; }
    void ApplyAutostart() override { Take("autostart"); }

    void Take(const char* step) { taken.emplace_back(step); }
};

}  // namespace

class StartupSequenceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Columns: the remember flag, 1 for a read settings file (anything else means NoSettingsFile),
    // the stored password, the scripted check results, the expected number of checks, the expected
    // prompt text and caption (empty for no prompt), and whether the settings dialog must open.
    void automaticLogin_data() {
        QTest::addColumn<int>("remember");
        QTest::addColumn<int>("loadResult");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QList<int>>("results");
        QTest::addColumn<int>("checks");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("settingsShown");

        QTest::newRow("logged in") << 1 << 1 << "tajne" << QList<int>{0} << 1 << ""
                                   << "" << false;
        // This row and the next two expect zero checks: nothing remembered, no settings read, or
        // an empty password all skip login and go straight to the settings dialog without a
        // prompt.
        QTest::newRow("not remembered") << 0 << 1 << "tajne" << QList<int>{0} << 0 << ""
                                        << "" << true;
        QTest::newRow("conf.kgl not read") << 1 << 0 << "tajne" << QList<int>{0} << 0 << ""
                                           << "" << true;
        QTest::newRow("empty password") << 1 << 1 << "" << QList<int>{0} << 0 << ""
                                        << "" << true;
        QTest::newRow("wrong password")
            << 1 << 1 << "tajne" << QList<int>{1} << 1 << "Nieprawidłowe hasło"
            << "Error" << true;
        QTest::newRow("blocked") << 1 << 1 << "tajne" << QList<int>{3} << 1 << "Konto zablokowane"
                                 << "Error" << true;
        // Two results that are retried, then a success: three checks, no prompt, and the dialog is
        // skipped.
        QTest::newRow("third try logs in") << 1 << 1 << "tajne" << QList<int>{2, 2, 0} << 3 << ""
                                           << "" << false;
        // Six results are queued but only five checks are expected, so the sequence gives up after
        // the fifth and never takes the last result; one prompt follows and the settings dialog
        // opens.
        QTest::newRow("five connection errors")
            << 1 << 1 << "tajne" << QList<int>{2, 2, 2, 2, 2, 0} << 5 << "Błąd połączenia"
            << "Error" << true;
    }
    void automaticLogin() {
        QFETCH(int, remember);
        QFETCH(int, loadResult);
        QFETCH(QString, password);
        QFETCH(QList<int>, results);
        QFETCH(int, checks);
        QFETCH(QString, message);
        QFETCH(QString, caption);
        QFETCH(bool, settingsShown);

        AppData data;
        data.remember = remember;
        data.login = "demo";
        data.password = password.toStdString();
        ScriptedSteps steps;
        // Only the value 1 maps to Loaded.
        steps.load = loadResult == 1 ? DataLoad::Loaded : DataLoad::NoSettingsFile;
        for (const int number : results)
            steps.checkResults.push_back(test::AccountCheckNumbered(number));
        test::RecordingPrompter prompter;
        StartupSequence sequence(data, steps, steps, prompter);

        // Every row expects success: a failed or skipped login falls back to the settings dialog,
        // which the double accepts.
        QVERIFY(sequence.InitInstance());
        QCOMPARE(steps.checks, checks);
        const bool settings =
            std::find(steps.taken.begin(), steps.taken.end(), "settings") != steps.taken.end();
        QCOMPARE(settings, settingsShown);
        if (message.isEmpty()) {
            QVERIFY(prompter.shown.empty());
        } else {
            // A failed login shows exactly one prompt, not one per attempt.
            QCOMPARE(prompter.shown.size(), size_t(1));
            QCOMPARE(QString::fromStdString(prompter.shown[0].text), message);
            QCOMPARE(QString::fromStdString(prompter.shown[0].caption), caption);
        }
        // However login went, the start ends by showing the main window.
        QCOMPARE(steps.taken.back(), std::string("show"));
    }

    // Each row names the failing step. runs is InitInstance's result, and dataLoaded tells whether
    // the sequence counts the data as loaded. It stays false for failures before the load and is
    // true from the intro on.
    void theExitSequenceIsOwedOnlyFromTheLoadOn_data() {
        QTest::addColumn<QString>("failAt");
        QTest::addColumn<bool>("runs");
        QTest::addColumn<bool>("dataLoaded");
        QTest::newRow("second instance") << "instance" << false << false;
        QTest::newRow("no data directory") << "directory" << false << false;
        QTest::newRow("another writer") << "lock" << false << false;
        QTest::newRow("intro closed") << "intro" << false << true;
        QTest::newRow("settings closed") << "settings" << false << true;
        QTest::newRow("no window") << "window" << false << true;
        QTest::newRow("runs") << "" << true << true;
    }
    void theExitSequenceIsOwedOnlyFromTheLoadOn() {
        QFETCH(QString, failAt);
        QFETCH(bool, runs);
        QFETCH(bool, dataLoaded);
        AppData data;
        ScriptedSteps steps;
        steps.load = DataLoad::NoSettingsFile;  // no automatic login: the settings dialog is shown
        // Only the step named by failAt gives the failing answer. The "runs" row has an empty
        // failAt, so every step succeeds.
        steps.otherInstance = failAt == "instance";
        steps.dataDirectory = failAt != "directory";
        steps.locked = failAt != "lock";
        steps.introConnect = failAt != "intro";
        steps.settingsOk = failAt != "settings";
        steps.windowCreated = failAt != "window";
        test::RecordingPrompter prompter;
        StartupSequence sequence(data, steps, steps, prompter);
        QCOMPARE(sequence.InitInstance(), runs);
        QCOMPARE(sequence.dataLoaded(), dataLoaded);
        // A failing early step ends the start at once, so the recorded list stops with it.
        if (failAt == "instance")
            QCOMPARE(steps.taken, std::vector<std::string>{"instance"});
        // Without a data directory nothing is created or read anywhere.
        if (failAt == "directory")
            QCOMPARE(steps.taken, (std::vector<std::string>{"instance", "directory"}));
        // Another writer holds the folder: nothing of it is read, nor written at the end.
        if (failAt == "lock")
            QCOMPARE(steps.taken, (std::vector<std::string>{"instance", "directory", "lock"}));
    }

    // With default answers and no settings file, login is skipped and the settings dialog is
    // taken. The list also shows that a default AppData records no autostart step.
    void stepsRunInOrder() {
        AppData data;
        ScriptedSteps steps;
        steps.load = DataLoad::NoSettingsFile;
        test::RecordingPrompter prompter;
        StartupSequence sequence(data, steps, steps, prompter);
        QVERIFY(sequence.InitInstance());
        const std::vector<std::string> expected{"instance", "directory", "lock",    "dictionaries",
                                                "msgs",     "load",      "filters", "intro",
                                                "settings", "window",    "show"};
        QCOMPARE(steps.taken, expected);
    }

    // With autostart on, its entry is made again at every start, right after the settings load.
    void autostartIsRenewedAtEveryStartWhileItIsOn() {
        // Each value gets a fresh AppData and double, so the two runs share no recorded steps.
        for (const int startup : {0, 1}) {
            AppData data;
            data.startup = startup;
            ScriptedSteps steps;
            test::RecordingPrompter prompter;
            StartupSequence sequence(data, steps, steps, prompter);
            QVERIFY(sequence.InitInstance());
            const auto at = std::find(steps.taken.begin(), steps.taken.end(), "autostart");
            // QCOMPARE returns from the test on a mismatch. So *(at - 1) is reached only when
            // autostart was found, and then after at least "instance", which keeps at - 1 inside
            // the vector.
            QCOMPARE(at != steps.taken.end(), startup == 1);
            if (startup == 1)
                QCOMPARE(*(at - 1), std::string("load"));
        }
    }
};

QTEST_MAIN(StartupSequenceTest)
#include "StartupSequenceTest.moc"
