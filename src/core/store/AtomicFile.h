#pragma once

#include <filesystem>
#include <string_view>

namespace kgl {

// Replaces `file` with `bytes` so that it is never seen half-written: a temporary file beside
// it is written, flushed to the disk and renamed over it. On any failure the old file stays
// whole, the temporary file is removed and the result is false.
// The temporary file is named after the file with this marker and a unique suffix; one left by
// a crash is incomplete and readers of a directory pass it by.
inline constexpr std::string_view kAtomicTempMarker = ".tmp-";
bool IsAtomicTempFile(const std::filesystem::path& file);

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace kgl
