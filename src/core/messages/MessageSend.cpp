/*
 * Checks a message, builds its request query and sends it through the session. SubmitMessage runs
 * the check first and contacts the service only when no required field is blank, reporting every
 * problem together.
 */
#include "core/messages/MessageSend.h"

#include "core/service/QueryEscape.h"
#include "core/service/ServiceSession.h"
#include "core/store/BlankText.h"

namespace kgl {

std::vector<MessageProblem> CheckMessage(const MessageFields& message) {
    std::vector<MessageProblem> problems;
    if (IsBlank(message.recipient))
        problems.push_back({MessageField::Recipient, kNoRecipientText});
    if (IsBlank(message.text))
        problems.push_back({MessageField::Text, kNoMessageText});
    return problems;
}

std::string BuildMessageQuery(std::string_view login, std::string_view password,
                              const MessageFields& message) {
    // Each value is escaped, so an & or = in the body or topic cannot split the query.
    return "msg.php?login=" + EscapeQueryValue(login) + "&password=" + EscapeQueryValue(password) +
           "&topic=" + EscapeQueryValue(message.topic) + "&text=" + EscapeQueryValue(message.text) +
           "&reciver=" + EscapeQueryValue(message.recipient);
}

SendResult SubmitMessage(const MessageFields& message, ServiceSession& session) {
    const std::vector<MessageProblem> problems = CheckMessage(message);
    if (!problems.empty()) {
        std::string text;
        for (const MessageProblem& problem : problems)
            text += (text.empty() ? "" : "\r\n") + std::string(problem.text);
        session.prompter().ShowMessage(text, kMessageErrorCaption, MessageIcon::Information);
        return SendResult::Refused;
    }
    // The credentials are read at send time, so the query carries the session's current account.
    const Credentials& account = session.credentials();
    return session.Submit(BuildMessageQuery(account.login, account.password, message),
                          {{kMessageTooLongText, "", MessageIcon::Exclamation},
                           {kMessageNotSentText, "Błąd", MessageIcon::Error},
                           Notice{kUnknownRecipientText, "Błąd", MessageIcon::Error}});
}

}  // namespace kgl
