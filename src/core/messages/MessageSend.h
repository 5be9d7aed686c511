#pragma once

#include <string>
#include <string_view>

#include "core/service/SubmitRequest.h"

namespace kgl {

class ServiceSession;

// The three texts of a message, as Windows-1250 bytes; line breaks of the body are CR LF.
struct MessageFields {
    std::string topic;
    std::string text;
    std::string recipient;
};

inline constexpr const char* kMessageTooLongText =
    "Wiadomość jest zbyt długa, aby ją wysłać.\r\nSkróć treść lub temat i spróbuj ponownie.";
inline constexpr const char* kMessageNotSentText =
    "Nie udało się wysłać wiadomości.\r\nSerwer odpowiedział błędem; spróbuj ponownie później.";

// "msg.php?login=..&password=..&topic=..&text=..&reciver=.." with every value escaped; the
// service spells the recipient's key "reciver".
std::string BuildMessageQuery(std::string_view login, std::string_view password,
                              const MessageFields& message);

// Sends the message as the session's account. A message too long for one request is refused whole
// rather than cut, which would lose its end and the recipient.
[[nodiscard]] SendResult SubmitMessage(const MessageFields& message, ServiceSession& session);

}  // namespace kgl
