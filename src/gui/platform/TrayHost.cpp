#include "gui/platform/TrayHost.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

namespace kgl {

namespace {

// Qt's tray icon takes the StatusNotifierItem path exactly when a watcher is registered on the
// session bus; otherwise it embeds the icon in an XEmbed tray.
bool IsStatusNotifierTray(const QDBusConnection& bus) {
    return bus.isConnected() && bus.interface() != nullptr &&
           bus.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher"));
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
