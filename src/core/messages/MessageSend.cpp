#include "core/messages/MessageSend.h"

#include "core/service/QueryEscape.h"
#include "core/service/ServiceSession.h"

namespace kgl {

std::string BuildMessageQuery(std::string_view login, std::string_view password,
                              const MessageFields& message) {
    return "msg.php?login=" + EscapeQueryValue(login) + "&password=" + EscapeQueryValue(password) +
           "&topic=" + EscapeQueryValue(message.topic) + "&text=" + EscapeQueryValue(message.text) +
           "&reciver=" + EscapeQueryValue(message.recipient);
}

SendResult SubmitMessage(const MessageFields& message, ServiceSession& session) {
    const Credentials& account = session.credentials();
    return session.Submit(BuildMessageQuery(account.login, account.password, message),
                          {{kMessageTooLongText, "", MessageIcon::Exclamation},
                           {kMessageNotSentText, "Błąd", MessageIcon::Error}});
}

}  // namespace kgl
