#pragma once

#include <ctime>

namespace kgl::test {

// The parts of a local date and time, the daylight saving time left for the system to tell.
inline std::tm LocalParts(int year, int month, int day, int hour = 0, int minute = 0,
                          int second = 0) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    parts.tm_isdst = -1;
    return parts;
}

// The moment a wall clock in the test's time zone shows at the given local date and time.
inline std::time_t Local(int year, int month, int day, int hour = 0, int minute = 0,
                         int second = 0) {
    std::tm parts = LocalParts(year, month, day, hour, minute, second);
    return std::mktime(&parts);
}

}  // namespace kgl::test
