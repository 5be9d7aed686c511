/*
 * Maps the thread's last Windows error code to the same causes the errno mapping gives, so both
 * systems show one set of messages. Codes not listed become Other.
 */
#include <windows.h>

#include "core/store/FileError.h"

namespace kgl {

FileError LastSystemFileError() {
    switch (GetLastError()) {
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return FileError::DiskFull;
        case ERROR_FILE_TOO_LARGE:
            return FileError::TooLarge;
        case ERROR_ACCESS_DENIED:
        case ERROR_PRIVILEGE_NOT_HELD:
            return FileError::NoPermission;
        case ERROR_WRITE_PROTECT:
            return FileError::ReadOnly;
        case ERROR_PATH_NOT_FOUND:
        // A missing drive or an invalid directory name both mean the folder meant to hold the file
        // is not there.
        case ERROR_INVALID_DRIVE:
        case ERROR_DIRECTORY:
            return FileError::NoFolder;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
            return FileError::InUse;
        case ERROR_CRC:
        case ERROR_IO_DEVICE:
        case ERROR_NOT_READY:
        case ERROR_SECTOR_NOT_FOUND:
            return FileError::DeviceError;
        default:
            return FileError::Other;
    }
}

}  // namespace kgl
