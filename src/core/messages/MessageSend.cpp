#include "messages/MessageSend.h"

#include "service/QueryEscape.h"

namespace kgl {

std::string BuildMessageQuery(std::string_view login, std::string_view password,
                              const MessageFields& message) {
    return "msg.php?login=" + EscapeQueryValue(login) + "&password=" + EscapeQueryValue(password) +
           "&topic=" + EscapeQueryValue(message.topic) + "&text=" + EscapeQueryValue(message.text) +
           "&reciver=" + EscapeQueryValue(message.recipient);
}

SendResult SubmitMessage(const MessageFields& message, const std::string& login,
                         const std::string& password, const std::string& baseAddress,
                         Transport& transport, Prompter& prompter) {
    return SubmitRequest(baseAddress, BuildMessageQuery(login, password, message),
                         {{kMessageTooLongText, "", MessageIcon::Exclamation},
                          {kMessageNotSentText, "Błąd", MessageIcon::Error}},
                         transport, prompter);
}

}  // namespace kgl
