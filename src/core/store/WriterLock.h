#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/store/DataFiles.h"
#include "core/store/FileError.h"

namespace kgl {

// Whether the lock is held, and else why not.
enum class WriterLockState : uint8_t {
    Held,
    Busy,      // another writer holds it and did not let it go within the wait
    NotAFile,  // something else has the lock file's name: a folder, a FIFO, a link
    Unopened,  // the lock file could not be opened or created; error() says why
};

// How long a writer waits for another one to end: long enough for one that is just saving its
// last file, short enough that nobody wonders why nothing happens.
inline constexpr std::chrono::milliseconds kWriterLockWait{2000};

// The one writer of a data directory (the window or `kargolek-cli sync`), from its start to its
// end: the lock file taken alone, which the system lets go when the process ends, killed or not.
// Two writers would each save what they downloaded, and one's stamp could end beside the other's
// ads. The commands that only read take no lock and run beside the writer. Only a writer saves,
// so the one that takes the lock first removes the temporaries that killed saves left in the
// data directory and in msgs/.
class WriterLock {
public:
    explicit WriterLock(const std::filesystem::path& dataDir,
                        std::chrono::milliseconds wait = kWriterLockWait);
    ~WriterLock();
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

    WriterLockState state() const { return state_; }
    bool held() const { return state_ == WriterLockState::Held; }
    // Why the lock file could not be opened, for Unopened.
    FileError error() const { return error_; }

private:
    // The system's part, one file per system: opening the lock file (creating it readable by the
    // user alone) without waiting nor following a link, and refusing anything but a regular file
    // (false, with state_ and error_ saying why); taking the lock alone without waiting; closing,
    // which lets the lock go.
    bool Open(const std::filesystem::path& file);
    bool TryLock();
    void Close();

    std::intptr_t handle_ = -1;
    WriterLockState state_ = WriterLockState::Unopened;
    FileError error_ = FileError::None;
};

// Why a writer may not write the data directory, in Polish, naming the directory or the lock
// file; empty when the lock is held.
[[nodiscard]] std::string WriterLockText(const WriterLock& lock,
                                         const std::filesystem::path& dataDir);

}  // namespace kgl
