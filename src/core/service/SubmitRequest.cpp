#include "service/SubmitRequest.h"

#include "platform/Transport.h"
#include "service/RequestSize.h"

namespace kgl {

namespace {

// Every submission's reply buffer, as the service's other requests have.
constexpr std::size_t kReplyBuffer = 1024;

}  // namespace

bool IsServiceRefusal(std::string_view reply) {
    for (std::string_view word : {"ERROR", "WRONG_PW", "BLOCKED"}) {
        if (reply.find(word) != std::string_view::npos)
            return true;
    }
    return false;
}

SendResult SubmitRequest(const std::string& baseAddress, const std::string& scriptAndQuery,
                         const SubmitNotices& notices, Transport& transport, Prompter& prompter) {
    if (!FitsRequestUrl(baseAddress, scriptAndQuery)) {
        prompter.ShowMessage(notices.tooLong.text, notices.tooLong.caption, notices.tooLong.icon);
        return SendResult::Refused;
    }
    std::string reply;
    if (transport.RequestToBuffer(reply, kReplyBuffer, baseAddress, scriptAndQuery) != 0)
        return SendResult::Unreachable;
    if (IsServiceRefusal(reply)) {
        prompter.ShowMessage(notices.rejected.text, notices.rejected.caption,
                             notices.rejected.icon);
        return SendResult::Rejected;
    }
    return SendResult::Sent;
}

}  // namespace kgl
