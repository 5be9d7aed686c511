/*
 * Picks the folder the program writes its data to and gives it a copy of the shipped dictionaries
 * file when it lacks one. FindDataDirectory asks the machine-wide setting first, then the
 * program's own folder, and falls back to the per-user folder. The places it chooses among come
 * from CurrentDataDirectoryPlaces.
 */
#include "desktop/DataDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "core/store/DataFiles.h"

namespace kgl {

namespace {

const QString kDictionariesFileName = QString::fromLatin1(kDictionariesFile);

// Tries to create a file, as QFileInfo::isWritable does not see every read-only mount.
bool CanWriteIn(const QString& directory) {
    // QTemporaryFile fills in the XXXXXX and removes the probe again when it goes out of scope.
    QTemporaryFile probe(QDir(directory).filePath(QStringLiteral(".kargolek-XXXXXX")));
    return probe.open();
}

// The shipped combo.kgl of an installed program; empty when the program is not installed.
QString InstalledDictionaries(const DataDirectoryPlaces& places) {
    if (places.installedDataDirectory.isEmpty())
        return {};
    const QString file = QDir(places.installedDataDirectory).filePath(kDictionariesFileName);
    return QFileInfo::exists(file) ? file : QString();
}

}  // namespace

QString FindDataDirectory(const DataDirectoryPlaces& places) {
    const QString machine = MachineDataDirectory();
    if (!machine.isEmpty()) {
        ProvideDictionaries(places, machine);
        return machine;
    }
    if (places.programDirectory.isEmpty())
        return {};
    // An installed program never writes beside its binary; a portable one does, as long as its
    // folder takes a file.
    if (InstalledDictionaries(places).isEmpty() && CanWriteIn(places.programDirectory))
        return places.programDirectory;

    // mkpath also succeeds for a folder that already exists, so every later start passes here too.
    if (places.userDirectory.isEmpty() || !QDir().mkpath(places.userDirectory))
        return {};
    ProvideDictionaries(places, places.userDirectory);
    return places.userDirectory;
}

void ProvideDictionaries(const DataDirectoryPlaces& places, const QString& dataDirectory) {
    QString shipped = InstalledDictionaries(places);
    // For a portable program the shipped file is in its own folder; when that folder is also
    // dataDirectory, copy and shipped are one path, and the existing copy stops the copying.
    if (shipped.isEmpty() && !places.programDirectory.isEmpty())
        shipped = QDir(places.programDirectory).filePath(kDictionariesFileName);
    const QString copy = QDir(dataDirectory).filePath(kDictionariesFileName);
    // A failed copy is told when the dictionaries are loaded.
    if (!shipped.isEmpty() && !QFileInfo::exists(copy) && QFileInfo::exists(shipped))
        QFile::copy(shipped, copy);
}

DataDirectoryPlaces CurrentDataDirectoryPlaces() {
    const QString program = QCoreApplication::applicationDirPath();
    // The installed data folder is resolved relative to the binary by the KARGOLEK_INSTALLED_DATA
    // macro and cleaned of its ".." parts.
    return {program, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
            QDir::cleanPath(QDir(program).filePath(QStringLiteral(KARGOLEK_INSTALLED_DATA)))};
}

}  // namespace kgl
