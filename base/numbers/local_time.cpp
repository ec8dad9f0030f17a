/*
 * Reads the device clock as a seconds count and turns a seconds count into local calendar fields
 * through the system's time-zone bias.
 */
#include "base/numbers/calendar.h"
#include "wince/api/time.h"

namespace {

CalendarTime calendarRecord;

}  // namespace

int32_t GetCurrentTimeSeconds(int32_t* seconds) {
    SYSTEMTIME now{};
    GetSystemTime(&now);
    const int32_t stamp = SystemTimeToSeconds(now);
    if (seconds) *seconds = stamp;
    return stamp;
}

void GetLocalZoneOffset(int64_t* offsetSeconds, int32_t* daylight) {
    TIME_ZONE_INFORMATION zone{};
    const DWORD state = GetTimeZoneInformation(&zone);
    // Bias counts minutes from local time to UTC, so the sign flips: -60 gives +3600 seconds.
    int64_t offset = -int64_t{zone.Bias} * 60;
    *daylight = -1;
    if (state == TIME_ZONE_ID_STANDARD) *daylight = 0;
    if (state == TIME_ZONE_ID_DAYLIGHT) {
        *daylight = 1;
        offset -= int64_t{zone.DaylightBias} * 60;
    }
    if (state == TIME_ZONE_ID_INVALID) offset = 0;
    *offsetSeconds = offset;
}

CalendarTime* SecondsToCalendar(const int32_t* seconds) {
    int64_t offset = 0;
    int32_t daylight = -1;
    GetLocalZoneOffset(&offset, &daylight);
    ConvertSecondsToCalendar(seconds ? *seconds : 0, offset, daylight, &calendarRecord);
    // The caller gets the one shared record, which the next call overwrites.
    return &calendarRecord;
}
