#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "core/store/FileOpen.h"

namespace kgl {

// The wide call takes every letter of the name. The file stays open to others as on POSIX
// systems: it may be replaced or removed while it is read (a download read and then deleted, a
// save over a file being read). Windows refuses to open a directory as a file; a name that
// reaches a device or a pipe (a file named "CON", "COM1.kgl"...) is not a file on a disk, and
// is closed unread.
std::FILE* OpenForReading(const std::filesystem::path& file) {
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return nullptr;
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* in = _fdopen(fd, "rb");
    if (in == nullptr)
        _close(fd);
    return in;
}

}  // namespace kgl
