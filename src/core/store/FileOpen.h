#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace kgl {

// Opens `file` for reading its bytes unchanged; null when it cannot be opened or is no regular
// file (a directory, a FIFO, a device, a link to one of them), and then without waiting. The name
// reaches the system whole, whatever letters it holds. Every reader of the program's files opens
// them here.
[[nodiscard]] std::FILE* OpenForReading(const std::filesystem::path& file);

// The first `limit` bytes of a regular file; nothing when it cannot be opened (as above).
[[nodiscard]] std::optional<std::string> ReadFileStart(const std::filesystem::path& file,
                                                       std::size_t limit);

}  // namespace kgl
