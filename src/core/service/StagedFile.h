#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>

namespace kgl {

// A file written beside its target and put in the target's place only once it is whole, so the
// target is never seen half-written. The temporary is readable by the user alone and carries the
// atomic-file marker in its name, so one left by a killed run is known for what it is and cleared.
class StagedFile {
public:
    explicit StagedFile(const std::filesystem::path& target);
    // Removes the temporary unless it has replaced the target.
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    bool is_open() const { return file_ != nullptr; }
    bool Write(const char* data, std::size_t size);

    // Flushes the temporary to the disk, gives it the mode of the file it replaces (if any) and
    // renames it over the target. False leaves the target as it was.
    [[nodiscard]] bool Commit();

private:
    std::filesystem::path target_;
    std::string temp_;
    std::FILE* file_ = nullptr;
    bool created_ = false;
    bool committed_ = false;
};

}  // namespace kgl
