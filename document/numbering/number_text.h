// Numbers written as roman numerals, letters and outline labels, and read
// back from the start values typed in a numbering style.
#pragma once
#include <cstdint>

// Numbering styles of a numbering format.
constexpr int16_t kNumberStyleDigitsDot = 0;
constexpr int16_t kNumberStyleDigits = 1;
constexpr int16_t kNumberStyleUpperLetters = 2;
constexpr int16_t kNumberStyleLowerLetters = 3;
constexpr int16_t kNumberStyleUpperRoman = 4;
constexpr int16_t kNumberStyleLowerRoman = 5;

// n as upper-case roman numerals; 1, or 0 with an empty text when n is
// negative or the buffer is too small.
int NumberToRoman(int32_t n, char* buffer, int32_t size);
// n (from 1) as one letter repeated: 1 A, 26 Z, 27 AA; 0 when the letters
// were cut to fit. The text is always terminated.
int NumberToLetters(int32_t n, char* buffer, uint16_t size);
// The label of number n at outline level 1 to 16 (empty for other levels),
// cut to the buffer; 1.
int FormatListLabel(int32_t level, int32_t n, char* buffer, int32_t size);
int32_t RomanToNumber(const char* text);
int32_t LettersToNumber(const char* text);
// A start value typed in a numbering style; 0 when it does not fit a
// positive 16-bit value.
int16_t ParseStyledNumber(const char* text, int16_t style);
// n (below 1 shown as 1) written in a numbering style, as the numbering
// dialog shows its start value.
void FormatStyledNumber(int32_t n, int16_t style, char* buffer, int32_t size);
