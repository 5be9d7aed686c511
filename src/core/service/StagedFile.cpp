#include "core/service/StagedFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "core/store/AtomicFile.h"

namespace kgl {

StagedFile::StagedFile(const std::filesystem::path& target)
    : target_(target),
      temp_((target.parent_path() /
             (target.filename().string() + std::string(kAtomicTempMarker) + "XXXXXX"))
                .string()) {
    // mkstemp creates the file anew with mode 0600, whatever the umask.
    const int fd = ::mkstemp(temp_.data());
    if (fd < 0)
        return;
    created_ = true;
    file_ = ::fdopen(fd, "wb");
    if (!file_)
        ::close(fd);
}

StagedFile::~StagedFile() {
    if (file_)
        std::fclose(file_);
    if (created_ && !committed_)
        ::unlink(temp_.c_str());
}

bool StagedFile::Write(const char* data, std::size_t size) {
    return file_ && std::fwrite(data, 1, size, file_) == size;
}

bool StagedFile::Commit() {
    if (!file_)
        return false;
    bool ok = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
    // A replaced file keeps who may read it; a new one stays the user's alone.
    struct stat existing {};
    if (ok && ::stat(target_.c_str(), &existing) == 0)
        ok = ::fchmod(::fileno(file_), existing.st_mode & 07777) == 0;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    committed_ = ok && std::rename(temp_.c_str(), target_.c_str()) == 0;
    return committed_;
}

}  // namespace kgl
