#pragma once

#include <filesystem>
#include <string_view>

#include "core/store/FileError.h"

namespace kgl {

// Where the bytes of a damaged file were kept, or why they could not be.
struct KeptCopy {
    std::filesystem::path copy;
    FileError error = FileError::None;
};

// Keeps `bytes`, what was found in the damaged `file`, beside it (kDamagedCopySuffix), so that
// rewriting the file loses nothing: under the first of its copy names that is free, or that
// holds the same bytes already (the same damage found at an earlier start). Written atomically,
// readable by the owner alone.
[[nodiscard]] KeptCopy KeepDamagedCopy(const std::filesystem::path& file, std::string_view bytes);

}  // namespace kgl
