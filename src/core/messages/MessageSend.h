#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/service/SubmitRequest.h"

namespace kgl {

class ServiceSession;

// The three texts of a message, as Windows-1250 bytes; line breaks of the body are CR LF.
struct MessageFields {
    std::string topic;
    std::string text;
    std::string recipient;

    bool operator==(const MessageFields&) const = default;
};

inline constexpr const char* kMessageErrorCaption = "Błąd w informacjach";
inline constexpr const char* kNoRecipientText = "Wpisz adresata wiadomości.";
inline constexpr const char* kNoMessageText = "Wpisz treść wiadomości.";
inline constexpr const char* kUnknownRecipientText =
    "Nie udało się wysłać wiadomości.\r\nSerwis nie zna adresata o takim loginie; sprawdź pole "
    "„Adresat”.";
inline constexpr const char* kMessageTooLongText =
    "Wiadomość jest zbyt długa, aby ją wysłać.\r\nSkróć treść lub temat i spróbuj ponownie.";
inline constexpr const char* kMessageNotSentText =
    "Nie udało się wysłać wiadomości.\r\nSerwer odpowiedział błędem; spróbuj ponownie później.";

// The fields a message cannot go without.
enum class MessageField { Recipient, Text };

struct MessageProblem {
    MessageField field;
    const char* text;
};

// What keeps `message` from being sent: a blank recipient or body, in the dialog's order. A topic
// may stay empty.
[[nodiscard]] std::vector<MessageProblem> CheckMessage(const MessageFields& message);

// "msg.php?login=..&password=..&topic=..&text=..&reciver=.." with every value escaped; the
// service spells the recipient's key "reciver".
std::string BuildMessageQuery(std::string_view login, std::string_view password,
                              const MessageFields& message);

// Sends the message as the session's account after `CheckMessage` (its problems in one box). A
// message too long for one request is refused whole rather than cut, which would lose its end and
// the recipient. The script answers "ERROR" only when no account has the recipient's login.
[[nodiscard]] SendResult SubmitMessage(const MessageFields& message, ServiceSession& session);

}  // namespace kgl
