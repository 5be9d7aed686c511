/*
 * Reads the machine-wide data directory from the system-scope Qt settings named "Kargolek".
 */
#include <QSettings>

#include "desktop/DataDirectory.h"

namespace kgl {

QString MachineDataDirectory() {
    // /etc/xdg/Kargolek.conf, [General] dir=...
    QSettings machine(QSettings::SystemScope, QStringLiteral("Kargolek"));
    // Only the system file counts; no fallback location is searched.
    machine.setFallbacksEnabled(false);
    const QVariant dir = machine.value(QStringLiteral("dir"));
    if (dir.typeId() != QMetaType::QString)
        return {};
    return dir.toString();
}

}  // namespace kgl
