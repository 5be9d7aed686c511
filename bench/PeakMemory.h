#pragma once

#include <string>
#include <vector>

namespace kgl::bench {

// Runs the program with its arguments, output discarded, and returns the peak resident memory
// of that child in bytes; -1 when it could not be run or did not exit with 0.
long long PeakResidentBytes(const std::vector<std::string>& command);

}  // namespace kgl::bench
