/*
 * Computes the built-in functions from argument texts. CallBuiltinFunction turns the name into its
 * index in kFunctionNames and Call switches on that index, so the cases and the name table must
 * keep the same order. A helper either sets the value and returns true, or returns false with an
 * error recorded in the shared CalcState. Missing arguments read as empty texts, and numbers are
 * parsed from a copy because parsing writes into its text.
 */
#include "fields/calculation/functions/builtin_functions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/numbers/calendar.h"
#include "base/text/strings.h"
#include "fields/calculation/engine/calc_references.h"
#include "fields/calculation/engine/calc_state.h"
#include "fields/calculation/functions/date_texts.h"
#include "fields/calculation/functions/function_names.h"
#include "fields/calculation/numbers/number_texts.h"
#include "kits/xbase/xbase.h"
#include "shell/app_record.h"
#include "tables/model/table.h"

namespace {

constexpr int kWholeText = 100;  // LEFT and RIGHT keep the whole text from this count on
constexpr int kTruncAll = 18;    // TRUNC keeps this many decimals for a count out of range
// The highest count TRUNC takes as given; a larger or negative one becomes kTruncAll.
constexpr int kMostTruncDecimals = 17;
constexpr int kMostSubstring = 99;
constexpr int kColumnBase = 26;
constexpr double kRoundingEpsilon = 256.0 / 4503599627370496.0;  // 256 * 2^-52

using Arguments = CalcArguments;

const char* Text(const Arguments* a, int i) { return i < a->count ? a->texts[i] : ""; }

double Number(const Arguments* a, int i) {
    char copy[kCalcTextLimit + 1];
    std::strcpy(copy, Text(a, i));
    return ParseLocalNumber(copy);
}

// The argument begins as a number does.
bool Readable(const Arguments* a, int i) {
    const char c = Text(a, i)[0];
    // Only the first character is looked at. A missing or empty argument fails, since
    // CalcDecimalChar never returns 0.
    return (c >= '0' && c <= '9') || c == '-' || c == CalcDecimalChar();
}

// Returns false so that a check can end in "|| Fail(...)"; failing again on the way out leaves the
// first code in place.
bool Fail(int error) {
    SetCalcError(error);
    return false;
}

// A call without arguments passes as well and then works on an empty text.
bool One(const Arguments* a) { return a->count <= 1 || Fail(kCalcBadArguments); }
bool AtLeast(const Arguments* a, int count) { return a->count >= count || Fail(kCalcBadArguments); }
bool OneNumber(const Arguments* a) { return One(a) && (Readable(a, 0) || Fail(kCalcBadArguments)); }

// Copies length bytes out of a possibly longer text, so the piece needs no terminator of its own.
void SetText(CalcValue* v, const char* text, size_t length) {
    char copy[kCalcTextLimit + 1];
    if (length > kCalcTextLimit) length = kCalcTextLimit;
    std::memcpy(copy, text, length);
    copy[length] = 0;
    SetCalcText(v, copy);
}

// A count that LEFT, RIGHT, STRING and the like read from an argument.
int Count(const Arguments* a, int i) { return std::atoi(Text(a, i)); }

// Only spaces go. The right end stops at from, so a text of nothing but spaces becomes empty
// instead of getting a negative length.
bool Trim(CalcValue* v, const Arguments* a, bool left, bool right) {
    if (!One(a)) return false;
    const char* text = Text(a, 0);
    size_t from = 0, to = std::strlen(text);
    while (left && from < to && text[from] == ' ') ++from;
    while (right && to > from && text[to - 1] == ' ') --to;
    SetText(v, text + from, to - from);
    return true;
}

bool Cased(CalcValue* v, const Arguments* a, bool upper) {
    if (!One(a)) return false;
    char text[kCalcTextLimit + 1];
    std::strcpy(text, Text(a, 0));
    if (upper)
        StrToUpper(text);
    else
        StrToLower(text);
    SetCalcText(v, text);
    return true;
}

bool DatePart(CalcValue* v, const Arguments* a, int (*part)(const char*)) {
    if (!One(a)) return false;
    const int value = part(Text(a, 0));
    // A part of 0 can be read from the text or follow an error, so the recorded error decides.
    if (CalcFailed()) return false;
    SetCalcNumber(v, value);
    return true;
}

bool If(CalcValue* v, const Arguments* a) {
    if (!AtLeast(a, 2)) return false;
    const bool condition = Number(a, 0) != 0;
    const char* chosen = condition ? Text(a, 1) : Text(a, 2);
    const char* other = condition ? Text(a, 2) : Text(a, 1);
    // The result is a number only if the other branch is a number or empty as well: a chosen "5"
    // beside "" gives the number 5, beside "x" the text "5".
    if (IsNumberText(chosen) && (IsNumberText(other) || !other[0])) {
        char copy[kCalcTextLimit + 1];
        std::strcpy(copy, chosen);
        SetCalcNumber(v, ParseLocalNumber(copy));
    } else {
        SetCalcText(v, chosen);
    }
    return true;
}

// Rounds the magnitude and puts the sign back, so halves go away from zero. 1.005 to 2 decimals
// scales to 100.49999999999999; with 0.5 and eps added it passes 101, and the result is 1.01.
// Negative decimals round before the point: 1234 with -2 gives 1200.
bool Round(CalcValue* v, const Arguments* a) {
    if (!AtLeast(a, 2) || !Readable(a, 0) || !Readable(a, 1)) return Fail(kCalcBadArguments);
    const double value = Number(a, 0);
    const double decimals = Number(a, 1);
    const double x = std::fabs(value);
    const double eps = x * kRoundingEpsilon;
    double r = std::floor(x * std::pow(10.0, decimals) + 0.5 + eps) * std::pow(10.0, -decimals);
    // eps only carries a halfway case up; added to the result as well, it
    // would show as a stray digit in the fifteenth place.
    if (value < 0) r = -r;
    SetCalcNumber(v, r);
    return true;
}

// Cuts digits off the text instead of calculating, so nothing is rounded: "-2.789" with 2 becomes
// "-2.78". The count comes from the last argument, and a text without a decimal character is
// parsed as it is.
bool Trunc(CalcValue* v, const Arguments* a) {
    if (!AtLeast(a, 2)) return false;
    char text[kCalcTextLimit + 1];
    std::strcpy(text, Text(a, 0));
    int n = Count(a, a->count - 1);
    if (n > kMostTruncDecimals || n < 0) n = kTruncAll;
    if (char* point = std::strchr(text, CalcDecimalChar())) {
        if (std::strlen(point + 1) > static_cast<size_t>(n)) point[1 + n] = 0;
    }
    SetCalcNumber(v, ParseLocalNumber(text));
    return true;
}

bool Pow(CalcValue* v, const Arguments* a) {
    if (!AtLeast(a, 2) || !Readable(a, 0) || !Readable(a, 1)) return Fail(kCalcBadArguments);
    const double base = Number(a, 0), exponent = Number(a, 1);
    // Both cases are caught before std::pow, which would give an infinity or a NaN. A negative
    // base with a whole exponent passes: -2 to the power 3 is -8.
    if (base == 0 && exponent < 0) return Fail(kCalcDivisionByZero);
    if (base < 0 && exponent != std::trunc(exponent)) return Fail(kCalcOutOfDomain);
    SetCalcNumber(v, std::pow(base, exponent));
    return true;
}

// Positions count from 1. "ABCDEF" from 3 for 10 gives first 2 and count 10, cut to the 4
// characters left: "CDEF". first has to be limited before count, so that length - first cannot be
// negative.
bool Substr(CalcValue* v, const Arguments* a) {
    if (!AtLeast(a, 3) || !Readable(a, 1) || !Readable(a, 2)) return Fail(kCalcBadArguments);
    const char* text = Text(a, 0);
    const auto length = static_cast<long>(std::strlen(text));
    long first = static_cast<long>(Number(a, 1)) - 1;
    long count = static_cast<long>(Number(a, 2));
    if (first > length) first = length;
    if (first < 0) first = 0;
    if (count > kMostSubstring) count = kMostSubstring;
    if (count < 0) count = 0;
    if (count > length - first) count = length - first;
    SetText(v, text + first, static_cast<size_t>(count));
    return true;
}

// Appends whole copies only and stops before one that would not fit: 30 characters repeated 5
// times give 3 copies, 90 characters. An empty text ends the loop at once, and the zeroed buffer
// supplies the terminator.
bool Repeat(CalcValue* v, const Arguments* a) {
    if (!AtLeast(a, 2)) return false;
    const char* text = Text(a, 0);
    const size_t length = std::strlen(text);
    char out[kCalcTextLimit + 1] = {};
    size_t used = 0;
    for (int i = Count(a, 1); i > 0 && length && used + length <= kCalcTextLimit; --i, used += length)
        std::memcpy(out + used, text, length);
    SetCalcText(v, out);
    return true;
}

bool Str(CalcValue* v, const Arguments* a) {
    if (!One(a)) return false;
    char text[kCalcTextLimit + 1];
    std::strcpy(text, Text(a, 0));
    const char decimal = CalcDecimalChar();
    // Without a decimal character the zeros belong to the value, so "100" stays; "2.500" becomes
    // "2.5" and "3.00" becomes "3".
    if (std::strchr(text, decimal)) {
        size_t end = std::strlen(text);
        while (end > 0 && text[end - 1] == '0') --end;
        if (end > 0 && text[end - 1] == decimal) --end;
        text[end] = 0;
    }
    SetCalcText(v, text);
    return true;
}

// A corner of SUM: column letters and a row, each counted from 0 (0 when missing).
void Corner(const char* text, int* column, int* row) {
    const char* at = text;
    while (*at && !(*at >= '0' && *at <= '9')) ++at;
    // The letters are digits in base 26 with A as 1: "AB12" gives 1 * 26 + 2 = 28, so column 27
    // and row 11. The limit in the loop keeps a long run of letters from growing the number
    // without end.
    long letters = 0;
    for (const char* c = text; c < at && letters <= kMaxTableCells; ++c)
        letters = letters * kColumnBase + (CharToUpper(static_cast<uint8_t>(*c)) - 'A' + 1);
    const long number = std::strtol(at, nullptr, 10);
    *row = number > 0 ? static_cast<int>(number - 1) : 0;
    *column = letters > 0 ? static_cast<int>(letters - 1) : 0;
}

bool Sum(CalcValue* v, const Arguments* a) {
    if (!AtLeast(a, 2)) return false;
    int firstColumn, firstRow, lastColumn, lastRow;
    Corner(Text(a, 0), &firstColumn, &firstRow);
    Corner(Text(a, 1), &lastColumn, &lastRow);
    SetCalcNumber(v, SumCellRange(firstColumn, firstRow, lastColumn, lastRow));
    return true;
}

bool Today(CalcValue* v) {
    const int32_t now = GetCurrentTimeSeconds(nullptr);
    const CalendarTime* t = SecondsToCalendar(&now);
    char text[kCalcTextLimit + 1];
    // The calendar counts months from 0 and years from 1900, while the text needs the usual
    // numbers.
    FormatDayMonthYear(text, t->dayOfMonth, t->month + 1, t->yearSince1900 + 1900);
    SetCalcText(v, text);
    return true;
}

bool User(CalcValue* v) {
    // The user's name is no content of the document: only a calculation the
    // user asked for reads it, never a formula evaluated as the text is laid out.
    if (!TheCalcState()->userData) {
        SetCalcText(v, "");
        return true;
    }
    // Reads at most 99 characters of the name, even if no terminator comes before that.
    SetText(v, TheAppRecord()->userProfileName, strnlen(TheAppRecord()->userProfileName, kCalcTextLimit - 1));
    return true;
}

bool DayNumber(CalcValue* v, const Arguments* a) {
    if (!One(a)) return false;
    const char* date = Text(a, 0);
    // All three parts are read before the error check. The remainders below keep each field at its
    // width, so the text is always yyyymmdd: "05.03.24" becomes "20240305".
    const int day = DayOfDateText(date), month = MonthOfDateText(date), year = YearOfDateText(date);
    if (CalcFailed()) return false;
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", year % 10000, month % 100, day % 100);
    SetCalcNumber(v, XbaseDateToDay(text));
    return true;
}

bool DateOfNumber(CalcValue* v, const Arguments* a) {
    if (!One(a)) return false;
    char digits[16] = {};
    XbaseDayToDate(static_cast<int32_t>(Number(a, 0)), digits);
    // Reads one field of the yyyymmdd digits; a character that is no digit counts as 0. "20240305"
    // comes out as "05.03.2024".
    auto field = [&](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i)
            value = value * 10 + (digits[i] >= '0' && digits[i] <= '9' ? digits[i] - '0' : 0);
        return value;
    };
    char text[kCalcTextLimit + 1];
    FormatDayMonthYear(text, field(6, 2), field(4, 2), field(0, 4));
    SetCalcText(v, text);
    return true;
}

