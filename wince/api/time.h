// Device API: clock, time zone and file-time conversions. A FILETIME counts
// 100-nanosecond intervals since 1 January 1601 (UTC unless said local).
#pragma once
#include "wince/api/types.h"

#define TIME_ZONE_ID_UNKNOWN 0
#define TIME_ZONE_ID_STANDARD 1
#define TIME_ZONE_ID_DAYLIGHT 2
#define TIME_ZONE_ID_INVALID 0xFFFFFFFFu

// Bias: minutes to add to local time to get UTC. The two dates give the
// changes of the current year as month, weekday and its occurrence (wDay 1-5,
// 5 = last) at a local wall-clock time; all zero in a zone without daylight
// time.
struct TIME_ZONE_INFORMATION {
    LONG Bias;
    WCHAR StandardName[32];
    SYSTEMTIME StandardDate;
    LONG StandardBias;
    WCHAR DaylightName[32];
    SYSTEMTIME DaylightDate;
    LONG DaylightBias;
};
typedef TIME_ZONE_INFORMATION* LPTIME_ZONE_INFORMATION;

void GetSystemTime(LPSYSTEMTIME time);
void GetLocalTime(LPSYSTEMTIME time);
// TIME_ZONE_ID_UNKNOWN in a zone without daylight time, else whether
// standard or daylight time is in force now.
DWORD GetTimeZoneInformation(LPTIME_ZONE_INFORMATION zone);
// Milliseconds since the device started; wraps after 49.7 days.
DWORD GetTickCount();

// FALSE with ERROR_INVALID_PARAMETER for a file time of 2^63 or more, or a
// date record with a field out of range (years 1601 to 30827).
BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime);
BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime);
// By the bias in force now, as the device does.
BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime);
BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, LPFILETIME fileTime);
