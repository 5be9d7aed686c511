#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kgl::bench {

// Runs the program with its arguments, output discarded, and returns the peak resident memory
// of that program alone in bytes; -1 when it could not be run or did not exit with 0.
long long PeakResidentBytes(const std::vector<std::string>& command);

// The suite's helper process behind PeakResidentBytes: for "--peak-rss-of PROGRAM ARGS..." it
// runs the program, prints its peak in kilobytes and gives main's exit status; for any other
// command line nothing.
std::optional<int> RunPeakHelper(int argc, char** argv);

}  // namespace kgl::bench
