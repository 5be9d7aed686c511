#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kgl::sandbox {

// Hands out the exchange's stamps ("%Y%m%d%H%M%S", local time). A change (an ad added or
// replaced, a message written) is newer than a download when its stamp is greater than the
// download's; so every change gets a stamp above every download stamp issued before it, and every
// download a stamp at or above every change it covers. Nothing changed in the same second as a
// download can be lost that way. Stamps are counted in civil seconds, so a step back of the wall
// clock (daylight saving, a correction) never makes them go down.
class StampClock {
public:
    // Seconds since the epoch of the local civil time (no time zone applied).
    using NowFunction = std::function<int64_t()>;

    explicit StampClock(NowFunction now = LocalCivilNow);

    // Continue after stamps issued by an earlier run (empty or malformed texts are ignored).
    void Restore(const std::string& lastChange, const std::string& lastDownload);

    std::string NextChange();
    std::string NextDownload();

    std::string lastChange() const { return Format(lastChange_); }
    std::string lastDownload() const { return Format(lastDownload_); }

    // Today's date at midnight, the stamp an ad's end of validity is compared with.
    std::string TodayMidnight() const;

    static int64_t LocalCivilNow();
    static std::string Format(int64_t civilSeconds);
    // -1 when `stamp` is not 14 digits of a real date and time.
    static int64_t Parse(const std::string& stamp);

private:
    NowFunction now_;
    int64_t lastChange_ = 0;
    int64_t lastDownload_ = 0;
};

}  // namespace kgl::sandbox
