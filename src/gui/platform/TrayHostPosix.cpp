#include "gui/platform/TrayHost.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>

namespace kgl {

namespace {

// Qt's tray icon takes the StatusNotifierItem path exactly when a watcher on the session bus
// says that a host (a panel that shows the items) is registered with it; otherwise it embeds the
// icon in an XEmbed tray.
bool IsStatusNotifierTray(const QDBusConnection& bus) {
    const QString watcherName = QStringLiteral("org.kde.StatusNotifierWatcher");
    if (!bus.isConnected() || bus.interface() == nullptr ||
        !bus.interface()->isServiceRegistered(watcherName))
        return false;
    const QDBusInterface watcher(watcherName, QStringLiteral("/StatusNotifierWatcher"), watcherName,
                                 bus);
    return watcher.isValid() && watcher.property("IsStatusNotifierHostRegistered").toBool();
}

}  // namespace

bool TrayHostReportsDoubleClicks() {
    return !IsStatusNotifierTray(QDBusConnection::sessionBus());
}

bool TrayHostShowsMessages() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!IsStatusNotifierTray(bus))
        return true;
    // The service may also be one the bus starts when it is first called.
    const QString notifications = QStringLiteral("org.freedesktop.Notifications");
    QDBusConnectionInterface& names = *bus.interface();
    return names.isServiceRegistered(notifications) ||
           names.activatableServiceNames().value().contains(notifications);
}

}  // namespace kgl
