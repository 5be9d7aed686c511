#pragma once

#include <QString>

namespace kgl {

// Where the program keeps its files.
struct DataDirectoryPlaces {
    // The folder of the program file.
    QString programDirectory;
    // The per-user application data folder, used when the program's folder is not writable.
    QString userDirectory;
    // Where an installed program's shipped files are (share/kargolek beside its bin folder).
    QString installedDataDirectory;
};

// The value "dir" of the machine-wide settings "Kargolek" (the registry on Windows,
// Kargolek.conf in the XDG configuration folders elsewhere); empty when absent or not a text.
QString MachineDataDirectory();

// The data directory: the machine-wide "dir", else the program's folder, else the user's folder,
// created on first use. The machine-wide and the user's folder get a copy of the shipped combo.kgl
// when they have none. An installed program (one whose shipped combo.kgl is in the installed data
// folder) always takes the user's folder, even when run by someone who could write into its bin
// folder. Empty when none can be used.
QString FindDataDirectory(const DataDirectoryPlaces& places);

// Gives `dataDirectory` a copy of the shipped combo.kgl when it has none.
void ProvideDictionaries(const DataDirectoryPlaces& places, const QString& dataDirectory);

// The places of the running program.
DataDirectoryPlaces CurrentDataDirectoryPlaces();

}  // namespace kgl
