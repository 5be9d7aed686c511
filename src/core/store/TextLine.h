#pragma once

#include <cstddef>
#include <string_view>

namespace kgl {

// One line of a text held in memory (a reply, conf.kgl), by the rule of every text line of the
// program (LineReader): it ends at a LF, at a CR, or at a run of CRs with the one LF after them;
// a NUL byte ends the text.
struct TextLine {
    std::string_view text;  // the line without its line end
    bool ended = false;     // a line end followed; else the text ended first
    std::size_t next = 0;   // where the next line begins, counted from the line's start
};

// The line at the start of `text` (NUL-terminated).
[[nodiscard]] TextLine NextTextLine(const char* text);

}  // namespace kgl
