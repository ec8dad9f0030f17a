/*
 * Converts scaled integers and lengths to dialog text and back. Formatting goes through
 * FormatScaledNumber and parsing through ParseFixed, and both use the same regional decimal
 * separator. For lengths, both directions take the default unit from MeasurementUnitOf and the
 * names from GetUnitNames, which keeps one shared list until it is told to release it. Parsed
 * results are kept within -32767..32767, and a failed parse leaves the caller's value unchanged.
 */
#include "dialogs/field_numbers.h"

#include "base/memory/allocator.h"
#include "base/numbers/regional_settings.h"
#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "dialogs/field_tables.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kUnitNameCount = 5;
constexpr int kMaxDecimals = 9;  // 10^9 still fits 32 bits
constexpr int64_t kLargestValue = 32767;

// These are indexes into the loaded name list, so their order must match the order of the names in
// the resource.
enum UnitName { kNameInch, kNameCentimetre, kNamePoint, kNamePica, kNameMillimetre };

// Owned here and lent to callers: a list from GetUnitNames is invalid once GetUnitNames(nullptr)
// has freed it.
char** unitNames = nullptr;
int32_t unitNameCount = 0;

char DecimalSeparator() {
    const char separator = TheRegionalSettings()->decimalSeparator[0];
    // An empty setting must not be passed on: a zero separator would match the end of the text in
    // ParseFixed, which would then step past it.
    return separator ? separator : '.';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits from text up to stop (or the end); -1 for another character or more
// than limit digits. The value goes to out, the number of digits to digits.
int ScanDigits(const char** text, char stop, int limit, int64_t* out, int* digits) {
    int64_t v = 0;
    int n = 0;
    const char* p = *text;
    for (; *p && *p != stop; p++) {
        if (!IsDigit(*p)) return -1;
        if (++n > limit) return -1;
        // Beyond this the result exceeds 32767 at any scale; keep it there.
        if (v < 1000000000000LL) v = v * 10 + (*p - '0');
    }
    *text = p;
    *out = v;
    *digits = n;
    return 0;
}

// A signed number with optional fraction, times scale, fractions rounded.
int ParseFixed(const char* text, int64_t scale, int digitLimit, int64_t* out) {
    bool negative = false;
    if (*text == '-') {
        negative = true;
        text++;
    }
    const char separator = DecimalSeparator();
    int64_t whole = 0, fraction = 0;
    int digits = 0;
    if (ScanDigits(&text, separator, digitLimit, &whole, &digits) < 0) return 0;
    int64_t v = whole * scale;
    if (*text == separator) {
        text++;
        if (ScanDigits(&text, 0, digitLimit, &fraction, &digits) < 0) return 0;
        int64_t power = 1;
        for (int i = 0; i < digits && power < 1000000000000LL; i++) power *= 10;
        // Half of power is added to round to the nearest unit. For 2.5 at scale 1200, whole gives
        // 2400 and the fraction (5 * 1200 + 5) / 10 = 600, together 3000. The sign is applied
        // last, so halves round away from zero on both sides.
        v += (fraction * scale + power / 2) / power;
    }
    *out = negative ? -v : v;
    return 1;
}

}  // namespace

