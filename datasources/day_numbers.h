// Dates of the xBase data files, kept as day numbers (Julian days), written
// as the regional short date or as day.month.year.
#pragma once
#include <cstdint>

// Room for either date text.
constexpr int kDayTextSize = 24;

// The regional short date of a day number (kDayTextSize bytes).
void FormatShortDateOfDay(char* output, int32_t day);
// "%02d.%02d.%04d" of day, month and year; 00.00.0000 for 0 or less.
void FormatDottedDateOfDay(char* output, int32_t day);
// Month 1-12, day 1-31, year with century; 0 for a day number of 0 or less.
int32_t MonthOfDayNumber(int32_t day);
int32_t DayOfDayNumber(int32_t day);
int32_t YearOfDayNumber(int32_t day);
// A year above 99 stays; 30 to 99 are 1930 to 1999; 0 to 29 are 2000 to 2029.
int32_t ExpandTwoDigitYear(int32_t year);
