#include "core/store/Stamps.h"

#include <ctime>

namespace kgl {

std::string TodayStamp(const Clock& clock) {
    const std::tm now = clock.LocalNow();
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y%m%d000000", &now);
    return std::string(text, n);
}

}  // namespace kgl
