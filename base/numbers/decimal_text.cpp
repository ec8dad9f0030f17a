#include "base/numbers/decimal_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int32_t kMaxDecimals = 99;
constexpr int32_t kDigitsPerChunk = 9;
// Exponents beyond this already give infinity or zero; the bound keeps the
// arithmetic on the exponent from overflowing with a damaged number.
constexpr long kMaxExponent = 100000;

// 10^k, exact for the powers a double holds exactly.
double PowerOfTen(int32_t k) { return std::pow(10.0, k); }

}  // namespace

int32_t FormatDecimal(double value, char* buffer, uint32_t size, int32_t decimals) {
    if (buffer == nullptr || size == 0) return 0;
    buffer[0] = 0;
    if (decimals < 0) decimals = 0;
    if (decimals > kMaxDecimals) decimals = kMaxDecimals;
    char* const last = buffer + size - 1;  // room for the terminator
    const std::to_chars_result digits = std::to_chars(buffer, last, value, std::chars_format::fixed, decimals);
    if (digits.ec != std::errc()) {
        buffer[0] = 0;
        return 0;
    }
    char* end = digits.ptr;
    if (decimals == 0 && std::isfinite(value)) {
        if (end == last) {
            buffer[0] = 0;
            return 0;
        }
        *end++ = '.';  // the point is written also without decimals
    }
    *end = 0;
    return static_cast<int32_t>(end - buffer);
}

double ParseDecimal(char* text) {
    if (text == nullptr) return 0;
    int32_t exponent = 0;
    for (char* p = text; *p; ++p) {
        if (*p == 'e' || *p == 'E') {
            const long written = std::strtol(p + 1, nullptr, 10);
            exponent = static_cast<int32_t>(written < -kMaxExponent  ? -kMaxExponent
                                            : written > kMaxExponent ? kMaxExponent
                                                                     : written);
            *p = 0;
            break;
        }
    }
    // Remove the point; each digit after it lowers the exponent.
    char* point = nullptr;
    char* out = text;
    for (char* in = text; *in; ++in) {
        if (*in == '.' && point == nullptr) {
            point = out;
            continue;
        }
        *out++ = *in;
    }
    *out = 0;
    if (point != nullptr) {
        for (const char* p = point; *p >= '0' && *p <= '9'; ++p) --exponent;
    }

    const char* p = text;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    double value = 0;
    while (*p >= '0' && *p <= '9') {
        int32_t chunk = 0;
        int32_t length = 0;
        while (length < kDigitsPerChunk && p[length] >= '0' && p[length] <= '9') {
            chunk = chunk * 10 + (p[length] - '0');
            ++length;
        }
        value = value * PowerOfTen(length) + chunk;
        p += length;
    }
    // Dividing by an exact power keeps 15e-1 at 1.5.
    value = exponent < 0 ? value / PowerOfTen(-exponent) : value * PowerOfTen(exponent);
    return negative ? -value : value;
}