// The case numbers are indexes into kFunctionNames. An unknown name arrives as -1 and ends in the
// default case.
bool Call(CalcValue* v, int function, const Arguments* a) {
    switch (function) {
        case 0:  // ABS
            if (!OneNumber(a)) return false;
            SetCalcNumber(v, std::fabs(Number(a, 0)));
            return true;
        case 1:  // ASC
            if (!One(a)) return false;
            // The cast keeps characters from 128 up positive; an empty text gives 0.
            SetCalcNumber(v, static_cast<uint8_t>(Text(a, 0)[0]));
            return true;
        case 2: {  // AT
            if (!AtLeast(a, 2)) return false;
            // The position counts from 1, with 0 for not found: "C" in "ABC" gives 3. An empty
            // second text is found at 1.
            const char* found = std::strstr(Text(a, 0), Text(a, 1));
            SetCalcNumber(v, found ? static_cast<double>(found - Text(a, 0) + 1) : 0);
            return true;
        }
        case 3: {  // CHR
            if (!OneNumber(a)) return false;
            // Only the low eight bits count, so 321 gives the same character as 65. A code of 0
            // gives an empty text.
            const char text[2] = {static_cast<char>(std::atoi(Text(a, 0)) & 0xFF), 0};
            SetCalcText(v, text);
            return true;
        }
        case 4:
            return DatePart(v, a, DayOfDateText);
        case 5:
            return DayNumber(v, a);
        case 6:
            return If(v, a);
        case 7:  // INT
            if (!One(a)) return false;
            // Cuts towards zero: -2.7 becomes -2, not -3.
            SetCalcNumber(v, std::trunc(Number(a, 0)));
            return true;
        case 8:     // LEFT
        case 14: {  // RIGHT
            if (!AtLeast(a, 2)) return false;
            const char* text = Text(a, 0);
            const size_t length = std::strlen(text);
            // A count that is negative, at least kWholeText or beyond the length keeps the whole
            // text. For "ABCDE" and 2, LEFT gives "AB", and RIGHT starts at 5 - 2 = 3 and gives
            // "DE".
            const int n = Count(a, a->count - 1);
            const size_t kept =
                (n >= kWholeText || n < 0 || static_cast<size_t>(n) > length) ? length : static_cast<size_t>(n);
            SetText(v, function == 8 ? text : text + length - kept, kept);
            return true;
        }
        case 9:  // LEN
            if (!One(a)) return false;
            SetCalcNumber(v, static_cast<double>(std::strlen(Text(a, 0))));
            return true;
        case 10:
            return Cased(v, a, false);
        case 11:
            return Trim(v, a, true, false);
        case 12:
            return DatePart(v, a, MonthOfDateText);
        case 13:
            return DateOfNumber(v, a);
        case 15:
            return Round(v, a);
        case 16:
            return Trim(v, a, false, true);
        case 17:  // SQRT
            if (!OneNumber(a)) return false;
            // Checked first, because the root of a negative number would be a NaN.
            if (Number(a, 0) < 0) return Fail(kCalcOutOfDomain);
            SetCalcNumber(v, std::sqrt(Number(a, 0)));
            return true;
        case 18:
            return Str(v, a);
        case 19:
            return Repeat(v, a);
        case 20:
            return Substr(v, a);
        case 21:
            return Sum(v, a);
        case 22:
            return Today(v);
        case 23:
            return Trim(v, a, true, true);
        case 24:
            return Trunc(v, a);
        case 25:
            return Cased(v, a, true);
        case 26:
            return User(v);
        case 27:  // VAL
            if (!One(a)) return false;
            // Unlike Number, this looks for the first number inside the text and gives 0 when
            // there is none.
            SetCalcNumber(v, NumberFromText(Text(a, 0)));
            return true;
        case 28:
            return DatePart(v, a, YearOfDateText);
        case 29:
            return Pow(v, a);
        default:
            return Fail(kCalcSyntax);
    }
}

}  // namespace

int CallBuiltinFunction(CalcValue* value, const char* name, const CalcArguments* arguments) {
    return Call(value, FindFunctionName(name), arguments) ? 1 : 0;
}
