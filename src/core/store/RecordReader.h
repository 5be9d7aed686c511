#pragma once

#include <string_view>

#include "core/store/KeyValue.h"
#include "core/store/LineReader.h"

namespace kgl {

// How the reading of one record ended.
enum class RecordEnd {
    NoLines,    // the file had no line left
    Closed,     // the record's end line ("koniec") was read
    EndOfFile,  // the file ended before the record's end line
};

// Reads one record from the reader's position: every line is split at "=" and its key matched by
// `match` (a RecordKeyMatcher), which names the record's field (-1 for none); `store(field,
// value)` takes each named line, up to the line naming `end` ("koniec") or the end of the file.
// Values are views into the reader's line, valid during the call.
template <class Match, class Store>
RecordEnd ReadRecord(LineReader& in, const Match& match, int end, Store&& store) {
    std::string_view line;
    bool readAny = false;
    int previous = -1;
    while (in.NextLine(line)) {
        readAny = true;
        const auto [field, value] = match.MatchLine(line, previous);
        if (field == end)
            return RecordEnd::Closed;
        if (field >= 0)
            store(field, value);
        previous = field;
    }
    return readAny ? RecordEnd::EndOfFile : RecordEnd::NoLines;
}

}  // namespace kgl
