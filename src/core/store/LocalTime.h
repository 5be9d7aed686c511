#pragma once

#include <ctime>

namespace kgl {

// `moment` in the machine's local time zone, as the thread-safe call of the system gives it.
[[nodiscard]] std::tm LocalTime(std::time_t moment);

}  // namespace kgl
