/*
 * Tests the ad editor's date helpers: wire stamps of the form YYYYMMDDhhmmss, how a picked day
 * becomes a start and an end, whole-day validity counting with its limits, and the shown validity
 * date. Every expected moment is built with Local, so the tests follow the machine's time zone.
 * The DST cases check days that are not 24 hours long.
 */
#include "core/adeditor/AdDates.h"

#include <gtest/gtest.h>

#include "support/Fakes.h"
#include "support/LocalTime.h"

namespace kgl {
namespace {

using test::Local;

TEST(AdDatesTest, WireStampsRoundTrip) {
    const std::time_t moment = Local(2026, 12, 16, 9, 5, 7);
    EXPECT_EQ(WireStamp(moment), "20261216090507");
    EXPECT_EQ(ParseWireStamp("20261216090507"), moment);
    EXPECT_EQ(NowOf(test::FixedClock(2026, 12, 16, 9, 5, 7)), moment);
}

// Parsing needs at least a valid eight-digit date. Missing or non-digit time fields read as zero,
// so "xx" as the hour gives 00:30, and digits past the fourteenth are ignored. Month 13, day 0 and
// hour 25 are refused.
TEST(AdDatesTest, ShortOrBrokenStampsAreReadAsFarAsTheyMakeSense) {
    EXPECT_EQ(ParseWireStamp("20261216"), Local(2026, 12, 16));
    EXPECT_EQ(ParseWireStamp("2026121613"), Local(2026, 12, 16, 13));
    EXPECT_EQ(ParseWireStamp("20261216xx3000"), Local(2026, 12, 16, 0, 30));
    EXPECT_EQ(ParseWireStamp("20261216090507999"), Local(2026, 12, 16, 9, 5, 7));
    for (const char* broken : {"", "2026", "2026-12-16", "20261316000000", "20261200000000",
                               "20261216250000", "abcdefgh"})
        EXPECT_EQ(ParseWireStamp(broken), std::nullopt) << broken;
}

// Any end after the first day of 2037 shows as "Stale", while DayText still prints the real day.
TEST(AdDatesTest, ShownDateTurnsStaleAfterNewYear2037) {
    EXPECT_EQ(ShownValidityDate(Local(2036, 12, 31, 23, 59, 59)), "2036-12-31");
    EXPECT_EQ(ShownValidityDate(Local(2037, 1, 1, 23, 59, 59)), "2037-01-01");
    EXPECT_EQ(ShownValidityDate(Local(2037, 1, 2)), "Stale");
    EXPECT_EQ(ShownValidityDate(Local(2099, 12, 31)), "Stale");
    EXPECT_EQ(DayText(Local(2099, 12, 31, 8)), "2099-12-31");
}

// Picking today starts the ad now rather than at midnight, so its start is never in the past. Any
// other day starts at its midnight. Every day ends at 23:59:59, even on the DST days.
TEST(AdDatesTest, AChosenDayRunsFromItsFirstSecondToItsLast) {
    const std::time_t now = Local(2026, 12, 16, 12, 30, 15);
    EXPECT_EQ(StartOfDay(now), Local(2026, 12, 16));
    EXPECT_EQ(EndOfDay(now), Local(2026, 12, 16, 23, 59, 59));
    struct Case {
        std::time_t day;  // as the picker gives it: midnight
        std::time_t start;
        std::time_t end;
    };
    const Case cases[] = {
        {Local(2026, 12, 16), now, Local(2026, 12, 16, 23, 59, 59)},  // today starts now
        {Local(2026, 12, 23), Local(2026, 12, 23), Local(2026, 12, 23, 23, 59, 59)},
        {Local(2027, 3, 28), Local(2027, 3, 28), Local(2027, 3, 28, 23, 59, 59)},     // DST begins
        {Local(2027, 10, 31), Local(2027, 10, 31), Local(2027, 10, 31, 23, 59, 59)},  // and ends
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChosenStart(c.day, now), c.start) << WireStamp(c.day);
        EXPECT_EQ(ChosenEnd(c.day), c.end) << WireStamp(c.day);
    }
    EXPECT_EQ(WireStamp(ChosenEnd(Local(2026, 12, 23))), "20261223235959");
}

// Worked: 2028-12-18 11:59:59 is 732 days plus 23:59:59 after now, so it truncates to 732 and
// passes. A second later it is 733 days and too long. Yet any end before the start is refused,
// even one that truncates to 0 days.
TEST(AdDatesTest, ValidityIsCountedInWholeDaysTruncatedTowardZero) {
    const std::time_t now = Local(2026, 12, 16, 12);
    struct Case {
        std::time_t end;
        long long days;
        ValidityCheck check;
    };
    const Case cases[] = {
        {now, 0, ValidityCheck::Ok},
        {Local(2026, 12, 16, 23, 59, 59), 0, ValidityCheck::Ok},
        // An end before the start is refused however little it is.
        {Local(2026, 12, 16, 11, 59, 59), 0, ValidityCheck::EndBeforeStart},
        {Local(2026, 12, 15, 12, 0, 1), 0, ValidityCheck::EndBeforeStart},
        {Local(2026, 12, 15, 12), -1, ValidityCheck::EndBeforeStart},
        {Local(2028, 12, 17, 12), 732, ValidityCheck::Ok},
        {Local(2028, 12, 18, 11, 59, 59), 732, ValidityCheck::Ok},
        {Local(2028, 12, 18, 12), 733, ValidityCheck::TooLong},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValidityDays(now, c.end), c.days) << WireStamp(c.end);
        EXPECT_EQ(CheckValidity(now, c.end), c.check) << WireStamp(c.end);
    }
    // Tomorrow as the start, the end of today as the end: a second below zero.
    EXPECT_EQ(CheckValidity(Local(2026, 12, 17), EndOfDay(now)), ValidityCheck::EndBeforeStart);
}

// The latest selectable moment is 732 days after the earliest, at the same clock time, and that
// full range passes CheckValidity.
TEST(AdDatesTest, SelectableDatesRunFromNowFor732Days) {
    const SelectableDates range = SelectableDatesFrom(Local(2026, 12, 16, 12, 30));
    EXPECT_EQ(range.earliest, Local(2026, 12, 16, 12, 30));
    EXPECT_EQ(range.latest, Local(2028, 12, 17, 12, 30));
    EXPECT_EQ(CheckValidity(range.earliest, range.latest), ValidityCheck::Ok);
}

}  // namespace
}  // namespace kgl
