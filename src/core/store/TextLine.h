#pragma once

#include <cstddef>
#include <string_view>

namespace kgl {

// One line of a text held in memory (a reply, conf.kgl), by the rule of every text line of the
// program (LineReader): only a LF ends it, and the CRs right before its LF or the text's end
// belong to no line; a CR anywhere else stays in the line as data, so that no sender can start a
// line of its own inside a value. A NUL byte ends the text.
struct TextLine {
    std::string_view text;  // the line without its line end
    bool ended = false;     // a line feed followed; else the text ended first
    std::size_t next = 0;   // where the next line begins, counted from the line's start
};

// The line at the start of `text` (NUL-terminated).
[[nodiscard]] TextLine NextTextLine(const char* text);

}  // namespace kgl
