/*
 * Converts between numbers and texts with the regional separators, which are fetched anew in each
 * conversion. Reading swaps the local decimal character for a point before ParseDecimal. Writing
 * with fixed decimals rounds to a scaled whole number and sets the decimal character among its
 * digits; free format, and values too large for that, go through FormatCalcNumber. Grouping comes
 * last, since the earlier steps look for plain digits. Targets must hold kCalcNumberTextSize
 * bytes.
 */
#include "fields/calculation/numbers/number_texts.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/numbers/decimal_text.h"
#include "base/numbers/regional_settings.h"

namespace {

constexpr size_t kMostNumberCharacters = 100;
constexpr double kExponentAbove = 1e15;
constexpr double kExponentBelow = 1e-10;
constexpr int kSignificantDigits = 15;
constexpr int kGroupSize = 3;
constexpr size_t kPostcodeLength = 5;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Inserts the character at `at` in a text of target's size; false when it
// would not fit.
bool InsertChar(char* text, size_t at, char character) {
    const size_t length = std::strlen(text);
    // Room is needed for the new character and the terminator; the move below takes the old
    // terminator along.
    if (length + 2 > kCalcNumberTextSize) return false;
    std::memmove(text + at + 1, text + at, length - at + 1);
    text[at] = character;
    return true;
}

// Trailing zeros of the mantissa (before the 'E' or the end) go, and then
// its decimal character when it ends the mantissa. Only a mantissa with a
// decimal character has zeros to lose: those of an integer are its value.
void TrimMantissa(char* text, char decimal) {
    char* exponent = std::strchr(text, 'E');
    char* end = exponent ? exponent : text + std::strlen(text);
    char* point = static_cast<char*>(std::memchr(text, decimal, static_cast<size_t>(end - text)));
    if (!point) return;
    // Moves the end of the mantissa back, then closes the gap: "1.500E+20" becomes "1.5E+20" and
    // "2.000" becomes "2".
    char* last = end;
    while (last - 1 > text && last[-1] == '0') --last;
    if (last - 1 == point && last - 1 > text) --last;
    std::memmove(last, end, std::strlen(end) + 1);
}

void Group(char* text, char decimal, char thousands) {
    if (!thousands) return;
    char* point = std::strchr(text, decimal);
    size_t at = point ? static_cast<size_t>(point - text) : std::strlen(text);
    // Works from right to left, so an insertion does not shift the places still to come: "1234567"
    // turns into "1234,567" and then "1,234,567". The digit test stops at a sign, so "-123456"
    // becomes "-123,456" without a separator after the minus.
    while (at > kGroupSize) {
        at -= kGroupSize;
        if (!IsDigit(text[at - 1]) || !IsDigit(text[at])) break;
        if (!InsertChar(text, at, thousands)) break;
    }
}

// k' written in free format, cut back to the digits of k, with the decimal
// character put before its last n digits.
void ScaledDigits(char* target, double scaled, int n, char decimal) {
    // For 3.14159 with 2 decimals scaled is 314.5: "314.5" is cut to "314" and becomes "3.14".
    // Small values first get zeros behind the sign until n + 1 digits stand there: "5" grows to
    // "005" and becomes "0.05".
    FormatCalcNumber(target, scaled);
    char* digits = target;
    while (*digits && !IsDigit(*digits) && *digits != decimal) ++digits;
    if (char* point = std::strchr(digits, decimal)) *point = 0;
    size_t count = std::strlen(digits);
    while (count < static_cast<size_t>(n) + 1 && InsertChar(target, static_cast<size_t>(digits - target), '0')) ++count;
    if (n > 0) InsertChar(target, std::strlen(target) - static_cast<size_t>(n), decimal);
}

void PadDecimals(char* target, int n, char decimal) {
    if (n <= 0) return;
    char* point = std::strchr(target, decimal);
    // A whole number gets its decimal character first, so "12" with 2 decimals can become "12.00".
    // Padding ends early when the buffer is full.
    if (!point) {
        const size_t length = std::strlen(target);
        if (length + 2 > kCalcNumberTextSize) return;
        target[length] = decimal;
        target[length + 1] = 0;
        point = target + length;
    }
    while (static_cast<int>(std::strlen(point + 1)) < n) {
        const size_t length = std::strlen(target);
        if (length + 2 > kCalcNumberTextSize) return;
        target[length] = '0';
        target[length + 1] = 0;
    }
}

}  // namespace

char CalcDecimalChar() {
    const char c = TheRegionalSettings()->decimalSeparator[0];
    // Never returns 0, because a search for 0 with strchr would find the terminator of the text.
    return c ? c : '.';
}

// May return 0; grouping is then left out and no character is read as a separator.
char CalcThousandsChar() { return TheRegionalSettings()->thousandsSeparator[0]; }

