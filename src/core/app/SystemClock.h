#pragma once

#include <ctime>

#include "core/platform/Clock.h"
#include "core/store/LocalTime.h"

namespace kgl {

// The machine's local date and time.
class SystemClock : public Clock {
public:
    std::tm LocalNow() const override { return LocalTime(std::time(nullptr)); }
};

}  // namespace kgl
