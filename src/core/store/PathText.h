#pragma once

#include <filesystem>
#include <string>

namespace kgl {

// A path as UTF-8 text, for what the user reads. path::string() would give the ANSI code page on
// Windows, and throw on a name that code page cannot hold (a user folder named "Łukasz" under a
// Western code page).
std::string PathText(const std::filesystem::path& path);
// The path a UTF-8 text names (a command-line argument, a setting).
std::filesystem::path PathFromText(const std::string& text);

}  // namespace kgl