// Changes the text in place, so callers pass a copy if they still need the original.
double ParseLocalNumber(char* text) {
    const char decimal = CalcDecimalChar();
    for (char* c = text; *c; ++c) {
        if (*c == decimal) *c = '.';
    }
    return ParseDecimal(text);
}

// Skips to the first digit, or to a minus or decimal character directly before one, and reads on
// without thousands separators. With a decimal comma and a point for thousands, "EUR 1.234,50 net"
// is collected as "1234,50" and gives 1234.5.
double NumberFromText(const char* text) {
    const char decimal = CalcDecimalChar();
    const char thousands = CalcThousandsChar();
    const char* at = text;
    while (*at && !IsDigit(*at) && !((*at == decimal || *at == '-') && IsDigit(at[1]))) ++at;
    char copy[kMostNumberCharacters + 1];
    size_t length = 0;
    for (; *at && length < kMostNumberCharacters; ++at) {
        if (thousands && *at == thousands) continue;
        if (!IsDigit(*at) && *at != '-' && *at != decimal) break;
        copy[length++] = *at;
    }
    copy[length] = 0;
    return length ? ParseLocalNumber(copy) : 0;
}

int IsNumberText(const char* text) {
    const char decimal = CalcDecimalChar();
    const char thousands = CalcThousandsChar();
    int digits = 0, decimals = 0;
    long lastThousands = -1;
    int thousandsSeen = 0;
    const size_t length = std::strlen(text);
    for (size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            ++digits;
        } else if (c == '-') {
            // A minus sign only leads: 12-3 is a subtraction, not a number.
            if (i != 0) return 0;
        } else if (c == decimal) {
            ++decimals;
        } else if (thousands && c == thousands) {
            // From the second separator on, each must stand four places after the one before:
            // "1,234,567" passes, "1,23,456" does not.
            if (thousandsSeen++ && static_cast<long>(i) - lastThousands != kGroupSize + 1) return 0;
            lastThousands = static_cast<long>(i);
        } else {
            return 0;
        }
    }
    if (digits == 0 || decimals > 1) return 0;
    // Five characters with a leading 0 and no decimal character, like "01234", count as text, so
    // the 0 is not lost in a conversion.
    if (length == kPostcodeLength && text[0] == '0' && decimals == 0) return 0;
    return 1;
}

char* FormatCalcNumber(char* target, double value) {
    const char decimal = CalcDecimalChar();
    const double magnitude = std::fabs(value);
    // Very large and very small magnitudes take the exponent form; 0 is kept out of it and of the
    // logarithm below.
    if (value != 0 && (magnitude > kExponentAbove || magnitude < kExponentBelow)) {
        std::snprintf(target, kCalcNumberTextSize, "%.15e", value);
        for (char* c = target; *c; ++c) {
            if (*c == '.') *c = decimal;
            if (*c == 'e') *c = 'E';
        }
    } else {
        int decimals = 0;
        if (value != 0) {
            // Picks the decimals that give 15 significant digits: 1234.5 has e = 3 and gets 11
            // decimals after its 4 digits; 0.05 has e = -1 and gets 16, the first of them a zero.
            const int e = static_cast<int>(std::trunc(std::log10(magnitude)));
            decimals = magnitude >= 1 ? kSignificantDigits - 1 - e : kSignificantDigits - e;
        }
        if (!FormatDecimal(value, target, kCalcNumberTextSize, decimals)) target[0] = 0;
        for (char* c = target; *c; ++c) {
            if (*c == '.') *c = decimal;
        }
    }
    TrimMantissa(target, decimal);
    return target;
}

char* FormatCalcResult(char* target, double value, int decimals, int grouping) {
    const char decimal = CalcDecimalChar();
    if (decimals == kCalcFreeFormat || decimals < 0 || decimals > kSignificantDigits) {
        FormatCalcNumber(target, value);
    } else {
        // Rounds halves away from zero by working on the magnitude. A small negative value loses
        // its sign: -0.001 with 2 decimals makes k a negative zero, which passes k >= 0 below, so
        // half is 0.5 and the text "0.00".
        double k = std::floor(std::fabs(value) * std::pow(10.0, decimals) + 0.5);
        if (value < 0) k = -k;
        const double half = k >= 0 ? k + 0.5 : k - 0.5;
        // Scaled numbers of more than 15 digits would not come out of FormatCalcNumber as plain
        // digits, so such values are written in free format.
        if (std::log10(std::fabs(half) + 1) < kSignificantDigits)
            ScaledDigits(target, half, decimals, decimal);
        else
            FormatCalcNumber(target, value);
        PadDecimals(target, decimals, decimal);
    }
    if (grouping == 1) Group(target, decimal, CalcThousandsChar());
    return target;
}
