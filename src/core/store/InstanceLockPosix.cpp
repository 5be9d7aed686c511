#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/store/InstanceLock.h"

namespace kgl {

bool InstanceLock::Open(const std::filesystem::path& file) {
    // Never waits on a FIFO nor follows a link planted under the name; a read-only folder still
    // lets an existing lock file be locked.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0600);
    if (fd < 0)
        fd = ::open(file.c_str(), O_RDONLY | kFlags);
    if (fd < 0)
        return false;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    handle_ = fd;
    return true;
}

// flock, not fcntl: its locks belong to the open file, not the process, so a test (or any
// second holder in one process) meets them as another instance would.
bool InstanceLock::TryLock(Kind kind) {
    const int operation = (kind == Kind::Alone ? LOCK_EX : LOCK_SH) | LOCK_NB;
    return ::flock(static_cast<int>(handle_), operation) == 0;
}

void InstanceLock::Close() {
    if (handle_ >= 0)
        ::close(static_cast<int>(handle_));
    handle_ = -1;
}

}  // namespace kgl
