#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kgl::cli {

// The command line's arguments as UTF-8, the tool's one encoding for what it reads and prints.
// Call after the QCoreApplication exists.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// While it lives, std::cout and std::cerr take UTF-8 and give it on unchanged: to a console as
// its characters, to a pipe or a file as the same bytes, each line ended as the text ends it.
class Utf8Console {
public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    struct Streams;
    std::unique_ptr<Streams> streams_;
};

}  // namespace kgl::cli
