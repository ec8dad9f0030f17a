/*
 * Converts between date texts and day numbers with integer arithmetic, using the Gregorian leap
 * year rule for all years. The two conversions undo each other for the years 1 to 9999.
 */
#include "kits/xbase/xbase.h"

namespace {

constexpr int kDateLength = 8;

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

void Blank(char* text) {
    for (int i = 0; i < kDateLength; ++i) text[i] = ' ';
    text[kDateLength] = 0;
}

}  // namespace

int32_t XbaseDateToDay(const char* text) {
    int blanks = 0;
    // A blank leaves its entry unset; the blank checks after the loop return before the entries
    // are read.
    int32_t value[kDateLength];
    for (int i = 0; i < kDateLength; ++i) {
        if (text[i] == ' ') {
            ++blanks;
            continue;
        }
        if (text[i] < '0' || text[i] > '9') return -1;
        value[i] = text[i] - '0';
    }
    if (blanks == kDateLength) return 0;
    if (blanks) return -1;
    int year = value[0] * 1000 + value[1] * 100 + value[2] * 10 + value[3];
    int month = value[4] * 10 + value[5];
    int day = value[6] * 10 + value[7];
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return -1;
    // Counts the year from March, so that a leap day falls at its end; January and February belong
    // to the year before. For 20000101, a is 1, y is 6799 and m is 10, which gives day 2451545.
    int a = (14 - month) / 12;
    int64_t y = year + 4800 - a;
    int64_t m = month + 12 * a - 3;
    return static_cast<int32_t>(day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045);
}

void XbaseDayToDate(int32_t day, char* text) {
    Blank(text);
    if (day <= 0) return;
    int64_t f = static_cast<int64_t>(day) + 1401 + (((4 * static_cast<int64_t>(day) + 274277) / 146097) * 3) / 4 - 38;
    int64_t e = 4 * f + 3;
    // h / 153 is the month counted from March: day 2451545 gives h = 1532, so month 10, which is
    // January, and d = 1.
    int64_t h = 5 * ((e % 1461) / 4) + 2;
    int64_t d = (h % 153) / 5 + 1;
    int64_t m = (h / 153 + 2) % 12 + 1;
    int64_t y = e / 1461 - 4716 + (12 + 2 - m) / 12;
    // Before 1 January of the year 1 or beyond the year 9999 there is no text.
    if (y < 1 || y > 9999) return;
    int64_t parts[] = {y / 1000, y / 100 % 10, y / 10 % 10, y % 10, m / 10, m % 10, d / 10, d % 10};
    for (int i = 0; i < kDateLength; ++i) text[i] = static_cast<char>('0' + parts[i]);
}
