/*
 * Splits a moment into local-time parts, filled in place by localtime_s.
 */
#include "core/store/LocalTime.h"

namespace kgl {

std::tm LocalTime(std::time_t moment) {
    std::tm parts{};
    localtime_s(&parts, &moment);
    return parts;
}

}  // namespace kgl
