// Clock, time zone and file-time conversions over the host clock and its TZ
// rules (localtime_r), never over the process locale.
#include <time.h>

#include <cstdint>
#include <cstring>

#include "wince/api/error.h"
#include "wince/api/time.h"

namespace {

// File times count in units of 100 nanoseconds.
constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;
// Days from 1601-01-01 to 1970-01-01.
constexpr int64_t kDaysTo1970 = 134774;
// Years a file time can hold: it starts in 1601, and 30827 is the last whole year below 2^63
// ticks.
constexpr int kFirstYear = 1601;
constexpr int kLastYear = 30827;

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day) {
    // Years are counted from March, so that the leap day comes last and the month lengths follow
    // one formula. January and February belong to the year before.
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yoe = static_cast<unsigned>(year - era * 400);
    const unsigned doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years, or 146097 days, and 719468 is the day number of 1970-01-01 counted from
    // 0000-03-01. For 2000-03-01 the era is 5 and doe is 0, which gives 730485 - 719468 = 11017.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, with the same eras and years from March.
void CivilFromDays(int64_t days, int64_t* year, unsigned* month, unsigned* day) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto doe = static_cast<unsigned>(days - era * 146097);
    // The leap days passed so far are taken off before dividing by 365; otherwise the last day of
    // a leap year would count as the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months since March: 0 is March, and 10 and 11 are January and February of the following
    // calendar year.
    const unsigned mp = (5 * doy + 2) / 153;
    *day = doy - (153 * mp + 2) / 5 + 1;
    *month = mp < 10 ? mp + 3 : mp - 9;
    *year = static_cast<int64_t>(yoe) + era * 400 + (*month <= 2);
}

