// Rounding multiply-divide: every unit conversion goes through these.
#pragma once
#include <cstdint>

// a*b/c rounded to nearest, halves away from zero; |a*b| + |c|/2 must stay
// below 2^31. A divisor of 0 gives 0 (all three routines).
int32_t MulDivRound(int32_t a, int32_t b, int32_t c);
// (a*b + c/2)/c in unsigned arithmetic.
uint32_t MulDivRoundUnsigned(uint32_t a, uint32_t b, uint32_t c);
// The same computation under the name the painter, views and rulers use.
uint32_t ScaleUnsignedRounded(uint32_t a, uint32_t b, uint32_t c);
