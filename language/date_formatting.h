// A date or time picture (dddd, d. mmmm yyyy; h:MM AM) written with the
// weekday and month names of a language; "autodate_short" and
// "autodate_long" stand for the device's regional short and long date.
#pragma once
#include <cstdint>

struct DateRecord {
    int32_t month;  // 1-12
    int32_t day;    // 1-31
    int32_t yearSince1900;
    int32_t weekday;  // 0 = Sunday
};

struct TimeRecord {
    int32_t hour;  // 0-23
    int32_t minute;
    int32_t second;
};

// Room for the picture a regional date stands for.
constexpr int kDatePictureSize = 48;

// Writes the picture's text into output, cut to capacity - 1 characters and
// always terminated; with twelveHour, a picture with an AM/PM token shows
// the hour on the twelve-hour clock. 1.
int FormatDateTime(const char* picture, char* output, int capacity, const DateRecord* date, const TimeRecord* time,
                   int language, int twelveHour);
// The pictures of the regional short and long date (kDatePictureSize bytes).
void ShortDatePicture(char* buffer);
void LongDatePicture(char* buffer);
