#include "gui/platform/TrayHost.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

namespace kgl {

bool TrayHostReportsDoubleClicks() {
    // Qt's tray icon takes the StatusNotifierItem path exactly when a watcher is registered on
    // the session bus; otherwise it embeds the icon in an XEmbed tray.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return true;
    return !bus.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher"));
}

}  // namespace kgl
