#pragma once

#include <ctime>

#include "core/platform/Clock.h"

namespace kgl {

// The machine's local date and time.
class SystemClock : public Clock {
public:
    std::tm LocalNow() const override {
        std::time_t now = std::time(nullptr);
        std::tm local{};
#ifdef _WIN32
        localtime_s(&local, &now);
#else
        localtime_r(&now, &local);
#endif
        return local;
    }
};

}  // namespace kgl
