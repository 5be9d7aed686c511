#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>

#include "core/store/FileError.h"

namespace kgl {

// A file written beside its target and put in the target's place only once it is whole, so the
// target is never seen half-written. The temporary is readable by the user alone and carries the
// atomic-file marker in its name, so one left by a killed run is known for what it is and cleared.
// Whether `file` is named as a temporary of a StagedFile: its target's name, the atomic-file
// marker and the six letters or digits that each system's part makes unique.
[[nodiscard]] bool IsStagedFileTemporary(const std::filesystem::path& file);

class StagedFile {
public:
    explicit StagedFile(const std::filesystem::path& target);
    // Removes the temporary unless it has replaced the target.
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    bool is_open() const { return file_ != nullptr; }
    // False when the bytes could not all be written; error() then says why.
    bool Write(const char* data, std::size_t size);
    // Why the temporary could not be created or written; None while all went well.
    FileError error() const { return error_; }

    // Flushes the temporary to the disk and puts it in place of the target. The target ends
    // readable by the user alone, also where it was readable by others: it may hold what the
    // user keeps to themselves. Any other result than None leaves the target as it was.
    [[nodiscard]] FileError Commit();

private:
    // The system's part, one file per system: a new temporary no one else can open, and the
    // durable replacement of the target by it (closing `file_`). Each records in `error_` why it
    // failed.
    void CreateTemporary();
    bool FlushAndReplace();
    // Has the system start writing what was written so far to the disk, without waiting for it,
    // so that the flush of Commit waits only for the rest. False when the bytes could not be
    // handed to the system (errno says why). Nothing on Windows, which has no such call.
    bool StartWriteBack();

    std::filesystem::path target_;
    std::filesystem::path temp_;
    std::FILE* file_ = nullptr;
    bool created_ = false;
    bool committed_ = false;
    std::size_t writtenSinceWriteBack_ = 0;
    FileError error_ = FileError::None;
};

}  // namespace kgl
