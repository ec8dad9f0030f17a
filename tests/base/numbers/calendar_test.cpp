/*
 * Checks the conversions between calendar fields, 32-bit second stamps, SYSTEMTIME and file times.
 * Two helpers build the input from ordinary dates, and a table is then run in both directions, to
 * a stamp and back to fields. Stamps travel as int32_t but are read as unsigned, which is why
 * dates from 2038 to 2106 appear throughout. The last test changes the TZ variable of the process
 * and has to put it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/numbers/calendar.h"

namespace {

// Takes a full year and a month from 1 to 12, while the structure counts years from 1900 and
// months from 0: March 2000 becomes 100 and 2. Weekday and day of year stay zero, so a conversion
// to seconds has to manage without them.
CalendarTime Calendar(int32_t year, int32_t month, int32_t day, int32_t h, int32_t m, int32_t s) {
    CalendarTime t{};
    t.yearSince1900 = year - 1900;
    t.month = month - 1;
    t.dayOfMonth = day;
    t.hours = h;
    t.minutes = m;
    t.seconds = s;
    return t;
}

// SYSTEMTIME holds the full year and counts months from 1, so nothing is shifted here, unlike in
// the helper above.
SYSTEMTIME SystemTime(int year, int month, int day, int h, int m, int s) {
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(year);
    t.wMonth = static_cast<WORD>(month);
    t.wDay = static_cast<WORD>(day);
    t.wHour = static_cast<WORD>(h);
    t.wMinute = static_cast<WORD>(m);
    t.wSecond = static_cast<WORD>(s);
    return t;
}

}  // namespace

TEST(Calendar, LeapYears) {
    EXPECT_EQ(IsLeapYear(2000), 1);
    EXPECT_EQ(IsLeapYear(1900), 0);
    EXPECT_EQ(IsLeapYear(2024), 1);
    EXPECT_EQ(IsLeapYear(2023), 0);
}

TEST(Calendar, DatesToStampsAndBack) {
    struct Case {
        int year, month, day, h, m, s;
        uint32_t stamp;
        int weekday, dayOfYear;
    };
    // The rows sit on edges: around the leap day of 2000, at year ends, and at 2100, which is no
    // leap year, so that 1 March has day-of-year 59 there and 60 in 2000.
    const Case cases[] = {
        {2000, 3, 1, 0, 0, 0, 951868800u, 3, 60},
        {2000, 2, 29, 12, 0, 0, 951825600u, 2, 59},
        {1999, 12, 31, 23, 59, 59, 946684799u, 5, 364},
        {2000, 1, 1, 0, 0, 0, 946684800u, 6, 0},
        {1972, 1, 1, 0, 0, 0, 63072000u, 6, 0},
        {1971, 12, 31, 23, 59, 59, 63071999u, 5, 364},
        {1970, 1, 1, 0, 0, 0, 0u, 4, 0},
        // Beyond January 2038: a 32-bit stamp read as unsigned.
        {2038, 1, 19, 3, 14, 8, 0x80000000u, 2, 18},
        {2100, 3, 1, 0, 0, 0, 4107542400u, 1, 59},
        {2106, 2, 7, 6, 28, 14, 0xFFFFFFFEu, 0, 37},
    };
    for (const Case& k : cases) {
        const CalendarTime in = Calendar(k.year, k.month, k.day, k.h, k.m, k.s);
        // Stamps from 0x80000000 turn negative here; the conversions must still treat them as
        // later dates.
        const int32_t stamp = static_cast<int32_t>(k.stamp);
        EXPECT_EQ(CalendarToSeconds(&in), stamp) << k.year << "-" << k.month << "-" << k.day;
        EXPECT_EQ(SystemTimeToSeconds(SystemTime(k.year, k.month, k.day, k.h, k.m, k.s)), stamp);
        CalendarTime out{};
        ConvertSecondsToCalendar(stamp, 0, 0, &out);
        EXPECT_EQ(out.yearSince1900, k.year - 1900) << k.stamp;
        EXPECT_EQ(out.month, k.month - 1) << k.stamp;
        EXPECT_EQ(out.dayOfMonth, k.day) << k.stamp;
        EXPECT_EQ(out.hours * 3600 + out.minutes * 60 + out.seconds, k.h * 3600 + k.m * 60 + k.s);
        EXPECT_EQ(out.weekday, k.weekday) << k.stamp;
        EXPECT_EQ(out.dayOfYear, k.dayOfYear) << k.stamp;
    }
}

TEST(Calendar, OutOfRangeDatesGiveNoStamp) {
    const CalendarTime before = Calendar(1969, 12, 31, 23, 59, 59);
    // One second past the largest unsigned 32-bit value, so a wrapped sum would come out as 0, the
    // stamp of 1970.
    const CalendarTime after = Calendar(2106, 2, 7, 6, 28, 16);
    CalendarTime badMonth = Calendar(2000, 1, 1, 0, 0, 0);
    // Months count from 0, so 12 would be a thirteenth month.
    badMonth.month = 12;
    EXPECT_EQ(CalendarToSeconds(&before), kNoTimeStamp);
    EXPECT_EQ(CalendarToSeconds(&after), kNoTimeStamp);
    EXPECT_EQ(CalendarToSeconds(&badMonth), kNoTimeStamp);
    EXPECT_EQ(CalendarToSeconds(nullptr), kNoTimeStamp);
    EXPECT_EQ(SystemTimeToSeconds(SystemTime(2000, 13, 1, 0, 0, 0)), kNoTimeStamp);
    EXPECT_EQ(SystemTimeToSeconds(SystemTime(1969, 12, 31, 0, 0, 0)), kNoTimeStamp);
}

TEST(Calendar, LocalOffsetMovesAcrossDaysAndYears) {
    CalendarTime out{};
    // One hour west of UTC at the first second: still 1969 locally.
    ConvertSecondsToCalendar(0, -3600, 0, &out);
    EXPECT_EQ(out.yearSince1900, 69);
    EXPECT_EQ(out.month, 11);
    EXPECT_EQ(out.dayOfMonth, 31);
    EXPECT_EQ(out.hours, 23);
    EXPECT_EQ(out.weekday, 3);
    EXPECT_EQ(out.dayOfYear, 364);
    // 23:59:59 UTC on 29 February plus 7200 seconds is 01:59:59 on 1 March. The daylight argument
    // reaches the result but adds no hour of its own.
    ConvertSecondsToCalendar(951868800 - 1, 7200, 1, &out);
    EXPECT_EQ(out.month, 2);
    EXPECT_EQ(out.dayOfMonth, 1);
    EXPECT_EQ(out.hours, 1);
    EXPECT_EQ(out.minutes, 59);
    EXPECT_EQ(out.daylight, 1);
}

TEST(Calendar, FileTimes) {
    uint32_t high = 0, low = 0;
    SecondsToFileTime(0, &high, &low);
    // File times count units of 100 nanoseconds from 1601; this constant is the distance to 1970,
    // and each second adds 10000000.
    EXPECT_EQ((uint64_t{high} << 32) | low, 116444736000000000ull);
    SecondsToFileTime(951868800, &high, &low);
    EXPECT_EQ((uint64_t{high} << 32) | low, 951868800ull * 10000000ull + 116444736000000000ull);
    SecondsToFileTime(static_cast<int32_t>(0x80000000u), &high, &low);
    EXPECT_EQ((uint64_t{high} << 32) | low, 0x80000000ull * 10000000ull + 116444736000000000ull);
}

TEST(Calendar, DeviceClockAndZone) {
    int32_t stored = 0;
    const int32_t now = GetCurrentTimeSeconds(&stored);
    EXPECT_EQ(now, stored);
    EXPECT_GT(static_cast<uint32_t>(now), 1700000000u);  // after November 2023
    EXPECT_GE(static_cast<uint32_t>(GetCurrentTimeSeconds(nullptr)), static_cast<uint32_t>(now));

    const char* saved = std::getenv("TZ");
    // The text is copied because setenv may invalidate what getenv returned; afterwards the old
    // pointer only tells whether TZ was set at all.
    const std::string savedZone = saved ? saved : "";
    setenv("TZ", "EST5", 1);          // five hours west of UTC, no daylight time
    const int32_t stamp = 951868800;  // 2000-03-01 00:00 UTC
    const CalendarTime* local = SecondsToCalendar(&stamp);
    EXPECT_EQ(local->dayOfMonth, 29);
    EXPECT_EQ(local->month, 1);
    EXPECT_EQ(local->hours, 19);
    EXPECT_EQ(local->daylight, -1);
    setenv("TZ", "UTC0", 1);
    local = SecondsToCalendar(&stamp);
    EXPECT_EQ(local->dayOfMonth, 1);
    EXPECT_EQ(local->month, 2);
    EXPECT_EQ(local->yearSince1900, 100);
    EXPECT_EQ(local->weekday, 3);
    EXPECT_EQ(local->dayOfYear, 60);
    if (saved)
        setenv("TZ", savedZone.c_str(), 1);
    else
        unsetenv("TZ");
}