int32_t PowerOfTen(int n) {
    int32_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

uint16_t MeasurementUnitOf(uint16_t options) {
    const uint16_t unit = options & kFieldUnitMask;
    if (unit) return unit;
    return TheRegionalSettings()->measureUnit == kMeasureUnitInch ? kFieldUnitInch : kFieldUnitCentimetre;
}

char** GetUnitNames(int32_t* count) {
    if (!count) {
        MemFree(unitNames);
        unitNames = nullptr;
        unitNameCount = 0;
        return nullptr;
    }
    if (!unitNames) {
        int32_t n = 0;
        auto** names = static_cast<char**>(LoadResBlock(nullptr, kListUnitNames, &n));
        if (!names) return nullptr;
        // Callers index all five names without checking the count, so a shorter list is refused.
        // Nothing is cached then, and the next call tries again.
        if (n < kUnitNameCount) {
            MemFree(names);
            return nullptr;
        }
        unitNames = names;
        unitNameCount = n;
    }
    *count = unitNameCount;
    return unitNames;
}

void FormatScaledNumber(int32_t value, int32_t divisor, int decimals, char* out) {
    if (divisor <= 0) divisor = 1;
    if (decimals < 0) decimals = 0;
    if (decimals > kMaxDecimals) decimals = kMaxDecimals;
    // Widened to 64 bits so that the smallest 32-bit value can be negated.
    int64_t v = value;
    const char* sign = "";
    if (v < 0) {
        sign = "-";
        v = -v;
    }
    const int64_t p = PowerOfTen(decimals);
    int64_t whole = v / divisor;
    int64_t fraction = ((v % divisor) * p + divisor / 2) / divisor;
    // Rounding can fill the fraction up to a whole. 1999 / 1000 with 2 decimals gives 1 and 100
    // hundredths, which becomes 2 and 0 and is shown as 2.
    if (fraction >= p) {
        fraction -= p;
        whole++;
    }
    // Must return before the zeros are stripped below, or 100 would be shown as 1.
    if (decimals == 0) {
        FormatText(out, kFieldNumberTextSize, "%s%lld", sign, static_cast<long long>(whole + fraction));
        return;
    }
    int length = FormatText(out, kFieldNumberTextSize, "%s%lld%c%0*lld", sign, static_cast<long long>(whole),
                            DecimalSeparator(), decimals, static_cast<long long>(fraction));
    while (length > 0 && out[length - 1] == '0') out[--length] = 0;
    if (length > 0 && out[length - 1] == DecimalSeparator()) out[--length] = 0;
}

void FormatMeasurement(int32_t value, int32_t unitsPerInch, int decimals, uint16_t options, char* out) {
    out[0] = 0;
    int32_t n = 0;
    char** names = GetUnitNames(&n);
    if (!names) return;
    int64_t v = value;
    int name = kNameInch;
    switch (MeasurementUnitOf(options)) {
        case kFieldUnitCentimetre:
            // The value is converted and unitsPerInch stays the divisor: 1200 at 1200 per inch
            // becomes 3048, shown as 2.54.
            v = v * 254 / 100;
            if (decimals < 2) decimals = 2;
            name = kNameCentimetre;
            break;
        case kFieldUnitPoint:
            v *= 72;
            name = kNamePoint;
            break;
        case kFieldUnitPica:
            v *= 6;
            name = kNamePica;
            break;
        case kFieldUnitMillimetre:
            v = v * 254 / 10;
            if (decimals < 1) decimals = 1;
            name = kNameMillimetre;
            break;
        default:
            break;
    }
    char number[kFieldNumberTextSize];
    FormatScaledNumber(static_cast<int32_t>(v), unitsPerInch, decimals, number);
    FormatText(out, kFieldNumberTextSize, "%s %.6s", number, names[name]);
}

int ParseScaledNumber(const char* text, int32_t scale, int16_t* value) {
    if (!text || !*text) return 0;
    int64_t v = 0;
    // The digits are not limited; the result is.
    if (!ParseFixed(text, scale, 1 << 20, &v) || v > kLargestValue || v < -kLargestValue) return 0;
    *value = static_cast<int16_t>(v);
    return 1;
}

int ParseMeasurement(char* text, int32_t unitsPerInch, uint16_t options, int16_t* value) {
    const uint16_t fieldUnit = MeasurementUnitOf(options);
    int32_t n = 0;
    char** names = GetUnitNames(&n);
    if (!names) return 0;
    int typed = -1;
    // The first name in list order that occurs anywhere in the text wins, not the leftmost one.
    // The text is cut there, along with the blanks before it, and whatever followed the name is
    // ignored.
    for (int i = 0; i < kUnitNameCount; i++) {
        if (!names[i][0]) continue;
        char* at = StrFindNoCase(text, names[i]);
        if (!at) continue;
        while (at > text && at[-1] == ' ') at--;
        *at = 0;
        typed = i;
        break;
    }
    int64_t multiplier = 1, divisor = 1;
    uint16_t unit = kFieldUnitInch;
    if (typed == kNameInch || (typed < 0 && fieldUnit == kFieldUnitInch)) {
    } else if (typed == kNameCentimetre || (typed < 0 && fieldUnit == kFieldUnitCentimetre)) {
        multiplier = 100, divisor = 254, unit = kFieldUnitCentimetre;
    } else if (typed == kNamePoint || (typed < 0 && fieldUnit == kFieldUnitPoint)) {
        divisor = 72, unit = kFieldUnitPoint;
    } else if (typed == kNamePica || (typed < 0 && fieldUnit == kFieldUnitPica)) {
        divisor = 6, unit = kFieldUnitPica;
    } else {
        multiplier = 10, divisor = 254, unit = kFieldUnitMillimetre;
    }
    // Nothing is left when only a unit name was typed.
    if (!*text) return 0;
    // Allows fewer digits the finer the unit, so that number times unitsPerInch stays within 32
    // bits. At 1200 the loop runs three times and leaves 6 digits, counted separately before and
    // after the separator.
    int limit = 9;
    for (int32_t u = unitsPerInch; u > 1; u /= 10) limit--;
    int64_t v = 0;
    if (!ParseFixed(text, unitsPerInch, limit, &v)) return 0;
    // Until here the number was scaled as if it were inches. 2.5 cm at 1200 per inch is 3000, then
    // 3000 * 100 / 254 = 1181, and the range check applies to this converted length.
    v = v * multiplier / divisor;
    if (v > kLargestValue || v < -kLargestValue) return 0;
    *value = static_cast<int16_t>(v);
    return unit;
}
