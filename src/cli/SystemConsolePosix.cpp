#include "cli/SystemConsole.h"

namespace kgl::cli {

// The terminal's own encoding is UTF-8 here.
std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

void UseUtf8Console() {}

}  // namespace kgl::cli
