#pragma once

#include <filesystem>
#include <string>

namespace kgl {

// Why a data directory cannot be used.
enum class DataDirectoryProblem {
    None,
    // No directory was named or found at all.
    NotFound,
    Missing,
    // Something other than a directory has the name: a file, a device, a link to one.
    NotADirectory,
    // A directory the user may not read.
    NoAccess,
};

[[nodiscard]] DataDirectoryProblem CheckDataDirectory(const std::filesystem::path& dir);

// The Polish words for a problem, naming the directory; the window and kargolek-cli both say
// them. Empty for None.
[[nodiscard]] std::string DataDirectoryProblemText(DataDirectoryProblem problem,
                                                   const std::filesystem::path& dir);

}  // namespace kgl
