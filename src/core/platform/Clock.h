#pragma once

#include <ctime>

namespace kgl {

// The local date and time; tests pin it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::tm LocalNow() const = 0;
};

}  // namespace kgl
