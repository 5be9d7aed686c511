#include <QCoreApplication>
#include <QTest>

#include "desktop/CredentialSecretStore.h"

using namespace kgl;

namespace {

// Entries of the test's own prefix, so that none of the program's is ever touched.
std::wstring TestPrefix(const char* name) {
    return QStringLiteral("KargolekTest-%1-%2:")
        .arg(QCoreApplication::applicationPid())
        .arg(QLatin1String(name))
        .toStdWString();
}

}  // namespace

class CredentialSecretStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void passwordsComeBackAsStoredAndRemoveAllForgetsEveryLogin() {
        const std::string polish = "sp\xF3\xB3ka";                 // "spółka" in Windows-1250
        constexpr char kPassword[] = "has\xB3o \x9c=&%\t\x01\0x";  // every byte comes back
        const std::string password(kPassword, sizeof(kPassword) - 1);
        CredentialSecretStore store(TestPrefix("main"));
        CredentialSecretStore other(TestPrefix("other"));
        QVERIFY(other.Store("jan", "cudze"));
        QVERIFY(store.Store("jan", "pierwsze"));
        QVERIFY(store.Store(polish, password));
        QVERIFY(store.Store("jan", "drugie"));
        QCOMPARE(store.Load("jan").value_or("-"), std::string("drugie"));
        QCOMPARE(store.Load(polish).value_or("-"), password);
        QVERIFY(!store.Load("ola"));
        // "spółka" and "sp?ka" are different logins, not one entry.
        QVERIFY(!store.Load("sp?ka"));

        // A later run of the program forgets every login this one stored, and no one else's.
        CredentialSecretStore(TestPrefix("main")).RemoveAll();
        QVERIFY(!store.Load("jan"));
        QVERIFY(!store.Load(polish));
        QCOMPARE(other.Load("jan").value_or("-"), std::string("cudze"));
        other.RemoveAll();
        QVERIFY(!other.Load("jan"));
        store.RemoveAll();  // nothing left: no error
    }

    void whatTheCredentialManagerCannotHoldIsRefused() {
        CredentialSecretStore store(TestPrefix("limits"));
        QVERIFY(!store.Store("jan", std::string(5 * 512 + 1, 'x')));
        QVERIFY(!store.Load("jan"));
        QVERIFY(!store.Store(std::string("ja\0n", 4), "x"));
        QVERIFY(store.Store("jan", std::string(5 * 512, 'x')));
        store.RemoveAll();
    }
};

QTEST_GUILESS_MAIN(CredentialSecretStoreTest)
#include "CredentialSecretStoreTest.moc"
