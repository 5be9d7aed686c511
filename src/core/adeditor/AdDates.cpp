/*
 * Converts between time_t moments and local-time texts: the fourteen-digit wire stamp, the day
 * text and the shown validity date. It also computes day bounds, the start and end chosen for
 * picked days, and whether a validity span is allowed. Each conversion goes through local time,
 * with mktime and tm_isdst set to -1 so the library decides daylight saving.
 */
#include "core/adeditor/AdDates.h"

#include "core/store/KeyValue.h"
#include "core/store/LocalTime.h"

namespace kgl {

namespace {

constexpr long long kSecondsPerDay = 86400;

std::string Format(std::time_t moment, const char* format) {
    const std::tm parts = LocalTime(moment);
    char text[64];
    // strftime gives 0 when the text does not fit in 64 bytes, which makes the result empty.
    const std::size_t n = std::strftime(text, sizeof text, format, &parts);
    return std::string(text, n);
}

// The decimal number of `count` digits at `pos`, or -1 when they are not all there.
int DigitsAt(std::string_view text, std::size_t pos, std::size_t count) {
    // A stamp too short for the field gives -1, so ParseWireStamp refuses it.
    if (pos + count > text.size())
        return -1;
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        // "2024" builds up as 2, 20, 202, 2024.
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// A missing or non-digit field counts as zero, so an eight-digit stamp means midnight of that day.
int OptionalDigitsAt(std::string_view text, std::size_t pos) {
    const int value = DigitsAt(text, pos, 2);
    return value < 0 ? 0 : value;
}

}  // namespace

std::time_t NowOf(const Clock& clock) {
    std::tm now = clock.LocalNow();
    // -1 lets mktime work out whether daylight saving applies at that moment.
    now.tm_isdst = -1;
    return std::mktime(&now);
}

std::string WireStamp(std::time_t moment) {
    return Format(moment, "%Y%m%d%H%M%S");
}

std::optional<std::time_t> ParseWireStamp(std::string_view stamp) {
    const int year = DigitsAt(stamp, 0, 4);
    const int month = DigitsAt(stamp, 4, 2);
    const int day = DigitsAt(stamp, 6, 2);
    const int hour = OptionalDigitsAt(stamp, 8);
    const int minute = OptionalDigitsAt(stamp, 10);
    const int second = OptionalDigitsAt(stamp, 12);
    if (year < 0 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        second > 59)
        return std::nullopt;
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    parts.tm_isdst = -1;
    const std::time_t moment = std::mktime(&parts);
    // mktime returns -1 when the parts cannot be turned into a moment.
    if (moment == static_cast<std::time_t>(-1))
        return std::nullopt;
    return moment;
}

std::string DayText(std::time_t moment) {
    return Format(moment, "%Y-%m-%d");
}

std::string ShownValidityDate(std::time_t moment) {
    // The service stores permanent ads with a far end date; the day after 2037-01-01 marks them.
    const std::string day = Format(moment, "%Y%m%d");
    if (ComparePrefix(day.c_str(), "20370101000000") == 1)
        return "Stale";
    return DayText(moment);
}

SelectableDates SelectableDatesFrom(std::time_t now) {
    std::tm latest = LocalTime(now);
    // Adding the days to the day of the month relies on mktime to carry the overflow into later
    // months and years.
    latest.tm_mday += kMaxValidityDays;
    latest.tm_isdst = -1;
    return {now, std::mktime(&latest)};
}

namespace {

// Keeps the local date of `moment` and sets only its time of day.
std::time_t AtTimeOfDay(std::time_t moment, int hour, int minute, int second) {
    std::tm parts = LocalTime(moment);
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

}  // namespace

std::time_t StartOfDay(std::time_t moment) {
    return AtTimeOfDay(moment, 0, 0, 0);
}

std::time_t EndOfDay(std::time_t moment) {
    return AtTimeOfDay(moment, 23, 59, 59);
}

std::time_t ChosenStart(std::time_t day, std::time_t now) {
    // Picking today's date keeps the current moment; any other day starts at its midnight.
    return StartOfDay(day) == StartOfDay(now) ? now : StartOfDay(day);
}

std::time_t ChosenEnd(std::time_t day) {
    return EndOfDay(day);
}

long long ValidityDays(std::time_t start, std::time_t end) {
    // Integer division cuts off part days: a span of 172799 seconds counts as 1 day.
    return (static_cast<long long>(end) - static_cast<long long>(start)) / kSecondsPerDay;
}

ValidityCheck CheckValidity(std::time_t start, std::time_t end) {
    // This is checked first, so a negative span never reaches the day count.
    if (end < start)
        return ValidityCheck::EndBeforeStart;
    if (ValidityDays(start, end) > kMaxValidityDays)
        return ValidityCheck::TooLong;
    return ValidityCheck::Ok;
}

}  // namespace kgl
