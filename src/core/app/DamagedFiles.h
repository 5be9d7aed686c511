#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace kgl {

class Prompter;

// Who loads the data directory: its one writer (holding the WriterLock), or a command that only
// reads it and writes nothing there.
enum class DataAccess : uint8_t { Reader, Writer };

// Tells, once, that `file` was found damaged and what of it was read (`whatWasRead`, a sentence).
// The writer first keeps `bytes`, what was found, beside it (KeepDamagedCopy) and names the copy,
// since its next save rewrites the file; a reader rewrites nothing and keeps no copy.
void TellDamagedFile(const std::filesystem::path& file, std::string_view bytes,
                     std::string_view whatWasRead, DataAccess access, Prompter& prompter);

}  // namespace kgl
