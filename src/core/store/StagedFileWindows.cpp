#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

#include "core/store/AtomicFile.h"
#include "core/store/StagedFile.h"

namespace kgl {

namespace {

// Six letters that no other temporary made now, by this or another process, is likely to share;
// a clash is caught by creating the file exclusively and trying the next.
std::wstring UniqueSuffix() {
    static std::atomic<unsigned long long> counter{0};
    unsigned long long seed = GetTickCount64() * 6364136223846793005ull +
                              GetCurrentProcessId() * 1442695040888963407ull + ++counter;
    constexpr wchar_t kLetters[] =
        L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::wstring suffix;
    for (int i = 0; i < 6; ++i) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        suffix += kLetters[(seed >> 33) % 62];
    }
    return suffix;
}

bool IsDirectory(const std::filesystem::path& file) {
    const DWORD attributes = GetFileAttributesW(file.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

// Files under the user's profile inherit an ACL that lets in the user alone, so a new temporary
// needs no more than to be created exclusively; no one may open it while it is written.
void StagedFile::CreateTemporary() {
    for (int attempt = 0; attempt < 100 && !created_; ++attempt) {
        std::filesystem::path name = target_;
        name += kAtomicTempMarker;
        name += UniqueSuffix();
        const HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS)
                continue;
            error_ = LastSystemFileError();
            return;
        }
        temp_ = name;
        created_ = true;
        const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
        if (fd < 0) {
            error_ = FileErrorFromErrno(errno);
            CloseHandle(handle);
            return;
        }
        file_ = _fdopen(fd, "wb");
        if (!file_) {
            error_ = FileErrorFromErrno(errno);
            _close(fd);
        }
    }
}

bool StagedFile::StartWriteBack() {
    return true;
}

// One rename that replaces the target whole, written through to the disk before it returns.
// ReplaceFileW, which would keep the target's security, goes through a backup step in which a
// process killed at the wrong moment leaves no target at all; the file's security comes from its
// folder anyway.
bool StagedFile::FlushAndReplace() {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file_)));
    if (std::fflush(file_) != 0)
        error_ = FileErrorFromErrno(errno);
    else if (!FlushFileBuffers(handle))
        error_ = LastSystemFileError();
    if (std::fclose(file_) != 0 && error_ == FileError::None)
        error_ = FileErrorFromErrno(errno);
    if (error_ != FileError::None)
        return false;
    // A directory is never replaced by a file.
    if (IsDirectory(target_)) {
        error_ = FileError::IsFolder;
        return false;
    }
    if (!MoveFileExW(temp_.c_str(), target_.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error_ = LastSystemFileError();
        return false;
    }
    return true;
}

}  // namespace kgl
