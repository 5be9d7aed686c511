#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Prompter.h"

namespace kgl {

class Transport;

// The longest whole address (base address, script and query) a request may have; the service's
// web server refuses longer ones, and a cut one would lose its trailing values.
constexpr std::size_t kMaxRequestUrl = 8000;

// Whether base address and script-and-query, as the transport will send them, fit kMaxRequestUrl.
bool FitsRequestUrl(std::string_view baseAddress, std::string_view scriptAndQuery);

enum class SendResult {
    Refused,  // the user has been told why; nothing was sent
    Sent,     // the request went out (its reply is not examined)
};

// What the user is told when a request is too long to send.
struct TooLongMessage {
    const char* text;
    const char* caption;
    MessageIcon icon;
};

// Sends a request whose reply nobody reads, unless it does not fit kMaxRequestUrl: then the user
// is told `tooLong` and nothing is sent, rather than a cut request.
SendResult SendUnlessTooLong(const std::string& baseAddress, const std::string& scriptAndQuery,
                             const TooLongMessage& tooLong, Transport& transport,
                             Prompter& prompter);

}  // namespace kgl
