#pragma once

#include <string_view>

#include "core/store/Adv.h"

namespace kgl {

// An ad is expired when its date_to compares below today's stamp: byte by byte as signed values
// over the stamp's length, so a date_to that ends first (only the date, or empty) is expired.
bool IsExpired(const ADV& ad, const char* today);
// The same test of a date_to text up to its NUL.
bool IsExpiredDate(std::string_view dateTo, std::string_view today);

}  // namespace kgl
