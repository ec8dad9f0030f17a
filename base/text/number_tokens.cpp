/*
 * Recognises hexadecimal and decimal numbers at the start of a text with two state machines that
 * read one character at a time. Each returns where the number ends, or the start of the text when
 * there is none, so a caller compares the result with the text's start and end. The decimal
 * scanner takes its separators from the regional settings at each call.
 */
#include "base/text/number_tokens.h"

#include "base/numbers/regional_settings.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// With "," for thousands and "." for decimals, "-1,234.5e+3" runs through Start, Sign, Integer,
// Fraction, Exponent, ExponentSign and ExponentDigits. Integer also covers the thousands
// separators.
enum class Decimal { Start, Sign, LeadingFraction, Integer, Fraction, Exponent, ExponentSign, ExponentDigits };

}  // namespace

const char* ScanHexNumberToken(const char* text) {
    enum class Hex { Zero, Mark, FirstDigit, Digits } state = Hex::Zero;
    for (const char* p = text;; ++p) {
        const char c = *p;
        if (c == 0) return p;
        switch (state) {
            case Hex::Zero:
                if (c != '0') return text;
                state = Hex::Mark;
                break;
            case Hex::Mark:
                if (c != 'x' && c != 'X') return text;
                state = Hex::FirstDigit;
                break;
            case Hex::FirstDigit:
                // "0xg" is no number, while "0x1Fg" ends at the "g".
                if (!IsHexDigit(c)) return text;
                state = Hex::Digits;
                break;
            case Hex::Digits:
                if (!IsHexDigit(c)) return p;
                break;
        }
    }
}

const char* ScanDecimalNumberToken(const char* text) {
    const char thousands = TheRegionalSettings()->thousandsSeparator[0];
    const char decimal = TheRegionalSettings()->decimalSeparator[0];
    Decimal state = Decimal::Start;
    const char* group = nullptr;     // the last thousands separator, while one counts
    const char* exponent = nullptr;  // the "e" of the exponent
    for (const char* p = text;; ++p) {
        const char c = *p;
        if (c == 0) return p;
        // Whether the digits since the last thousands separator form a group.
        const bool grouped = group == nullptr || p - group == 4;
        switch (state) {
            case Decimal::Start:
                if (IsDigit(c))
                    state = Decimal::Integer;
                else if (c == '+' || c == '-')
                    state = Decimal::Sign;
                else if (c == decimal)
                    state = Decimal::LeadingFraction;
                else
                    return text;
                break;
            case Decimal::Sign:
                // A sign needs a digit right after it, so "-.5" is refused although ".5" is
                // accepted.
                if (!IsDigit(c)) return text;
                state = Decimal::Integer;
                break;
            case Decimal::LeadingFraction:
                if (!IsDigit(c)) return text;
                state = Decimal::Fraction;
                break;
            case Decimal::Integer:
                if (IsDigit(c)) break;
                if (c == 'e' || c == 'E') {
                    exponent = p;
                    state = Decimal::Exponent;
                } else if (c == decimal) {
                    // In "1,234.5" the point lies 4 characters after the comma and passes; in
                    // "1,23.5" it lies 3 after and the text is refused.
                    if (!grouped) return text;
                    // Clearing this lets an exponent follow the fraction, because the Exponent
                    // state refuses a number whose group is still set.
                    group = nullptr;
                    state = Decimal::Fraction;
                } else if (c == thousands) {
                    // Checks the group before this separator; the first separator has none before
                    // it, so any count of digits may precede it.
                    if (!grouped) return text;
                    group = p;
                } else {
                    // "1,234 m" ends at the blank, while "1,23 m" is no number.
                    return grouped ? p : text;
                }
                break;
            case Decimal::Fraction:
                if (IsDigit(c)) break;
                // No digit is required after the point, so "5. " ends at the blank.
                if (c != 'e' && c != 'E') return p;
                exponent = p;
                state = Decimal::Exponent;
                break;
            case Decimal::Exponent:
                // Grouped digits take no exponent without a fraction: "1,234e5" ends at the "e",
                // while "1,234.5e6" is read whole.
                if (group != nullptr) return exponent;
                if (IsDigit(c))
                    state = Decimal::ExponentDigits;
                else if (c == '+' || c == '-')
                    state = Decimal::ExponentSign;
                else
                    return exponent;
                break;
            case Decimal::ExponentSign:
                // Without a digit the exponent is given back: "3e+x" ends at the "e", leaving 3 as
                // the number.
                if (!IsDigit(c)) return exponent;
                state = Decimal::ExponentDigits;
                break;
            case Decimal::ExponentDigits:
                if (!IsDigit(c)) return p;
                break;
        }
    }
}
