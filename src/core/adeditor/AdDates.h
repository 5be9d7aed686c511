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

// The first and the last second of a moment's local day.
std::time_t StartOfDay(std::time_t moment);
std::time_t EndOfDay(std::time_t moment);

// What a day chosen for an ad's validity stands for. An ad ends with the last second of its last
// day, as the service's other ads do; it starts with the first second of its first day, unless
// that day is today: an ad never starts before it is published.
std::time_t ChosenStart(std::time_t day, std::time_t now);
std::time_t ChosenEnd(std::time_t day);

// Whole days from start to end, truncated toward zero.
long long ValidityDays(std::time_t start, std::time_t end);

// An end before the start, by as little as a second, is refused; so are more than 732 whole days.
enum class ValidityCheck { Ok, EndBeforeStart, TooLong };
ValidityCheck CheckValidity(std::time_t start, std::time_t end);

}  // namespace kgl
