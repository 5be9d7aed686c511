#pragma once

#include <QString>

namespace kgl {

// Where the program keeps its files.
struct DataDirectoryPlaces {
    // The folder of the program file.
    QString programDirectory;
    // The per-user application data folder, used when the program's folder is not writable.
    QString userDirectory;
};

// The value "dir" of the machine-wide settings "Kargolek" (the registry on Windows,
// Kargolek.conf in the XDG configuration folders elsewhere); empty when absent or not a text.
QString MachineDataDirectory();

// The data directory: the machine-wide "dir", else the program's folder, else (not writable) the
// user's folder, created and given a copy of combo.kgl from the program's folder on first use.
// Empty when none can be used.
QString FindDataDirectory(const DataDirectoryPlaces& places);

// The places of the running program.
DataDirectoryPlaces CurrentDataDirectoryPlaces();

}  // namespace kgl
