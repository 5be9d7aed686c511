/*
 * Builds today's stamp from the clock and checks that a stamp from the service is 1 to 20 digits.
 */
#include "core/store/Stamps.h"

#include <algorithm>
#include <ctime>

namespace kgl {

std::string TodayStamp(const Clock& clock) {
    const std::tm now = clock.LocalNow();
    char text[32];
    // strftime returns 0 when the text does not fit, which would give an empty stamp.
    const std::size_t n = std::strftime(text, sizeof text, "%Y%m%d000000", &now);
    return std::string(text, n);
}

bool IsPlausibleStamp(std::string_view stamp) {
    constexpr std::size_t kLongestStamp = 20;
    return !stamp.empty() && stamp.size() <= kLongestStamp &&
           std::ranges::all_of(stamp, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace kgl
