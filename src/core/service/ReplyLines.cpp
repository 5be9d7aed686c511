/*
 * Splits a reply into a fixed number of lines by moving a cursor through it with NextTextLine,
 * each line copied through a fixed buffer into its own slot.
 */
#include "core/service/ReplyLines.h"

#include "core/store/KeyValue.h"
#include "core/store/TextLine.h"

namespace kgl {

std::vector<ReplyLine> CutReplyLines(const std::string& reply, int count) {
    // A zero or negative count gives an empty vector, so the loop does nothing.
    std::vector<ReplyLine> lines(static_cast<std::size_t>(count > 0 ? count : 0));
    const char* rest = reply.c_str();
    char token[kLineBuffer];
    for (ReplyLine& line : lines) {
        const TextLine next = NextTextLine(rest);
        CopyField(token, next.text);
        line.text = token;
        line.endedByLineFeed = next.ended;
        rest += next.next;
        // A line without a line end used up the reply, so later slots keep their empty defaults.
        if (!next.ended)
            break;
    }
    return lines;
}

}  // namespace kgl
