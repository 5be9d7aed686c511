#pragma once

#include <string>
#include <string_view>

#include "core/platform/Clock.h"

namespace kgl {

// Today's stamp: the local date as "%Y%m%d000000" (14 digits), the bound of expiry.
std::string TodayStamp(const Clock& clock);

// Whether a stamp from the service can be one: 1 to 20 digits (the service's are 14). Anything
// else would be sent back with every request and stored in conf.kgl.
[[nodiscard]] bool IsPlausibleStamp(std::string_view stamp);

}  // namespace kgl
