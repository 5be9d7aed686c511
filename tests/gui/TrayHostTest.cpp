#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>

#include "gui/platform/TrayHost.h"

using namespace kgl;

// What the session bus says of the desktop's tray: without a StatusNotifierItem watcher Qt embeds
// its icon and draws its own message balloons; with one, only a notification service shows them.
class TrayHostTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aStatusNotifierTrayShowsMessagesOnlyWithANotificationService() {
        if (qEnvironmentVariableIsEmpty("KARGOLEK_TEST_BUS"))
            QSKIP("needs a session bus of its own (tests/gui/dbus/with-session-bus.sh)");
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(TrayHostReportsDoubleClicks());
        QVERIFY(TrayHostShowsMessages());

        QVERIFY(bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
        QVERIFY(!TrayHostReportsDoubleClicks());
        QVERIFY(!TrayHostShowsMessages());

        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.Notifications")));
        QVERIFY(TrayHostShowsMessages());
    }
};

QTEST_GUILESS_MAIN(TrayHostTest)
#include "TrayHostTest.moc"
