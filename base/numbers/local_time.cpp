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

CalendarTime* SecondsToCalendar(const int32_t* seconds) {
    TIME_ZONE_INFORMATION zone{};
    const DWORD state = GetTimeZoneInformation(&zone);
    int64_t offset = -int64_t{zone.Bias} * 60;
    int32_t daylight = -1;
    if (state == TIME_ZONE_ID_STANDARD) daylight = 0;
    if (state == TIME_ZONE_ID_DAYLIGHT) {
        daylight = 1;
        offset -= int64_t{zone.DaylightBias} * 60;
    }
    if (state == TIME_ZONE_ID_INVALID) offset = 0;
    ConvertSecondsToCalendar(seconds ? *seconds : 0, offset, daylight, &calendarRecord);
    return &calendarRecord;
}
