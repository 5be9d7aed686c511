#include "core/store/DamagedCopy.h"

#include <string>
#include <system_error>

#include "core/store/AtomicFile.h"
#include "core/store/DataFiles.h"
#include "core/store/FileOpen.h"

namespace kgl {

namespace {

// Far more damages of one file than anyone leaves unlooked at.
constexpr int kMostCopies = 100;

std::filesystem::path CopyName(const std::filesystem::path& file, int number) {
    std::filesystem::path copy = file;
    copy += kDamagedCopySuffix;
    if (number > 1)
        copy += "-" + std::to_string(number);
    return copy;
}

bool Exists(const std::filesystem::path& name) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(name, error);
    // A name that cannot be looked at is taken: never written over.
    return status.type() != std::filesystem::file_type::not_found;
}

}  // namespace

KeptCopy KeepDamagedCopy(const std::filesystem::path& file, std::string_view bytes) {
    for (int number = 1; number <= kMostCopies; ++number) {
        const std::filesystem::path copy = CopyName(file, number);
        if (!Exists(copy))
            return {copy, WriteFileAtomically(copy, bytes)};
        if (ReadFileStart(copy, bytes.size() + 1) == bytes)
            return {copy, FileError::None};
    }
    return {CopyName(file, kMostCopies + 1), FileError::Other};
}

}  // namespace kgl
