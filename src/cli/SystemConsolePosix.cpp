#include "cli/SystemConsole.h"

namespace kgl::cli {

// The terminal's own encoding is UTF-8 here.
std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

// Bytes go to the terminal, a pipe or a file as they are.
struct Utf8Console::Streams {};

Utf8Console::Utf8Console() = default;
Utf8Console::~Utf8Console() = default;

}  // namespace kgl::cli
