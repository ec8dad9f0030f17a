// Numbers as the calculation engine reads and writes them: texts in the
// notation of the regional settings (their decimal and thousands characters,
// read at each use).
#pragma once
#include <cstddef>

// Room for any text FormatCalcNumber or FormatCalcResult writes.
constexpr size_t kCalcNumberTextSize = 64;
// The free format (fifteen significant digits, no trailing zeros).
constexpr int kCalcFreeFormat = 240;

char CalcDecimalChar();
char CalcThousandsChar();

// Reads the text after turning each decimal character into '.' in place.
double ParseLocalNumber(char* text);
// The first number in a text (Total: 1.234,50 EUR gives 1234.5); 0 when none.
double NumberFromText(const char* text);
// 1 when the whole text is a number: digits with at most one leading '-', at
// most one decimal character, thousands characters three digits apart; a
// five-character text with a leading 0 (a postcode) only with a decimal
// character.
int IsNumberText(const char* text);
// The value in free format into target (kCalcNumberTextSize bytes).
char* FormatCalcNumber(char* target, double value);
// The value with `decimals` digits (0 to 15, rounded half away from zero) or
// in free format (kCalcFreeFormat), with the thousands character between
// groups of three digits when grouping is 1; into target (kCalcNumberTextSize).
char* FormatCalcResult(char* target, double value, int decimals, int grouping);
