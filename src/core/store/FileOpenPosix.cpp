#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/store/FileOpen.h"

namespace kgl {

namespace {

bool IsRegular(const struct stat& info) {
    return S_ISREG(info.st_mode);
}

}  // namespace

std::FILE* OpenForReading(const std::filesystem::path& file) {
    // Only a regular file is read: a FIFO would wait for a writer, a device may never end, and
    // opening some devices does something of its own. The kind is looked at before the open, and
    // again on what was opened, in case the name changed its kind in between; the open itself
    // never waits.
    struct stat info {};
    if (stat(file.c_str(), &info) != 0 || !IsRegular(info))
        return nullptr;
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    if (fstat(fd, &info) != 0 || !IsRegular(info)) {
        close(fd);
        return nullptr;
    }
    std::FILE* in = fdopen(fd, "rb");
    if (in == nullptr)
        close(fd);
    return in;
}

}  // namespace kgl
