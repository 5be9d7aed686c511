#include <QCoreApplication>
#include <QTest>

#include "desktop/KeychainSecretStore.h"

using namespace kgl;

namespace {

// Entries of the test's own service, so that none of the program's is ever touched.
QString TestService() {
    return QStringLiteral("KargolekTest-%1").arg(QCoreApplication::applicationPid());
}

// Set by keyring/with-keyring.sh, which runs a secret service for the test.
bool SecretServiceRuns() {
    return qEnvironmentVariableIsSet("KARGOLEK_TEST_KEYRING");
}

}  // namespace

class KeychainSecretStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withoutSecretServiceNothingIsRemembered() {
        if (SecretServiceRuns())
            QSKIP("a secret service runs");
        KeychainSecretStore store(TestService());
        QVERIFY(!store.Store("jan", "tajne"));
        QVERIFY(!store.Load("jan"));
        store.RemoveAll();
    }

    void passwordsComeBackAsStoredAndRemoveAllForgetsEveryLogin() {
        if (!SecretServiceRuns())
            QSKIP("needs a secret service (keyring/with-keyring.sh)");
        const std::string polish = "sp\xF3\xB3ka";              // "spółka" in Windows-1250
        const std::string password = "has\xB3o \x9c=&%\t\x01";  // every byte comes back
        KeychainSecretStore store(TestService());
        QVERIFY(store.Store("jan", "pierwsze"));
        QVERIFY(store.Store(polish, password));
        QVERIFY(store.Store("jan", "drugie"));
        QCOMPARE(store.Load("jan").value_or("-"), std::string("drugie"));
        QCOMPARE(store.Load(polish).value_or("-"), password);
        QVERIFY(!store.Load("ola"));

        // A later run of the program forgets every login this one stored.
        KeychainSecretStore(TestService()).RemoveAll();
        QVERIFY(!store.Load("jan"));
        QVERIFY(!store.Load(polish));

        // A login stored after a removal is removed by the next one too.
        store.RemoveAll();
        QVERIFY(store.Store("ola", "x"));
        store.RemoveAll();
        QVERIFY(!store.Load("ola"));
    }

    // The user answers the keyring's prompt only after the wait gave up. The job ends on its own,
    // later calls fail at once meanwhile, and everything works again once it has ended.
    void aJobEndingAfterTheWaitDoesNoHarm() {
        if (!SecretServiceRuns())
            QSKIP("needs a secret service (keyring/with-keyring.sh)");
        KeychainSecretStore patient(TestService());
        QVERIFY(patient.Store("jan", "tajne"));

        KeychainSecretStore hasty(TestService(), 0);
        QVERIFY(!hasty.Load("jan"));    // asked, but not waited for
        QVERIFY(!patient.Load("jan"));  // would only queue behind it

        QTRY_VERIFY(patient.Load("jan"));
        QVERIFY(patient.Store("jan", "nowe"));
        QCOMPARE(patient.Load("jan").value_or("-"), std::string("nowe"));
        patient.RemoveAll();
        QVERIFY(!patient.Load("jan"));
    }
};

QTEST_MAIN(KeychainSecretStoreTest)
#include "KeychainSecretStoreTest.moc"
