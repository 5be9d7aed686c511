#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>

#include "gui/platform/TrayHost.h"

using namespace kgl;

namespace {

// The part of a StatusNotifierItem watcher that says whether a panel shows the items.
class FakeWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
public:
    bool hostRegistered() const { return host; }
    bool host = false;
};

}  // namespace

// What the session bus says of the desktop's tray: without a StatusNotifierItem host Qt embeds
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

        FakeWatcher watcher;
        QVERIFY(bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                                   QDBusConnection::ExportAllProperties));
        QVERIFY(bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
        // A watcher without a panel: Qt still embeds the icon.
        QVERIFY(TrayHostReportsDoubleClicks());
        QVERIFY(TrayHostShowsMessages());

        watcher.host = true;
        QVERIFY(!TrayHostReportsDoubleClicks());
        QVERIFY(!TrayHostShowsMessages());

        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.Notifications")));
        QVERIFY(TrayHostShowsMessages());
    }
};

QTEST_GUILESS_MAIN(TrayHostTest)
#include "TrayHostTest.moc"
