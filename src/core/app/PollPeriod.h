#pragma once

#include <algorithm>
#include <cstdint>

namespace kgl {

// The bounds of the poll period the service dictates at login, in milliseconds: a shorter one
// would flood the service with polls and keep a core busy, a longer one would leave news
// unannounced for good.
inline constexpr int32_t kShortestPollPeriod = 10 * 1000;
inline constexpr int32_t kLongestPollPeriod = 60 * 60 * 1000;

// The period the program polls at, for a period of the service above 0.
[[nodiscard]] constexpr int32_t BoundedPollPeriod(int32_t dictated) {
    return std::clamp(dictated, kShortestPollPeriod, kLongestPollPeriod);
}

}  // namespace kgl
