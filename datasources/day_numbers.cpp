/*
 * Splits day numbers into month, day and year and writes them as text. DatePart does the splitting
 * by way of the date text from XbaseDayToDate, and both formatters build on the three functions
 * that call it. The short form takes its order, digit counts and separator from the regional
 * settings.
 */
#include "datasources/day_numbers.h"

#include <cstdio>

#include "base/numbers/regional_settings.h"
#include "kits/xbase/xbase.h"

namespace {

// Characters first..first+count-1 of the day's CCYYMMDD text as a number.
int32_t DatePart(int32_t day, int first, int count) {
    if (day <= 0) return 0;
    // Eight digits and the terminator. From "20240315", first 4 and count 2 give 3, the month.
    char text[9];
    XbaseDayToDate(day, text);
    int32_t value = 0;
    for (int i = first; i < first + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return 0;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

int32_t MonthOfDayNumber(int32_t day) { return DatePart(day, 4, 2); }
int32_t DayOfDayNumber(int32_t day) { return DatePart(day, 6, 2); }
int32_t YearOfDayNumber(int32_t day) { return DatePart(day, 0, 4); }

void FormatDottedDateOfDay(char* output, int32_t day) {
    snprintf(output, kDayTextSize, "%02d.%02d.%04d", DayOfDayNumber(day), MonthOfDayNumber(day), YearOfDayNumber(day));
}

void FormatShortDateOfDay(char* output, int32_t day) {
    uint16_t flags = TheRegionalSettings()->dateFlags;
    char dayText[8], monthText[8], yearText[8];
    snprintf(monthText, sizeof monthText, (flags & kDateShortMonthTwoDigits) ? "%02d" : "%d", MonthOfDayNumber(day));
    snprintf(dayText, sizeof dayText, (flags & kDateShortDayTwoDigits) ? "%02d" : "%d", DayOfDayNumber(day));
    int32_t year = YearOfDayNumber(day);
    if (flags & kDateShortYearFourDigits)
        snprintf(yearText, sizeof yearText, "%d", year);
    else
        snprintf(yearText, sizeof yearText, "%02d", year % 100);
    // Month, day, year is the order unless the settings name another.
    const char* first = monthText;
    const char* second = dayText;
    const char* third = yearText;
    int order = flags & kDateShortOrderMask;
    if (order == kDateOrderDayFirst) {
        first = dayText;
        second = monthText;
    } else if (order == kDateOrderYearFirst) {
        first = yearText;
        second = monthText;
        third = dayText;
    }
    char separator = TheRegionalSettings()->dateSeparator[0];
    // Each part is cut to 5 characters, so the text needs at most 5 + 1 + 5 + 1 + 5 and a
    // terminator, 18 bytes, and fits kDayTextSize.
    snprintf(output, kDayTextSize, "%.5s%c%.5s%c%.5s", first, separator, second, separator, third);
}

int32_t ExpandTwoDigitYear(int32_t year) {
    if (year > 99 || year < 0) return year;
    return year >= 30 ? 1900 + year : 2000 + year;
}
