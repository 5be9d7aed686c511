#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "core/store/AtomicFile.h"
#include "core/store/StagedFile.h"

namespace kgl {

namespace {

// Makes the rename itself durable; a failure here leaves the new file in place, so it is not
// reported.
void SyncDirectory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void StagedFile::CreateTemporary() {
    std::string pattern = target_.string() + std::string(kAtomicTempMarker) + "XXXXXX";
    // mkstemp creates the file anew with mode 0600, whatever the umask; the target takes that
    // mode with the rename, whatever it had before.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        error_ = LastSystemFileError();
        return;
    }
    temp_ = pattern;
    created_ = true;
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        error_ = LastSystemFileError();
        ::close(fd);
    }
}

bool StagedFile::StartWriteBack() {
    if (std::fflush(file_) != 0)
        return false;
#ifdef SYNC_FILE_RANGE_WRITE  // Linux's; the flush of Commit does it all elsewhere
    // Only a start: a failure shows again, and is reported, when Commit flushes.
    ::sync_file_range(::fileno(file_), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    return true;
}

bool StagedFile::FlushAndReplace() {
    const auto failed = [this] {
        if (error_ == FileError::None)
            error_ = LastSystemFileError();
        return false;
    };
    const bool written = (std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0) || failed();
    const bool closed = std::fclose(file_) == 0 || failed();
    if (!written || !closed)
        return false;
    if (std::rename(temp_.c_str(), target_.c_str()) != 0)
        return failed();
    SyncDirectory(target_.parent_path());
    return true;
}

}  // namespace kgl
