/*
 * Multiplies, then divides with rounding, in 32-bit unsigned arithmetic; the signed form works on
 * magnitudes and puts the sign back last.
 */
#include "base/numbers/muldiv.h"

int32_t MulDivRound(int32_t a, int32_t b, int32_t c) {
    // A zero divisor (a damaged picture or page size) gives 0 rather than
    // ending the program.
    if (c == 0) return 0;
    const bool negative = (a ^ b ^ c) < 0;
    // Negating as unsigned is defined even for the lowest int32_t.
    const uint32_t ua = a < 0 ? 0u - static_cast<uint32_t>(a) : static_cast<uint32_t>(a);
    const uint32_t ub = b < 0 ? 0u - static_cast<uint32_t>(b) : static_cast<uint32_t>(b);
    const uint32_t uc = c < 0 ? 0u - static_cast<uint32_t>(c) : static_cast<uint32_t>(c);
    // Adding half the divisor rounds: 7*3/2 gives (21+1)/2 = 11.
    const uint32_t q = (ua * ub + uc / 2) / uc;
    return static_cast<int32_t>(negative ? 0u - q : q);
}

uint32_t MulDivRoundUnsigned(uint32_t a, uint32_t b, uint32_t c) {
    if (c == 0) return 0;
    return (a * b + c / 2) / c;
}

uint32_t ScaleUnsignedRounded(uint32_t a, uint32_t b, uint32_t c) { return MulDivRoundUnsigned(a, b, c); }
