/*
 * Formats byte counts and the download progress line in Polish, with a decimal comma and 1024-byte
 * units.
 */
#include "core/service/ProgressText.h"

namespace kgl {

std::string ByteCountText(std::uint64_t bytes) {
    constexpr std::uint64_t kKilo = 1024;
    constexpr std::uint64_t kMega = kKilo * kKilo;
    // Rounds to the nearest KB: 1535 bytes gives 1 KB and 1536 gives 2 KB; 1048575 bytes still
    // shows as 1024 KB.
    if (bytes < kMega)
        return std::to_string((bytes + kKilo / 2) / kKilo) + " KB";
    // Tenths of a megabyte, rounded.
    const std::uint64_t tenths = (bytes * 10 + kMega / 2) / kMega;
    // 1.5 MiB gives 15 tenths, shown as "1,5 MB".
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " MB";
}

std::string DownloadProgressText(std::uint64_t received, std::uint64_t total,
                                 std::uint64_t bytesPerSecond) {
    std::string text = "Pobrano " + ByteCountText(received);
    if (total > 0)
        text += " z " + ByteCountText(total);
    if (bytesPerSecond > 0)
        text += " (" + ByteCountText(bytesPerSecond) + "/s)";
    return text;
}

}  // namespace kgl
