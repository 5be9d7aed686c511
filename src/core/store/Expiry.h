#pragma once

#include <string_view>

namespace kgl {

class AdStore;

// An ad is expired when its date_to compares below today's stamp: byte by byte as signed values
// over the stamp's length, so a date_to that ends first (only the date, or empty) is expired.
bool IsExpiredDate(std::string_view dateTo, std::string_view today);
// The same test of the ad at `index` of the store, read where the store holds it.
bool IsExpiredAt(const AdStore& ads, int index, std::string_view today);

}  // namespace kgl
