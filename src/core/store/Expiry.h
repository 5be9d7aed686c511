#pragma once

#include "core/store/Adv.h"

namespace kgl {

// An ad is expired when its date_to compares below today's stamp: byte by byte as signed values
// over the stamp's length, so a date_to that ends first (only the date, or empty) is expired.
bool IsExpired(const ADV& ad, const char* today);

}  // namespace kgl
