#pragma once

#include <cstdint>
#include <string>

namespace kgl {

// A byte count as the user reads it: "850 KB", "12,3 MB" (a decimal comma, 1 KB = 1024 bytes).
[[nodiscard]] std::string ByteCountText(std::uint64_t bytes);

// The download notice's line: "Pobrano 12,3 MB z 98,1 MB (4,9 MB/s)"; without the total while
// the service has not said it (0), and without the rate while none is known (0).
[[nodiscard]] std::string DownloadProgressText(std::uint64_t received, std::uint64_t total,
                                               std::uint64_t bytesPerSecond);

}  // namespace kgl
