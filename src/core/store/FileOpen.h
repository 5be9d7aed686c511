#pragma once

#include <cstdio>
#include <filesystem>

namespace kgl {

// Opens `file` for reading its bytes unchanged; null when it cannot be opened or is a directory.
// The name reaches the system whole, whatever letters it holds.
[[nodiscard]] std::FILE* OpenForReading(const std::filesystem::path& file);

}  // namespace kgl
