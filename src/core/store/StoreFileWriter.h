#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/store/FileError.h"

namespace kgl {

class AdStore;
class StagedFile;

// Writes advs.kgl from the store a slice of records at a time, so that the thread that owns the
// store may serve its user between slices. A store changed between two slices starts the file
// over: what reaches the disk is always one state of the store, whole and in its order. The
// write goes to a temporary, straight from the records, never through a copy of the whole file.
class StoreFileWriter {
public:
    explicit StoreFileWriter(std::filesystem::path dataDir);
    ~StoreFileWriter();
    StoreFileWriter(const StoreFileWriter&) = delete;
    StoreFileWriter& operator=(const StoreFileWriter&) = delete;

    // Writes up to `count` more records of `ads`. True once the file holds the whole store, or
    // once a write failed (Commit then tells why).
    [[nodiscard]] bool WriteSome(const AdStore& ads, int count);

    // Puts the written file in place of advs.kgl; a store that never held an ad leaves advs.kgl
    // as it was (it may not have been read), one emptied since writes "advs=0".
    // Touches no store, so it may run on any thread. None, or why the file is not on disk.
    [[nodiscard]] FileError Commit();

private:
    void Restart(const AdStore& ads);

    std::filesystem::path file_;
    std::unique_ptr<StagedFile> staged_;
    std::uint64_t revision_ = 0;
    int written_ = 0;
    int total_ = 0;
    std::vector<char> buffer_;
};

}  // namespace kgl
