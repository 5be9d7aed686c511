#pragma once

#include <cstdint>
#include <filesystem>

#include "core/store/DataFiles.h"

namespace kgl {

// One running instance's hold on its data directory, from its start to its end: a shared lock on
// the lock file, which the system lets go when the process ends, killed or not. Only an instance
// that can take the lock alone, so that no other one runs and no save is under way, first removes
// the temporaries that killed saves left in the data directory and in msgs/.
class InstanceLock {
public:
    explicit InstanceLock(const std::filesystem::path& dataDir);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when the lock file could not be opened or locked (a read-only folder, something that
    // is not a file under its name, an instance stuck while holding it alone); the instance then
    // runs without it and has removed nothing.
    bool held() const { return held_; }

private:
    enum class Kind { Shared, Alone };

    // The system's part, one file per system: opening the lock file (creating it readable by the
    // user alone) and refusing anything but a regular file, taking a lock without waiting (in
    // place of one already held) and closing, which lets the lock go.
    bool Open(const std::filesystem::path& file);
    bool TryLock(Kind kind);
    void Close();

    std::intptr_t handle_ = -1;
    bool held_ = false;
};

}  // namespace kgl
