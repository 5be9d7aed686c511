#include "messages/MessageSend.h"

#include "platform/Prompter.h"
#include "platform/Transport.h"
#include "service/QueryEscape.h"
#include "service/RequestSize.h"

namespace kgl {

namespace {

constexpr std::size_t kReplyBuffer = 1024;

}  // namespace

std::string BuildMessageQuery(std::string_view login, std::string_view password,
                              const MessageFields& message) {
    return "msg.php?login=" + EscapeQueryValue(login) + "&password=" + EscapeQueryValue(password) +
           "&topic=" + EscapeQueryValue(message.topic) + "&text=" + EscapeQueryValue(message.text) +
           "&reciver=" + EscapeQueryValue(message.recipient);
}

MessageSendResult SubmitMessage(const MessageFields& message, const std::string& login,
                                const std::string& password, const std::string& baseAddress,
                                Transport& transport, Prompter& prompter) {
    const std::string path = BuildMessageQuery(login, password, message);
    if (!FitsRequestUrl(baseAddress, path)) {
        prompter.ShowMessage(kMessageTooLongText, "", MessageIcon::Exclamation);
        return MessageSendResult::Refused;
    }
    std::string reply;
    transport.RequestToBuffer(reply, kReplyBuffer, baseAddress, path);
    return MessageSendResult::Sent;
}

}  // namespace kgl
