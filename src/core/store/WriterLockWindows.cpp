#include <windows.h>

#include "core/store/WriterLock.h"

namespace kgl {

namespace {

HANDLE AsHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// A folder, or a link of any kind (a symbolic link, a junction): never the lock file.
constexpr DWORD kNotAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;

}  // namespace

bool WriterLock::Open(const std::filesystem::path& file) {
    // What stands under the name is looked at first, and again on what was opened, in case the
    // name changed its kind in between; the link itself is opened, never what it leads to.
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kNotAFile) != 0) {
        state_ = WriterLockState::NotAFile;
        return false;
    }
    constexpr DWORD kSharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    constexpr DWORD kFlags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, kSharing, nullptr,
                                OPEN_ALWAYS, kFlags, nullptr);
    const FileError openError =
        handle == INVALID_HANDLE_VALUE ? LastSystemFileError() : FileError::None;
    // A read-only folder still lets an existing lock file be locked.
    if (handle == INVALID_HANDLE_VALUE) {
        handle = CreateFileW(file.c_str(), GENERIC_READ, kSharing, nullptr, OPEN_EXISTING, kFlags,
                             nullptr);
    }
    if (handle == INVALID_HANDLE_VALUE) {
        state_ = WriterLockState::Unopened;
        error_ = openError;
        return false;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(handle) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(handle, &information) ||
        (information.dwFileAttributes & kNotAFile) != 0) {
        CloseHandle(handle);
        state_ = WriterLockState::NotAFile;
        return false;
    }
    handle_ = reinterpret_cast<std::intptr_t>(handle);
    return true;
}

// The first byte stands for the whole file.
bool WriterLock::TryLock() {
    OVERLAPPED lockAt{};
    constexpr DWORD kFlags = LOCKFILE_FAIL_IMMEDIATELY | LOCKFILE_EXCLUSIVE_LOCK;
    return LockFileEx(AsHandle(handle_), kFlags, 0, 1, 0, &lockAt) != 0;
}

void WriterLock::Close() {
    if (handle_ != -1)
        CloseHandle(AsHandle(handle_));
    handle_ = -1;
}

}  // namespace kgl
