/*
 * Turns C library error codes into the program's file error causes, and those causes into Polish
 * text for the user. DescribeFileError joins a file's displayed path and its cause, e.g. "<path>:
 * brak wolnego miejsca na dysku" for DiskFull.
 */
#include "core/store/FileError.h"
#include "core/store/PathText.h"

#include <cerrno>

namespace kgl {

FileError FileErrorFromErrno(int error) {
    switch (error) {
        // Zero means a failure came without a code, so it is reported as Other, never as None.
        case 0:
            return FileError::Other;  // failed, but the library did not say why
        case ENOSPC:
            return FileError::DiskFull;
        case EFBIG:
            return FileError::TooLarge;
        // A denied access and an operation not permitted both read to the user as missing rights.
        case EACCES:
        case EPERM:
            return FileError::NoPermission;
        case EROFS:
            return FileError::ReadOnly;
        case ENOENT:
        case ENOTDIR:
            return FileError::NoFolder;
        case EISDIR:
            return FileError::IsFolder;
        // A busy file and a running executable both read as a file held by another program.
        case EBUSY:
        case ETXTBSY:
            return FileError::InUse;
        case EIO:
            return FileError::DeviceError;
        default:
            return FileError::Other;
    }
}

const char* FileErrorText(FileError error) {
    switch (error) {
        case FileError::None:
            return "bez błędu";
        case FileError::DiskFull:
            return "brak wolnego miejsca na dysku";
        case FileError::TooLarge:
            return "plik przekroczyłby największy rozmiar dozwolony na tym dysku";
        case FileError::NoPermission:
            return "brak uprawnień do zapisu pliku lub katalogu";
        case FileError::ReadOnly:
            return "dysk jest tylko do odczytu";
        case FileError::NoFolder:
            return "katalog, w którym ma się znaleźć plik, nie istnieje albo nie jest katalogiem";
        case FileError::IsFolder:
            return "w miejscu pliku znajduje się katalog";
        case FileError::InUse:
            return "plik jest używany przez inny program";
        case FileError::DeviceError:
            return "błąd odczytu lub zapisu dysku";
        case FileError::Other:
            // Other falls through to the shared text below, which also answers any value outside
            // the enumerators.
            break;
    }
    return "nieznany błąd zapisu";
}

std::string DescribeFileError(const std::filesystem::path& file, FileError error) {
    return PathText(file) + ": " + FileErrorText(error);
}

}  // namespace kgl
