#include <cerrno>

#include "core/store/FileError.h"

namespace kgl {

FileError LastSystemFileError() {
    // A used-up quota is a full disk to the user; the C library of Windows has no such code.
    if (errno == EDQUOT)
        return FileError::DiskFull;
    return FileErrorFromErrno(errno);
}

}  // namespace kgl
