#pragma once

#include <filesystem>
#include <string_view>

#include "core/store/FileError.h"

namespace kgl {

// Replaces `file` with `bytes` so that it is never seen half-written: a temporary file beside
// it is written, flushed to the disk and renamed over it. On any failure the old file stays
// whole and the temporary file is removed.
// The temporary file is named after the file with this marker and a unique suffix; one left by
// a crash is incomplete and readers of a directory pass it by.
inline constexpr std::string_view kAtomicTempMarker = ".tmp-";
bool IsAtomicTempFile(const std::filesystem::path& file);

// The file ends readable by its owner alone, a replaced one too. None when it is on disk, else
// why it is not.
[[nodiscard]] FileError WriteFileAtomically(const std::filesystem::path& file,
                                            std::string_view bytes);

// Removes the temporary files that saves killed on the way left in `dir`. Only for the data
// directory's one writer, as it takes its WriterLock: no other save can then be under way.
void RemoveUnfinishedSaves(const std::filesystem::path& dir);

}  // namespace kgl
