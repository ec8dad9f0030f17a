// Decimal text of a double with a fixed number of decimals, and back.
#pragma once
#include <cstdint>

// Writes value rounded to decimals digits after the point: "-" when negative,
// the integer digits ("0" when none), ".", exactly decimals digits. Returns the
// length; a text that does not fit size bytes leaves the buffer empty and
// returns 0. Decimals outside 0 to 99 are taken as the nearest of them.
int32_t FormatDecimal(double value, char* buffer, uint32_t size, int32_t decimals);
// Reads a decimal number with optional point and exponent. The text is
// changed in place: cut at the exponent, the point removed.
double ParseDecimal(char* text);
