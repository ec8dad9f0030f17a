/*
 * Rewrites a number text in place in the regional form. The result is built from right to left in
 * a local buffer, so that groups of three count from the decimal point, and is then copied back as
 * far as it fits.
 */
#include "datasources/number_grouping.h"

#include "base/numbers/regional_settings.h"
#include "base/text/strings.h"

namespace {

constexpr int kGroupedSize = 128;

}  // namespace

void GroupNumberText(char* text, int32_t size) {
    if (size < 1) return;
    bool negative = text[0] == '-';
    const char* digits = negative ? text + 1 : text;
    int length = StrLen(digits);
    // At most 64 characters are used: 64 digits, 21 separators, a sign and a terminator make 87,
    // within the buffer.
    if (length > kGroupedSize / 2) length = kGroupedSize / 2;
    const char* point = nullptr;
    for (int i = length - 1; i >= 0; --i) {
        if (digits[i] == '.') {
            point = digits + i;
            break;
        }
    }
    int integerLength = point ? static_cast<int>(point - digits) : length;
    char thousands = TheRegionalSettings()->thousandsSeparator[0];
    char decimal = TheRegionalSettings()->decimalSeparator[0];
    // Built from the right, then read from where it starts.
    char grouped[kGroupedSize];
    int at = kGroupedSize - 1;
    grouped[at] = 0;
    if (point) {
        for (int i = length - 1; digits + i > point; --i) grouped[--at] = digits[i];
        grouped[--at] = decimal ? decimal : '.';
    }
    for (int i = integerLength - 1, n = 0; i >= 0; --i, ++n) {
        // Testing n first keeps a separator from following the last digit: "123" gets none, "1234"
        // one.
        if (n && n % 3 == 0 && thousands) grouped[--at] = thousands;
        grouped[--at] = digits[i];
    }
    if (negative) grouped[--at] = '-';
    int out = 0;
    for (; grouped[at] && out < size - 1; ++at) text[out++] = grouped[at];
    text[out] = 0;
}