// The month must be from 1 to 12, as it indexes the table.
unsigned DaysInMonth(int64_t year, unsigned month) {
    static constexpr unsigned kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

uint64_t ToTicks(const FILETIME& f) { return (uint64_t{f.dwHighDateTime} << 32) | f.dwLowDateTime; }

FILETIME FromTicks(uint64_t ticks) {
    return {static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

BOOL Refuse() {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

// Ticks since 1601 of a host time and its nanoseconds.
uint64_t TicksOfHostTime(int64_t seconds, long nanoseconds) {
    // Host time 0 gives 134774 * 86400 * 10000000 = 116444736000000000 ticks. Times before 1970
    // have negative seconds and still work from 1601 on.
    return static_cast<uint64_t>((seconds + kDaysTo1970 * 86400) * kTicksPerSecond + nanoseconds / 100);
}

uint64_t NowTicks() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return TicksOfHostTime(now.tv_sec, now.tv_nsec);
}

// Seconds east of UTC in force at a host time, and whether it is daylight time.
long OffsetAt(time_t at, bool* daylight) {
    tm local{};
    localtime_r(&at, &local);
    if (daylight != nullptr) *daylight = local.tm_isdst > 0;
    return local.tm_gmtoff;
}

// Copies at most 31 characters and then the terminator, so out needs room for 32. A null name
// gives an empty text. The bytes are widened one by one, without decoding.
void WidenName(const char* name, WCHAR* out) {
    size_t i = 0;
    for (; name != nullptr && name[i] != 0 && i < 31; ++i) out[i] = static_cast<unsigned char>(name[i]);
    out[i] = 0;
}

// The first second at or after from (before to) at which daylight time
// differs from its state at from; 0 when none.
time_t FindChange(time_t from, time_t to) {
    bool start = false;
    OffsetAt(from, &start);
    time_t low = from;
    time_t high = 0;
    // Steps a day at a time to find the day of the change, then halves that day down to the
    // second. Two changes within one step would cancel out and go unnoticed.
    for (time_t t = from + 86400; t <= to; t += 86400) {
        bool now = false;
        OffsetAt(t, &now);
        if (now != start) {
            high = t;
            break;
        }
        low = t;
    }
    if (high == 0) return 0;
    // low always has the starting state and high the other one, so when they are one second apart
    // high is the first second after the change.
    while (high - low > 1) {
        const time_t middle = low + (high - low) / 2;
        bool now = false;
        OffsetAt(middle, &now);
        (now == start ? low : high) = middle;
    }
    return high;
}

// A change as the device states it: month, weekday and its occurrence, at the
// wall-clock time that was in force just before it.
SYSTEMTIME ChangeRule(time_t at) {
    // The second before the change still has the old offset, so localtime_r gives the old
    // wall-clock time.
    const time_t before = at - 1;
    tm local{};
    localtime_r(&before, &local);
    SYSTEMTIME rule{};
    rule.wMonth = static_cast<WORD>(local.tm_mon + 1);
    rule.wDayOfWeek = static_cast<WORD>(local.tm_wday);
    const unsigned day = static_cast<unsigned>(local.tm_mday);
    // When a week later falls outside the month, this is the last such weekday, stated as 5.
    // October 25 gives 32 > 31, so 5; March 8 is not the last and gives (8 - 1) / 7 + 1 = 2, the
    // second.
    const bool last = day + 7 > DaysInMonth(local.tm_year + 1900, rule.wMonth);
    rule.wDay = static_cast<WORD>(last ? 5 : (day - 1) / 7 + 1);
    // The second before the change is the end of a minute; state its start.
    const int seconds = (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + 1) % 86400;
    rule.wHour = static_cast<WORD>(seconds / 3600);
    rule.wMinute = static_cast<WORD>(seconds / 60 % 60);
    return rule;
}

}  // namespace

BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime) {
    if (fileTime == nullptr || systemTime == nullptr) return Refuse();
    const uint64_t ticks = ToTicks(*fileTime);
    // Values with the top bit set are refused; the rest also fit the signed arithmetic used here.
    if (ticks >= (uint64_t{1} << 63)) return Refuse();
    const auto days = static_cast<int64_t>(ticks / kTicksPerDay);
    const uint64_t rest = ticks % kTicksPerDay;
    int64_t year = 0;
    unsigned month = 0, day = 0;
    CivilFromDays(days - kDaysTo1970, &year, &month, &day);
    systemTime->wYear = static_cast<WORD>(year);
    systemTime->wMonth = static_cast<WORD>(month);
    systemTime->wDay = static_cast<WORD>(day);
    systemTime->wDayOfWeek = static_cast<WORD>((days + 1) % 7);  // 1601-01-01 was a Monday
    systemTime->wHour = static_cast<WORD>(rest / (kTicksPerSecond * 3600));
    systemTime->wMinute = static_cast<WORD>(rest / (kTicksPerSecond * 60) % 60);
    systemTime->wSecond = static_cast<WORD>(rest / kTicksPerSecond % 60);
    systemTime->wMilliseconds = static_cast<WORD>(rest / 10000 % 1000);
    return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* s, LPFILETIME fileTime) {
    if (s == nullptr || fileTime == nullptr) return Refuse();
    // The weekday is not checked or used. A leap second, given as 60, is refused.
    if (s->wYear < kFirstYear || s->wYear > kLastYear || s->wMonth < 1 || s->wMonth > 12 || s->wDay < 1 ||
        s->wDay > DaysInMonth(s->wYear, s->wMonth) || s->wHour > 23 || s->wMinute > 59 || s->wSecond > 59 ||
        s->wMilliseconds > 999) {
        return Refuse();
    }
    const int64_t days = DaysFromCivil(s->wYear, s->wMonth, s->wDay) + kDaysTo1970;
    const int64_t seconds = days * 86400 + s->wHour * 3600 + s->wMinute * 60 + s->wSecond;
    *fileTime = FromTicks(static_cast<uint64_t>(seconds * kTicksPerSecond + s->wMilliseconds * 10000));
    return TRUE;
}

void GetSystemTime(LPSYSTEMTIME time) {
    if (time == nullptr) return;
    const FILETIME now = FromTicks(NowTicks());
    FileTimeToSystemTime(&now, time);
}

void GetLocalTime(LPSYSTEMTIME time) {
    if (time == nullptr) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // The offset is added to the seconds first, so that the conversion for UTC then yields local
    // wall-clock time.
    const FILETIME local = FromTicks(TicksOfHostTime(now.tv_sec + OffsetAt(now.tv_sec, nullptr), now.tv_nsec));
    FileTimeToSystemTime(&local, time);
}

DWORD GetTimeZoneInformation(LPTIME_ZONE_INFORMATION zone) {
    if (zone == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return TIME_ZONE_ID_INVALID;
    }
    // localtime_r need not read TZ by itself; tzset does, and it also fills tzname.
    tzset();
    // Dates and biases not set below stay zero, which is what a zone without daylight time
    // reports.
    std::memset(zone, 0, sizeof *zone);
    const time_t now = time(nullptr);
    bool daylightNow = false;
    const long offsetNow = OffsetAt(now, &daylightNow);
    WidenName(tzname[0], zone->StandardName);
    WidenName(tzname[1], zone->DaylightName);

    // The changes of the current year, found from the zone's own rules.
    tm local{};
    localtime_r(&now, &local);
    tm yearStart{};
    yearStart.tm_year = local.tm_year;
    yearStart.tm_mday = 1;
    // The search starts a day before January 1 UTC and runs 368 days, so the local year is covered
    // whatever the zone's offset, leap years included.
    const time_t from = timegm(&yearStart) - 86400;
    const time_t to = from + 368 * 86400;
    const time_t first = FindChange(from, to);
    const time_t second = first != 0 ? FindChange(first, to) : 0;
    if (first == 0) {
        // Bias is UTC minus local time in minutes, the opposite sign of the host's offset: an hour
        // east of UTC gives -60.
        zone->Bias = static_cast<LONG>(-offsetNow / 60);
        return TIME_ZONE_ID_UNKNOWN;
    }
    // The first change of the year may go either way: into daylight time in the north, usually out
    // of it in the south. The state after it decides which offset and which date it belongs to.
    bool daylightAfterFirst = false;
    const long offsetAfterFirst = OffsetAt(first, &daylightAfterFirst);
    const long offsetBeforeFirst = OffsetAt(first - 1, nullptr);
    const long standardOffset = daylightAfterFirst ? offsetBeforeFirst : offsetAfterFirst;
    const long daylightOffset = daylightAfterFirst ? offsetAfterFirst : offsetBeforeFirst;
    zone->Bias = static_cast<LONG>(-standardOffset / 60);
    // The daylight bias is relative to the standard one: offsets of 3600 and 7200 give Bias -60
    // and DaylightBias -60.
    zone->DaylightBias = static_cast<LONG>(-(daylightOffset - standardOffset) / 60);
    (daylightAfterFirst ? zone->DaylightDate : zone->StandardDate) = ChangeRule(first);
    if (second != 0) (daylightAfterFirst ? zone->StandardDate : zone->DaylightDate) = ChangeRule(second);
    return daylightNow ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD;
}

// Milliseconds of the monotonic clock, which setting the date does not disturb. Cut to 32 bits,
// the count returns to zero after about 49.7 days, so intervals should be taken by unsigned
// subtraction.
DWORD GetTickCount() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<DWORD>(static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000);
}

