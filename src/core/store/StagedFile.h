#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>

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
    bool Write(const char* data, std::size_t size);

    // Flushes the temporary to the disk and puts it in place of the target, which keeps who may
    // read it when it existed. False leaves the target as it was.
    [[nodiscard]] bool Commit();

private:
    // The system's part, one file per system: a new temporary no one else can open, and the
    // durable replacement of the target by it (closing `file_`).
    void CreateTemporary();
    bool FlushAndReplace();

    std::filesystem::path target_;
    std::filesystem::path temp_;
    std::FILE* file_ = nullptr;
    bool created_ = false;
    bool committed_ = false;
};

}  // namespace kgl
