#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "core/platform/Clock.h"

namespace kgl {

// The validity of an ad: two moments in local time, one-second resolution.

// An ad may run at most this many whole days; 732, so that two years with a leap day fit.
constexpr int kMaxValidityDays = 732;

// The current moment of `clock`.
std::time_t NowOf(const Clock& clock);

// The stamp sent and stored for a moment: "%Y%m%d%H%M%S".
std::string WireStamp(std::time_t moment);

// A stored stamp back to a moment. Year, month and day are the first eight digits; the hour,
// minute and second pairs after them count where present and are 0 where the text ends early.
// Anything else (non-digits in the date, impossible values) gives nothing.
std::optional<std::time_t> ParseWireStamp(std::string_view stamp);

// The day of a moment as shown in date fields: "%Y-%m-%d".
std::string DayText(std::time_t moment);

// A stored validity date as shown: "Stale" (permanent) for 2 January 2037 and later, else the day.
std::string ShownValidityDate(std::time_t moment);

// The days that can be chosen for an ad opened at `now`: from that moment to 732 days later.
struct SelectableDates {
    std::time_t earliest;
    std::time_t latest;
};
SelectableDates SelectableDatesFrom(std::time_t now);

// Whole days from start to end, truncated toward zero.
long long ValidityDays(std::time_t start, std::time_t end);

enum class ValidityCheck { Ok, EndBeforeStart, TooLong };
ValidityCheck CheckValidity(std::time_t start, std::time_t end);

}  // namespace kgl
