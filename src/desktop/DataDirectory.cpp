#include "desktop/DataDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace kgl {

namespace {

const QString kDictionariesFile = QStringLiteral("combo.kgl");

// Tries to create a file, as QFileInfo::isWritable does not see every read-only mount.
bool CanWriteIn(const QString& directory) {
    QTemporaryFile probe(QDir(directory).filePath(QStringLiteral(".kargolek-XXXXXX")));
    return probe.open();
}

}  // namespace

QString MachineDataDirectory() {
    QSettings machine(QSettings::SystemScope, QStringLiteral("Kargolek"));
    machine.setFallbacksEnabled(false);
    const QVariant dir = machine.value(QStringLiteral("dir"));
    if (dir.typeId() != QMetaType::QString)
        return {};
    return dir.toString();
}

QString FindDataDirectory(const DataDirectoryPlaces& places) {
    const QString machine = MachineDataDirectory();
    if (!machine.isEmpty())
        return machine;
    if (places.programDirectory.isEmpty())
        return {};
    const QString installedDictionaries =
        places.installedDataDirectory.isEmpty()
            ? QString()
            : QDir(places.installedDataDirectory).filePath(kDictionariesFile);
    const bool installed =
        !installedDictionaries.isEmpty() && QFileInfo::exists(installedDictionaries);
    if (!installed && CanWriteIn(places.programDirectory))
        return places.programDirectory;

    if (places.userDirectory.isEmpty() || !QDir().mkpath(places.userDirectory))
        return {};
    const QString shipped = installed ? installedDictionaries
                                      : QDir(places.programDirectory).filePath(kDictionariesFile);
    const QString copy = QDir(places.userDirectory).filePath(kDictionariesFile);
    // A failed copy is told when the dictionaries are loaded.
    if (!QFileInfo::exists(copy) && QFileInfo::exists(shipped))
        QFile::copy(shipped, copy);
    return places.userDirectory;
}

DataDirectoryPlaces CurrentDataDirectoryPlaces() {
    const QString program = QCoreApplication::applicationDirPath();
    return {program, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
            QDir::cleanPath(QDir(program).filePath(QStringLiteral(KARGOLEK_INSTALLED_DATA)))};
}

}  // namespace kgl
