#pragma once

#include <string>
#include <string_view>

namespace kgl {

// A message's stored writing date as the inbox shows it: "2026-12-17 04:15" from
// "20261217041537", "2026-12-17" when the stamp ends after the day; any other text as stored.
[[nodiscard]] std::string ShownWriteDate(std::string_view stamp);

// The topic of a reply: "Re: <title>", and the title as it is when it already begins with "Re:"
// (any letter case).
[[nodiscard]] std::string ReplyTopic(std::string_view title);

}  // namespace kgl
