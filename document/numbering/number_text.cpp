/*
 * Turns numbers into roman, letter, decimal or bracketed text and reads such start values back.
 * Outline labels and numbering styles both build on NumberToRoman and NumberToLetters, which write
 * upper case; lower case is made afterwards with StrToLower. ParseStyledNumber and
 * FormatStyledNumber choose by the same style constants, so a text has to be read in the style it
 * was written in. The functions share no changing state: callers own the buffers and pass their
 * full size.
 */
#include "document/numbering/number_text.h"

#include <cstdlib>
#include <cstring>

#include "base/text/format_text.h"
#include "base/text/strings.h"

namespace {

constexpr int32_t kLabelWorkSize = 80;
constexpr int kRomanReadLength = 19;

// Appends `letters` when they fit with the final NUL; false once room runs out.
bool PutRoman(char* buffer, int32_t size, int32_t* used, const char* letters) {
    const int32_t length = static_cast<int32_t>(std::strlen(letters));
    // The extra 1 keeps room for the NUL: a buffer of 4 takes "III" but refuses the fourth letter
    // of "VIII".
    if (size - *used < length + 1) return false;
    std::memcpy(buffer + *used, letters, static_cast<size_t>(length));
    *used += length;
    return true;
}

int RomanDigitValue(char c) {
    switch (c) {
        case 'M':
            return 1000;
        case 'D':
            return 500;
        case 'C':
            return 100;
        case 'L':
            return 50;
        case 'X':
            return 10;
        case 'V':
            return 5;
        default:
            return 1;  // I, and any character that is no roman digit
    }
}

}  // namespace

// Zero passes all steps untouched and gives an empty text with result 1, unlike a negative number,
// which gives 0. For example, 1994 is taken as M, CM, XC and IV, leaving 994, 94, 4 and 0.
int NumberToRoman(int32_t n, char* buffer, int32_t size) {
    if (size < 1) return 0;
    buffer[0] = 0;
    if (n < 0) return 0;
    int32_t used = 0;
    // Each step takes the largest value that still fits, as the table of
    // digits and subtractive pairs orders them.
    struct Step {
        int32_t value;
        const char* letters;
        bool repeats;
    };
    static const Step kSteps[] = {
        {1000, "M", true}, {900, "CM", false}, {500, "D", false}, {400, "CD", false}, {100, "C", true},
        {90, "XC", false}, {50, "L", false},   {40, "XL", false}, {10, "X", true},    {9, "IX", false},
        {5, "V", false},   {4, "IV", false},   {1, "I", true},
    };
    for (const Step& step : kSteps) {
        while (n >= step.value) {
            if (!PutRoman(buffer, size, &used, step.letters)) {
                buffer[0] = 0;
                return 0;
            }
            n -= step.value;
            // After such a step the rest is already smaller than its value, so it could not apply
            // twice.
            if (!step.repeats) break;
        }
    }
    buffer[used] = 0;
    return 1;
}

int NumberToLetters(int32_t n, char* buffer, uint16_t size) {
    if (size < 1) return 0;
    buffer[0] = 0;
    // The scheme starts at 1; a start value of 0 shows no letters.
    if (n < 1) return 1;
    // Subtracting 1 first keeps 26 at a single Z; 28 gives count 2 and letter B, so "BB".
    const int32_t count = (n - 1) / 26 + 1;
    const char letter = static_cast<char>('A' + (n - 1) % 26);
    const int32_t room = size - 1;
    const int32_t written = count < room ? count : room;
    std::memset(buffer, letter, static_cast<size_t>(written));
    buffer[written] = 0;
    return count <= room ? 1 : 0;
}

