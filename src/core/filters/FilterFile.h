#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "core/filters/Filter.h"
#include "core/store/DataFiles.h"
#include "core/store/FileError.h"

namespace kgl {

// filters.dat (kFiltersFileName): "KFLT", a little-endian int32 count, then each filter's 19
// fields in order; a text is an int32 length and its bytes, a flag one byte. Nothing follows the
// last record.

// What a read of filters.dat found.
enum class FiltersRead : uint8_t {
    Missing,     // no file to read: the list is left as it was
    Whole,       // the magic, the count and the records it announces, and nothing after them (a
                 // negative count announces none)
    Damaged,     // cut inside a record, a count beyond the file, or bytes after the last record:
                 // the list holds the records read whole
    NotFilters,  // no "KFLT" at the start: the list is left as it was
};

// Replaces `filters` with the file's list, as far as it is whole.
FiltersRead LoadFilters(const std::filesystem::path& dataDir, std::vector<FILTER>& filters);

// The bytes of filters.dat, a byte past the largest one read; nothing when no regular file can
// be read under its name.
std::optional<std::string> ReadFiltersFile(const std::filesystem::path& dataDir);

// Rewrites the file whole, atomically; None, or why it could not be written (the file then
// stays as it was).
[[nodiscard]] FileError SaveFilters(const std::filesystem::path& dataDir,
                                    const std::vector<FILTER>& filters);

// The two halves of the file format, on their own so that any bytes can be fed
// to the reader, which never answers Missing.
FiltersRead ReadFilters(std::istream& in, std::vector<FILTER>& filters);
std::string EncodeFilters(const std::vector<FILTER>& filters);

}  // namespace kgl
