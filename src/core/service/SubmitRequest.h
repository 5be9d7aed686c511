#pragma once

#include <optional>
#include <string_view>

#include "core/platform/Prompter.h"

namespace kgl {

// How sending what the user wrote (an ad, a message, the company profile) ended. Only Sent means
// the service has it; on anything else the caller keeps the user's text for another try.
enum class SendResult {
    Refused,      // too long for one request; the user has been told and nothing was sent
    Unreachable,  // the service could not be reached; the transport has told the user
    Rejected,     // the service answered that it did not take it; the user has been told
    Sent,         // the service took it
};

// A box the user is shown.
struct Notice {
    const char* text;
    const char* caption;
    MessageIcon icon;
};

// What the user is told when a submission is too long to send or the service rejects it.
struct SubmitNotices {
    Notice tooLong;
    Notice rejected;
    // Told instead of `rejected` when the script answered "ERROR" and gives that word one cause
    // (msg.php: no account has the recipient's login). The account's own refusals ("WRONG_PW",
    // "BLOCKED") are always `rejected`.
    std::optional<Notice> error = std::nullopt;
};

// Whether the service's reply to a submission says it was not taken. The scripts answer "OK"
// when they took it and "ERROR" when they did not, or "WRONG_PW" / "BLOCKED" when the account
// may not write; any other reply counts as taken.
[[nodiscard]] bool IsServiceRefusal(std::string_view reply);

// The box for a reply that `IsServiceRefusal`.
[[nodiscard]] const Notice& RefusalNotice(std::string_view reply, const SubmitNotices& notices);

}  // namespace kgl
