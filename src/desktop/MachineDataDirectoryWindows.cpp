#include <QSettings>

#include "desktop/DataDirectory.h"

namespace kgl {

QString MachineDataDirectory() {
    // The value "dir" of HKEY_LOCAL_MACHINE\SOFTWARE\Kargolek, set by an administrator; the
    // program only reads it.
    QSettings machine(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Kargolek"),
                      QSettings::NativeFormat);
    const QVariant dir = machine.value(QStringLiteral("dir"));
    if (dir.typeId() != QMetaType::QString)
        return {};
    return dir.toString();
}

}  // namespace kgl
