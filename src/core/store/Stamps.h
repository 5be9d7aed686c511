#pragma once

#include <string>

#include "core/platform/Clock.h"

namespace kgl {

// Today's stamp: the local date as "%Y%m%d000000" (14 digits), the bound of expiry.
std::string TodayStamp(const Clock& clock);

}  // namespace kgl