// Shifts by the offset in force now, not the one at the file's time: a summer time converted in
// winter gets the winter offset. LocalFileTimeToFileTime does the same, so the two undo each other
// while the offset stays the same.
BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime) {
    if (fileTime == nullptr || localFileTime == nullptr) return Refuse();
    tzset();
    const int64_t shift = static_cast<int64_t>(OffsetAt(time(nullptr), nullptr)) * kTicksPerSecond;
    const auto ticks = static_cast<int64_t>(ToTicks(*fileTime));
    // A negative number here is a file time with its top bit set; a negative sum would lie before
    // 1601.
    if (ticks < 0 || ticks + shift < 0) return Refuse();
    *localFileTime = FromTicks(static_cast<uint64_t>(ticks + shift));
    return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, LPFILETIME fileTime) {
    if (localFileTime == nullptr || fileTime == nullptr) return Refuse();
    tzset();
    const int64_t shift = static_cast<int64_t>(OffsetAt(time(nullptr), nullptr)) * kTicksPerSecond;
    const auto ticks = static_cast<int64_t>(ToTicks(*localFileTime));
    if (ticks < 0 || ticks - shift < 0) return Refuse();
    *fileTime = FromTicks(static_cast<uint64_t>(ticks - shift));
    return TRUE;
}
