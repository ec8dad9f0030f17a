// Time stamps (seconds since 1970-01-01 00:00 UTC) and calendar records.
// Records keep a stamp in 32 bits; it is read as unsigned, which covers
// 1970 to 2106 instead of ending in January 2038.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct CalendarTime {
    int32_t seconds;     // 0-59
    int32_t minutes;     // 0-59
    int32_t hours;       // 0-23
    int32_t dayOfMonth;  // 1-31
    int32_t month;       // 0-11
    int32_t yearSince1900;
    int32_t weekday;    // 0 = Sunday
    int32_t dayOfYear;  // 0-365
    int32_t daylight;   // -1 no zone state, 0 standard time, 1 daylight time
};

// The stamp that no date converts to: failure of the conversions below.
constexpr int32_t kNoTimeStamp = -1;

int32_t IsLeapYear(int32_t year);
// Fields taken as they are (no zone adjustment); kNoTimeStamp before 1970,
// after the stamp range, or for a month outside 0-11.
int32_t CalendarToSeconds(const CalendarTime* time);
// The same for a platform date record (month 1-12).
int32_t SystemTimeToSeconds(SYSTEMTIME time);
// The current UTC time; also stored through seconds when it is not NULL.
int32_t GetCurrentTimeSeconds(int32_t* seconds);
// The local time zone's distance from UTC in seconds (daylight saving
// included) and its daylight flag (-1 no zone state), as the device tells it
// now; asking the device takes time.
void GetLocalZoneOffset(int64_t* offsetSeconds, int32_t* daylight);
// Local calendar time of a stamp, in one static record that every call overwrites.
CalendarTime* SecondsToCalendar(const int32_t* seconds);
// The calendar time of a stamp moved by offsetSeconds, with the given daylight flag.
void ConvertSecondsToCalendar(int32_t seconds, int64_t offsetSeconds, int32_t daylight, CalendarTime* out);
void SecondsToFileTime(int32_t seconds, uint32_t* high, uint32_t* low);
