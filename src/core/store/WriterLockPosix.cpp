#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/store/WriterLock.h"

namespace kgl {

bool WriterLock::Open(const std::filesystem::path& file) {
    // What stands under the name is looked at first, and again on what was opened, in case the
    // name changed its kind in between: no FIFO is waited on, no link is followed.
    struct stat status {};
    if (::lstat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        state_ = WriterLockState::NotAFile;
        return false;
    }
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0600);
    const int openError = errno;
    // A read-only folder still lets an existing lock file be locked.
    if (fd < 0 && openError != ELOOP)
        fd = ::open(file.c_str(), O_RDONLY | kFlags);
    if (fd < 0) {
        state_ = openError == ELOOP ? WriterLockState::NotAFile : WriterLockState::Unopened;
        error_ = FileErrorFromErrno(openError);
        return false;
    }
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        state_ = WriterLockState::NotAFile;
        return false;
    }
    handle_ = fd;
    return true;
}

// flock, not fcntl: its locks belong to the open file, not the process, so a test (or any
// second holder in one process) meets them as another writer would.
bool WriterLock::TryLock() {
    return ::flock(static_cast<int>(handle_), LOCK_EX | LOCK_NB) == 0;
}

void WriterLock::Close() {
    if (handle_ >= 0)
        ::close(static_cast<int>(handle_));
    handle_ = -1;
}

}  // namespace kgl
