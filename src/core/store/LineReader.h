#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace kgl {

// The longest line a reader keeps. Every field is far narrower, so nothing a field can hold is
// lost; the rest of a longer line is dropped, so no part of one line is ever read as another.
inline constexpr std::size_t kLongestLine = 64 * 1024 - 1;

// Reads a file line by line, each line with its line feed. A line is one line however long: past
// kLongestLine bytes the rest of it is skipped up to its line feed. In text mode a line ends at a
// LF, at a CR, or at a run of CRs with the one LF that may follow them, and reads as ending in one
// LF: files written on Windows, on old Macs or by a careless service read the same everywhere, and
// no value ever keeps a CR.
class LineReader {
public:
    enum class Mode { Text, Binary };

    // Opens the file; IsOpen() tells whether that worked.
    LineReader(const std::filesystem::path& file, Mode mode);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool IsOpen() const;
    // The next line: at most kLongestLine bytes and then its line feed, if it had a line end (a
    // NUL byte in the file ends the text there, as a C reader would see it). False at the end of
    // the file.
    bool ReadLine(std::string& line);
    // The same line as a view, valid until the next read: a line that lies within the reader's
    // buffer is not copied at all.
    bool NextLine(std::string_view& line);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kgl
