/*
 * Writes a file beside its target and swaps it in only when whole. The constructor creates the
 * temporary through the system's part, Write appends to it, and Commit flushes it and replaces the
 * target. The destructor deletes a temporary that never replaced the target. After a failure,
 * every later Write returns false and Commit returns the recorded error.
 */
#include "core/store/StagedFile.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "core/store/AtomicFile.h"

namespace kgl {

bool IsStagedFileTemporary(const std::filesystem::path& file) {
    constexpr std::size_t kSuffixLength = 6;
    const auto name = file.filename().native();
    const auto marker = std::filesystem::path(kAtomicTempMarker).native();
    const std::size_t at = name.rfind(marker);
    // With target "advs.kgl", the name must be "advs.kgl", then the marker, then exactly six more
    // characters. A marker at position 0 has no target name before it, so it is rejected.
    if (at == name.npos || at == 0 || name.size() - at - marker.size() != kSuffixLength)
        return false;
    return std::all_of(name.end() - kSuffixLength, name.end(), [](auto c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

StagedFile::StagedFile(const std::filesystem::path& target) : target_(target) {
    CreateTemporary();
    // CreateTemporary can fail without recording why, for example when every name it tries already
    // exists. Setting Other here means a closed file never reports None.
    if (!file_ && error_ == FileError::None)
        error_ = FileError::Other;
}

StagedFile::~StagedFile() {
    // Commit sets file_ to null after FlushAndReplace has closed it, so this never closes the same
    // stream twice.
    if (file_)
        std::fclose(file_);
    std::error_code ignored;
    if (created_ && !committed_)
        std::filesystem::remove(temp_, ignored);
}

bool StagedFile::Write(const char* data, std::size_t size) {
    if (!file_ || error_ != FileError::None)
        return false;
    // A large file goes to the disk while the rest of it is still being made, in steps of this.
    constexpr std::size_t kWriteBackStep = std::size_t{8} << 20;
    errno = 0;
    // errno is cleared first, so a failure reports what fwrite or the write-back set, not a value
    // left over from an earlier call.
    if (std::fwrite(data, 1, size, file_) == size) {
        writtenSinceWriteBack_ += size;
        if (writtenSinceWriteBack_ < kWriteBackStep)
            return true;
        // With 3 MiB writes, the third brings the count to 9 MiB, which is at least 8 MiB, so a
        // write-back starts and the count restarts at 0.
        writtenSinceWriteBack_ = 0;
        errno = 0;
        if (StartWriteBack())
            return true;
    }
    error_ = FileErrorFromErrno(errno);
    return false;
}

FileError StagedFile::Commit() {
    if (!file_ || error_ != FileError::None)
        return error_;
    committed_ = FlushAndReplace();
    // FlushAndReplace closes the stream whether it succeeds or fails.
    file_ = nullptr;
    if (!committed_ && error_ == FileError::None)
        error_ = FileError::Other;
    return error_;
}

}  // namespace kgl
