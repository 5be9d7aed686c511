#pragma once

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

#include "core/filters/Filter.h"
#include "core/store/DataFiles.h"
#include "core/store/FileError.h"

namespace kgl {

// filters.dat (kFiltersFileName): "KFLT", a little-endian int32 count, then each filter's 19
// fields in order; a text is an int32 length and its bytes, a flag one byte.
//
// Replaces `filters` with the file's list. Wrong magic or no file: false, list
// unchanged. A file that ends inside a record keeps the records read whole and
// is still a success.
bool LoadFilters(const std::filesystem::path& dataDir, std::vector<FILTER>& filters);

// Rewrites the file whole, atomically; None, or why it could not be written (the file then
// stays as it was).
[[nodiscard]] FileError SaveFilters(const std::filesystem::path& dataDir,
                                    const std::vector<FILTER>& filters);

// The two halves of the file format, on their own so that any bytes can be fed
// to the reader.
bool ReadFilters(std::istream& in, std::vector<FILTER>& filters);
std::string EncodeFilters(const std::vector<FILTER>& filters);

}  // namespace kgl
