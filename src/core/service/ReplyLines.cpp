#include "core/service/ReplyLines.h"

#include "core/store/KeyValue.h"

namespace kgl {

std::vector<ReplyLine> CutReplyLines(const std::string& reply, int count) {
    std::vector<ReplyLine> lines(static_cast<std::size_t>(count > 0 ? count : 0));
    const char* rest = reply.c_str();
    char token[kLineBuffer];
    for (ReplyLine& line : lines) {
        if (rest == nullptr)
            break;
        const int next = GetToken(rest, '\n', token);
        line.text = token;
        line.endedByLineFeed = next >= 0;
        rest = next >= 0 ? rest + next : nullptr;
    }
    return lines;
}

}  // namespace kgl
