#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kgl {

// A stored stamp ("%Y%m%d%H%M%S") as people read it: "YYYY-MM-DD HH:MM", or "YYYY-MM-DD" when
// the stamp ends after the day or `withTime` is false. Nothing when the text does not begin with
// the eight date digits: callers show such a text as it is, in their own encoding.
[[nodiscard]] std::optional<std::string> ReadableStamp(std::string_view stamp, bool withTime);

// The date of a stamp, "YYYY-MM-DD", in UTF-8; a text that is no stamp is given as it is
// (Windows-1250 bytes made UTF-8).
[[nodiscard]] std::string StampDateText(std::string_view stamp);

// The same with the time of day, "YYYY-MM-DD HH:MM", when the stamp has its hour and minute
// digits.
[[nodiscard]] std::string StampDateTimeText(std::string_view stamp);

}  // namespace kgl
