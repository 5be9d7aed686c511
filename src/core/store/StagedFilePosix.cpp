#include <fcntl.h>
#include <sys/stat.h>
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
    // mkstemp creates the file anew with mode 0600, whatever the umask.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return;
    temp_ = pattern;
    created_ = true;
    file_ = ::fdopen(fd, "wb");
    if (!file_)
        ::close(fd);
}

bool StagedFile::FlushAndReplace() {
    bool ok = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
    // A replaced file keeps who may read it; a new one stays the user's alone.
    struct stat existing {};
    if (ok && ::stat(target_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        ok = ::fchmod(::fileno(file_), existing.st_mode & 07777) == 0;
    ok = std::fclose(file_) == 0 && ok;
    if (!ok || std::rename(temp_.c_str(), target_.c_str()) != 0)
        return false;
    SyncDirectory(target_.parent_path());
    return true;
}

}  // namespace kgl
