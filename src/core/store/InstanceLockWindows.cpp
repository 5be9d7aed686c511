#include <windows.h>

#include "core/store/InstanceLock.h"

namespace kgl {

namespace {

HANDLE AsHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

bool InstanceLock::Open(const std::filesystem::path& file) {
    constexpr DWORD kSharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, kSharing, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A read-only folder still lets an existing lock file be locked.
    if (handle == INVALID_HANDLE_VALUE) {
        handle = CreateFileW(file.c_str(), GENERIC_READ, kSharing, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return false;
    }
    handle_ = reinterpret_cast<std::intptr_t>(handle);
    return true;
}

// The first byte stands for the whole file. A lock is not converted in place: the one held, if
// any, goes first.
bool InstanceLock::TryLock(Kind kind) {
    OVERLAPPED unlockAt{};
    UnlockFileEx(AsHandle(handle_), 0, 1, 0, &unlockAt);
    const DWORD flags =
        LOCKFILE_FAIL_IMMEDIATELY | (kind == Kind::Alone ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    OVERLAPPED lockAt{};
    return LockFileEx(AsHandle(handle_), flags, 0, 1, 0, &lockAt) != 0;
}

void InstanceLock::Close() {
    if (handle_ != -1)
        CloseHandle(AsHandle(handle_));
    handle_ = -1;
}

}  // namespace kgl
