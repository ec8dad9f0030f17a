/*
 * Converts calendar fields to 32-bit second stamps and back, and stamps to file times. Both
 * encoders pass through StampOf, which checks the range and counts days with a closed formula; the
 * decoder instead walks year by year and month by month from 1970. No state is kept between calls.
 */
#include "base/numbers/calendar.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kStampLimit = 0xFFFFFFFFll;  // the last second a stamp holds
// Days before each month in a common year.
constexpr int32_t DAYS_BEFORE_MONTH[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

int64_t LeapYearsThrough(int64_t year) { return year / 4 - year / 100 + year / 400; }

// For 2000-03-01: 10950 days for 30 years, 7 leap days through 1999, 59 days before March and 1
// for 29 February give 11017.
int64_t DaysSince1970(int64_t year, int32_t monthIndex, int64_t day) {
    int64_t days = 365 * (year - 1970) + LeapYearsThrough(year - 1) - LeapYearsThrough(1969);
    days += DAYS_BEFORE_MONTH[monthIndex];
    if (monthIndex > 1 && IsLeapYear(static_cast<int32_t>(year))) ++days;
    return days + day - 1;
}

int32_t StampOf(int64_t year, int32_t monthIndex, int64_t day, int64_t hours, int64_t minutes, int64_t seconds) {
    // The month must be checked before it indexes the table. Day and time fields are not checked
    // but carry over: 31 April counts as 1 May.
    if (year < 1970 || year > 2106 || monthIndex < 0 || monthIndex > 11) return kNoTimeStamp;
    const int64_t stamp = DaysSince1970(year, monthIndex, day) * kSecondsPerDay + hours * 3600 + minutes * 60 + seconds;
    if (stamp < 0 || stamp > kStampLimit) return kNoTimeStamp;
    // Stamps from 2^31 up come out negative; readers cast back to uint32_t to recover them.
    return static_cast<int32_t>(static_cast<uint32_t>(stamp));
}

// Rounds down where C++ division truncates toward zero: second -1 belongs to day -1, at second
// 86399 of that day.
int64_t FloorDivide(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace

int32_t IsLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 1 : 0; }

int32_t CalendarToSeconds(const CalendarTime* time) {
    if (time == nullptr) return kNoTimeStamp;
    return StampOf(int64_t{time->yearSince1900} + 1900, time->month, time->dayOfMonth, time->hours, time->minutes,
                   time->seconds);
}

int32_t SystemTimeToSeconds(SYSTEMTIME time) {
    return StampOf(time.wYear, time.wMonth - 1, time.wDay, time.wHour, time.wMinute, time.wSecond);
}

void ConvertSecondsToCalendar(int32_t seconds, int64_t offsetSeconds, int32_t daylight, CalendarTime* out) {
    const int64_t t = int64_t{static_cast<uint32_t>(seconds)} + offsetSeconds;
    int64_t days = FloorDivide(t, kSecondsPerDay);
    const int64_t secondOfDay = t - days * kSecondsPerDay;
    // The second % 7 lifts negative remainders: day -5 gives -1, then 6, a Saturday.
    out->weekday = static_cast<int32_t>(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday

    int64_t year = 1970;
    // A negative offset can lead before 1970: day -1 becomes day 364 of 1969. The loop ends with
    // days inside the year.
    for (;;) {
        if (days < 0) {
            --year;
            days += 365 + IsLeapYear(static_cast<int32_t>(year));
            continue;
        }
        const int64_t length = 365 + IsLeapYear(static_cast<int32_t>(year));
        if (days < length) break;
        days -= length;
        ++year;
    }
    out->dayOfYear = static_cast<int32_t>(days);
    int32_t month = 0;
    while (month < 11) {
        const int32_t length = month == 1 ? 28 + IsLeapYear(static_cast<int32_t>(year))
                                          : (month == 3 || month == 5 || month == 8 || month == 10 ? 30 : 31);
        if (days < length) break;
        days -= length;
        ++month;
    }
    out->dayOfMonth = static_cast<int32_t>(days) + 1;
    out->month = month;
    out->yearSince1900 = static_cast<int32_t>(year - 1900);
    out->hours = static_cast<int32_t>(secondOfDay / 3600);
    out->minutes = static_cast<int32_t>(secondOfDay % 3600 / 60);
    out->seconds = static_cast<int32_t>(secondOfDay % 60);
    out->daylight = daylight;
}

void SecondsToFileTime(int32_t seconds, uint32_t* high, uint32_t* low) {
    // File times count 100 ns ticks from 1601; the added constant is the distance to 1970.
    const uint64_t fileTime = uint64_t{static_cast<uint32_t>(seconds)} * 10000000ull + 116444736000000000ull;
    if (high) *high = static_cast<uint32_t>(fileTime >> 32);
    if (low) *low = static_cast<uint32_t>(fileTime);
}
