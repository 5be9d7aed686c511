#pragma once

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace kgl {

// The longest line a reader keeps. Every field is far narrower, so nothing a field can hold is
// lost; the rest of a longer line is dropped, so no part of one line is ever read as another.
inline constexpr std::size_t kLongestLine = 64 * 1024 - 1;

// Reads a file line by line, each line with its line feed. A line is one line however long: past
// kLongestLine bytes the rest of it is skipped up to its line feed. In text mode the CRs right
// before a LF or the file's end (CR LF, CR CR LF: files written on Windows) belong to the line
// end, and any other CR reads as a space: only a LF ends a line, so a CR inside a value that a
// service or another company sent can never start a line of its own, and no value ever keeps a
// CR that an older reader might take for a line end.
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
    bool NextLine(std::string_view& line) {
        // Inline for the lines of a plain chunk (no CR, no NUL), which is every line of the files
        // this program writes: the readers take a million and a half lines per load.
        if (plainChunk_) {
            const std::size_t avail = len_ - pos_;
            if (auto* lf = static_cast<char*>(std::memchr(chunk_ + pos_, '\n', avail))) {
                const auto length = static_cast<std::size_t>(lf - (chunk_ + pos_)) + 1;
                line = std::string_view(chunk_ + pos_, length);
                pos_ += length;
                return true;
            }
        }
        return NextLineInChunks(line);
    }

private:
    struct Impl;
    // Every other line: at a chunk's end, across chunks, in a chunk with a CR or a NUL.
    bool NextLineInChunks(std::string_view& line);
    // Fills the chunk anew; false only at the end of the file.
    bool Refill();
    // Gathers into the spare line the line that begins at pos_ and has no line end in this chunk.
    void GatherAcrossChunks();

    std::unique_ptr<Impl> impl_;
    // The chunk in hand: its bytes, how many, and where the next line begins.
    char* chunk_ = nullptr;
    std::size_t len_ = 0;
    std::size_t pos_ = 0;
    // The chunk holds neither CR (in text mode) nor NUL.
    bool plainChunk_ = false;
};

}  // namespace kgl