// From level 3 on the forms repeat every five levels. For n = 3, levels 1 to 7 give "III", "C",
// "3.", "c)", "(3)", "(c)" and "(iii)". The label is built in `work`, which starts zeroed so that
// other levels come out empty, and is cut only when copied to the caller.
int FormatListLabel(int32_t level, int32_t n, char* buffer, int32_t size) {
    char work[kLabelWorkSize] = {};
    char part[kLabelWorkSize];
    switch (level) {
        case 1:
            NumberToRoman(n, work, sizeof work);
            break;
        case 2:
            NumberToLetters(n, work, sizeof work);
            break;
        case 3:
        case 8:
        case 13:
            FormatText(work, sizeof work, "%d.", n);
            break;
        case 4:
        case 9:
        case 14:
            NumberToLetters(n, part, sizeof part);
            StrToLower(part);
            FormatText(work, sizeof work, "%s)", part);
            break;
        case 5:
        case 10:
        case 15:
            FormatText(work, sizeof work, "(%d)", n);
            break;
        case 6:
        case 11:
        case 16:
            NumberToLetters(n, part, sizeof part);
            StrToLower(part);
            FormatText(work, sizeof work, "(%s)", part);
            break;
        case 7:
        case 12:
            NumberToRoman(n, part, sizeof part);
            FormatText(work, sizeof work, "(%s)", part);
            StrToLower(work);
            break;
        default:
            break;
    }
    if (size < 1) return 1;
    // At most size - 1 characters are copied and the last byte is then set to NUL, so a cut label
    // is still terminated: "(iii)" in a buffer of 4 becomes "(ii".
    StrCopyN(buffer, work, static_cast<size_t>(size - 1));
    buffer[size - 1] = 0;
    return 1;
}

// Reads from the right and subtracts a digit smaller than its right neighbour: "XIV" gives 5, then
// -1, then +10, so 14. Only the first 19 characters count, empty text gives 0, and the order of
// digits is not checked.
int32_t RomanToNumber(const char* text) {
    char copy[kRomanReadLength + 1] = {};
    StrCopyN(copy, text, kRomanReadLength);
    copy[kRomanReadLength] = 0;
    StrToUpper(copy);
    int32_t total = 0;
    int right = 0;
    for (int i = static_cast<int>(std::strlen(copy)) - 1; i >= 0; --i) {
        const int value = RomanDigitValue(copy[i]);
        total += value < right ? -value : value;
        right = value;
    }
    return total;
}

// Only the first letter and the length matter, as the scheme repeats one letter: "BB" gives 26 + 1
// + 1 = 28. Empty text fails the letter test and returns 1 before the length is reduced by one.
int32_t LettersToNumber(const char* text) {
    const int first = CharToUpper(static_cast<unsigned char>(text[0]));
    if (first < 'A' || first > 'Z') return 1;
    return static_cast<int32_t>(std::strlen(text) - 1) * 26 + (first - 'A') + 1;
}

int16_t ParseStyledNumber(const char* text, int16_t style) {
    int32_t value;
    if (style == kNumberStyleUpperLetters || style == kNumberStyleLowerLetters) {
        value = LettersToNumber(text);
    } else if (style == kNumberStyleUpperRoman || style == kNumberStyleLowerRoman) {
        value = RomanToNumber(text);
    } else {
        value = static_cast<int32_t>(std::strtol(text, nullptr, 10));
    }
    // The low 16 bits are tested for the sign bit, so -5 (0xFFFB) and 40000 (0x9C40) both give 0.
    // Decimal text without leading digits gives 0 as well.
    const auto bits = static_cast<uint16_t>(value);
    return (bits & 0x8000) ? 0 : static_cast<int16_t>(bits);
}

void FormatStyledNumber(int32_t n, int16_t style, char* buffer, int32_t size) {
    const int32_t m = n > 1 ? n : 1;
    if (size < 1) return;
    switch (style) {
        case kNumberStyleDigitsDot:
            FormatText(buffer, static_cast<uint32_t>(size), "%d.", m);
            break;
        case kNumberStyleUpperLetters:
        case kNumberStyleLowerLetters:
            // The cap of 20 leaves 19 letters, enough up to 494; larger numbers are cut to 19.
            NumberToLetters(m, buffer, static_cast<uint16_t>(size < 20 ? size : 20));
            if (style == kNumberStyleLowerLetters) StrToLower(buffer);
            break;
        case kNumberStyleUpperRoman:
        case kNumberStyleLowerRoman:
            // A numeral longer than 19 characters leaves the buffer empty instead of cut.
            NumberToRoman(m, buffer, size < 20 ? size : 20);
            if (style == kNumberStyleLowerRoman) StrToLower(buffer);
            break;
        default:
            FormatText(buffer, static_cast<uint32_t>(size), "%d", m);
            break;
    }
}
