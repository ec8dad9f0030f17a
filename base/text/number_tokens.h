// Number tokens of the spelling check: a word such a scanner consumes whole
// needs no dictionary.
#pragma once

// "0", "x" or "X", then hexadecimal digits. Returns the first character
// after the token, or text when the pattern breaks before the first digit;
// the terminator ends the token in any state.
const char* ScanHexNumberToken(const char* text);
// A decimal number with the regional thousands and decimal separators
// (groups of exactly three digits), an optional sign and exponent. Returns
// the first character after the number, or text when it is none.
const char* ScanDecimalNumberToken(const char* text);
