#include "service/RequestSize.h"

#include "platform/Transport.h"
#include "service/QueryEscape.h"

namespace kgl {

namespace {

// Every caller's reply buffer; the replies of these requests are not read.
constexpr std::size_t kReplyBuffer = 1024;

}  // namespace

bool FitsRequestUrl(std::string_view baseAddress, std::string_view scriptAndQuery) {
    return baseAddress.size() + EscapeUrlText(scriptAndQuery).size() <= kMaxRequestUrl;
}

SendResult SendUnlessTooLong(const std::string& baseAddress, const std::string& scriptAndQuery,
                             const TooLongMessage& tooLong, Transport& transport,
                             Prompter& prompter) {
    if (!FitsRequestUrl(baseAddress, scriptAndQuery)) {
        prompter.ShowMessage(tooLong.text, tooLong.caption, tooLong.icon);
        return SendResult::Refused;
    }
    std::string reply;
    transport.RequestToBuffer(reply, kReplyBuffer, baseAddress, scriptAndQuery);
    return SendResult::Sent;
}

}  // namespace kgl
