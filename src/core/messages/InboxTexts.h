#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/messages/MessageSend.h"

namespace kgl {

// A message's stored writing date as the inbox shows it: "2026-12-17 04:15" from
// "20261217041537", "2026-12-17" when the stamp ends after the day; any other text as stored.
[[nodiscard]] std::string ShownWriteDate(std::string_view stamp);

// The topic of a reply: "Re: <title>", and the title as it is when it already begins with "Re:"
// (any letter case).
[[nodiscard]] std::string ReplyTopic(std::string_view title);

// The body a reply starts with: a line for the answer, a blank line, then the original (CR LF
// line breaks) with "> " before each of its lines; CR LF between the lines.
[[nodiscard]] std::string QuotedReply(std::string_view original);

// A reply to a received message (its title, CR LF body and sender): to the sender, under
// `ReplyTopic`, starting with `QuotedReply`.
[[nodiscard]] MessageFields ReplyFields(std::string_view title, std::string_view body,
                                        std::string_view sender);

// The topic of a message about an ad, Windows-1250: "Ładunek Poznań – Berlin, nr 12345"; a route
// end the ad leaves open is left out ("Pojazd Poznań, nr 12345").
[[nodiscard]] std::string AdMessageTopic(char pl, std::string_view cityFrom,
                                         std::string_view cityTo, int32_t id);

}  // namespace kgl
