#include "core/store/InstanceLock.h"

#include <chrono>
#include <thread>

#include "core/store/AtomicFile.h"
#include "core/store/DataFiles.h"

namespace kgl {

namespace {

// Another instance holds the lock alone only while it clears what killed saves left: a moment.
constexpr int kSharedAttempts = 100;
constexpr std::chrono::milliseconds kRetryPause{20};

}  // namespace

InstanceLock::InstanceLock(const std::filesystem::path& dataDir) {
    if (!Open(dataDir / kInstanceLockFile))
        return;
    if (TryLock(Kind::Alone)) {
        RemoveUnfinishedSaves(dataDir);
        RemoveUnfinishedSaves(dataDir / kMessagesFolder);
    }
    for (int attempt = 0; attempt < kSharedAttempts && !held_; ++attempt) {
        held_ = TryLock(Kind::Shared);
        if (!held_)
            std::this_thread::sleep_for(kRetryPause);
    }
}

InstanceLock::~InstanceLock() {
    Close();
}

}  // namespace kgl
