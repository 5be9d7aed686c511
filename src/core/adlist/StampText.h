#pragma once

#include <string>
#include <string_view>

namespace kgl {

// A stored stamp ("%Y%m%d%H%M%S", Windows-1250 bytes) as people read it, in UTF-8: "YYYY-MM-DD"
// from its eight date digits. A text that does not begin with them is given as it is.
std::string StampDateText(std::string_view stamp);

// The same with the time of day, "YYYY-MM-DD HH:MM", when the stamp has its hour and minute
// digits; a stamp of the date alone gives the date.
std::string StampDateTimeText(std::string_view stamp);

}  // namespace kgl
