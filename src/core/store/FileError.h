#pragma once

#include <filesystem>
#include <string>

namespace kgl {

// Why a file could not be written, as the user understands it. Both systems' codes map here, so
// the user reads the same Polish words whichever system the program runs on.
enum class FileError {
    None,
    DiskFull,      // no room left on the disk, or the user's quota is used up
    TooLarge,      // the file would pass the largest size the disk or the system allows
    NoPermission,  // the user may not write the file or create one in its folder
    ReadOnly,      // the disk or the file system is read-only
    NoFolder,      // the folder meant to hold the file is missing, or is not a folder
    IsFolder,      // a folder stands where the file should be
    InUse,         // another program holds the file
    DeviceError,   // the disk itself failed to read or write
    Other,
};

// The causes the C library reports through errno (the same codes on both systems).
[[nodiscard]] FileError FileErrorFromErrno(int error);

// The cause of the last failed call of the system's own file functions on this thread: errno on
// POSIX systems, GetLastError on Windows (one file per system).
[[nodiscard]] FileError LastSystemFileError();

// The cause in Polish, to follow a colon: "brak wolnego miejsca na dysku".
[[nodiscard]] const char* FileErrorText(FileError error);

// "<file>: <cause>", the file named as the system names it.
[[nodiscard]] std::string DescribeFileError(const std::filesystem::path& file, FileError error);

}  // namespace kgl
