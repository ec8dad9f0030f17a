/*
 * Reads day, month and year from fixed places of a date text and writes dates back as text. Each
 * reader first has Usable check the length, which also guarantees that the places 0, 3 and 6 lie
 * inside the text.
 */
#include "fields/calculation/functions/date_texts.h"

#include <cstdio>
#include <cstring>

#include "fields/calculation/engine/calc_state.h"

namespace {

constexpr size_t kShortDate = 8;
constexpr size_t kLongDate = 10;
constexpr int kCenturyPivot = 30;

bool Usable(const char* text) {
    const size_t length = std::strlen(text);
    if (length == kShortDate || length == kLongDate) return true;
    SetCalcError(kCalcMixedTypes);
    return false;
}

// Stops at the first character that is no digit or at the end, so the same call reads a year of
// two or four digits.
int Digits(const char* text, size_t from, size_t count) {
    int value = 0;
    for (size_t i = from; i < from + count && text[i]; ++i) {
        if (text[i] < '0' || text[i] > '9') break;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

int DayOfDateText(const char* text) { return Usable(text) ? Digits(text, 0, 2) : 0; }

int MonthOfDateText(const char* text) { return Usable(text) ? Digits(text, 3, 2) : 0; }

int YearOfDateText(const char* text) {
    if (!Usable(text)) return 0;
    const int year = Digits(text, 6, 4);
    // Goes by the value, not by the digits written: "29" gives 2029, "30" gives 1930, and "0099"
    // gives 1999.
    if (year >= 100) return year;
    return year < kCenturyPivot ? year + 2000 : year + 1900;
}

int FormatDayMonthYear(char* target, int day, int month, int year) {
    // Each part is cut to its digits, so that the text keeps its 10 characters.
    const auto part = [](int value, int limit) { return static_cast<unsigned>(value < 0 ? 0 : value % limit); };
    std::snprintf(target, kLongDate + 1, "%02u.%02u.%04u", part(day, 100), part(month, 100), part(year, 10000));
    return 1;
}
