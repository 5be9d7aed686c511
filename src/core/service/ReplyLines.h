#pragma once

#include <string>
#include <vector>

namespace kgl {

struct ReplyLine {
    std::string text;
    bool endedByLineFeed = false;
};

// Cuts the first `count` lines from a service reply at their line ends (TextLine: LF, CR LF, CR
// CR LF; a lone CR is data), each starting after the previous one. Lines the reply does not have
// are empty and not ended by a line feed.
std::vector<ReplyLine> CutReplyLines(const std::string& reply, int count);

}  // namespace kgl
