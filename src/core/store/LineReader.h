#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace kgl {

// Reads a file the way the program's readers see it: at most 1023 bytes per line (the rest of a
// longer line comes as the next line), the line feed kept when it falls within them. In text
// mode a CR LF pair reads as LF, so files written on Windows read the same everywhere.
class LineReader {
public:
    enum class Mode { Text, Binary };

    // Opens the file; IsOpen() tells whether that worked.
    LineReader(const std::filesystem::path& file, Mode mode);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool IsOpen() const;
    // The next line as a NUL-terminated text of at most 1023 bytes (a NUL byte in the file ends
    // the text there, as a C reader would see it). False at the end of the file.
    bool ReadLine(std::string& line);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kgl
