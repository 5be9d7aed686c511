/*
 * Issues ordered change and download stamps as 14-digit texts of local civil time. Both counters
 * are held in civil seconds, and each Next call takes the maximum of the clock and both counters,
 * so neither sequence goes back and a change always lands above the last download. Restore raises
 * the counters from stamps saved by an earlier run. Format and Parse convert between seconds and
 * text with gmtime_r and timegm, which apply no zone to values that are already civil.
 */
#include "StampClock.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "Wire.h"

namespace kgl::sandbox {

StampClock::StampClock(NowFunction now) : now_(std::move(now)) {}

void StampClock::Restore(const std::string& lastChange, const std::string& lastDownload) {
    // Parse gives -1 for empty or bad text, which max discards against the counter's starting 0.
    lastChange_ = std::max(lastChange_, Parse(lastChange));
    lastDownload_ = std::max(lastDownload_, Parse(lastDownload));
}

std::string StampClock::NextChange() {
    // After a download at 100, a change at clock 100 gets 101, strictly above it.
    lastChange_ = std::max({now_(), lastDownload_ + 1, lastChange_});
    return Format(lastChange_);
}

std::string StampClock::NextDownload() {
    // A download may share a change's second but never falls below it.
    lastDownload_ = std::max({now_(), lastChange_, lastDownload_});
    return Format(lastDownload_);
}

std::string StampClock::TodayMidnight() const {
    const int64_t now = now_();
    // The double modulo keeps the remainder non-negative before the epoch: now -10 gives remainder
    // 86390, so midnight is -86400.
    return Format(now - ((now % 86400) + 86400) % 86400);
}

int64_t StampClock::LocalCivilNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // timegm reads the local broken-down time as if it were UTC, which folds the zone offset into
    // the seconds.
    return static_cast<int64_t>(timegm(&local));
}

std::string StampClock::Format(int64_t civilSeconds) {
    const auto seconds = static_cast<std::time_t>(civilSeconds);
    std::tm civil{};
    gmtime_r(&seconds, &civil);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", civil.tm_year + 1900,
                  civil.tm_mon + 1, civil.tm_mday, civil.tm_hour, civil.tm_min, civil.tm_sec);
    return text;
}

int64_t StampClock::Parse(const std::string& stamp) {
    if (stamp.size() != 14 || !IsDigits(stamp)) {
        return -1;
    }
    std::tm civil{};
    civil.tm_year = std::stoi(stamp.substr(0, 4)) - 1900;
    civil.tm_mon = std::stoi(stamp.substr(4, 2)) - 1;
    civil.tm_mday = std::stoi(stamp.substr(6, 2));
    civil.tm_hour = std::stoi(stamp.substr(8, 2));
    civil.tm_min = std::stoi(stamp.substr(10, 2));
    civil.tm_sec = std::stoi(stamp.substr(12, 2));
    const int64_t seconds = static_cast<int64_t>(timegm(&civil));
    // The round trip rejects fields that timegm normalises, such as month 13 or second 60.
    return Format(seconds) == stamp ? seconds : -1;
}

}  // namespace kgl::sandbox
