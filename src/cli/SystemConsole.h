#pragma once

#include <string>
#include <vector>

namespace kgl::cli {

// The command line's arguments as UTF-8, the tool's one encoding for what it reads and prints.
// Call after the QCoreApplication exists.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Makes the terminal show and take UTF-8.
void UseUtf8Console();

}  // namespace kgl::cli
