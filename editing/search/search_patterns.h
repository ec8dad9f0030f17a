// Search texts as typed become patterns: the caret codes turn into class
// codes (any word character, digit, character, paragraph end) and the text
// around a hit decides whether it is a whole word.
#pragma once
#include <cstdint>

// Class codes of a converted search pattern; 9 and 10 are a tab and a line
// break as in paragraph text.
constexpr uint8_t kPatternWordChar = 6;
constexpr uint8_t kPatternDigit = 7;
constexpr uint8_t kPatternAnyChar = 8;
constexpr uint8_t kPatternParagraphEnd = 13;
constexpr int kSearchTextSize = 256;

// Converts a typed text of at most 255 characters into `out` (256 bytes);
// with `replacement` the class codes "^?", "^#" and "^$" stay as typed.
// Returns the terminating 0 written.
char* ConvertSearchText(char* out, const char* text, int replacement);
// A letter by the code page's classification or one of the German umlauts
// and sharp s; never the end of a text.
int IsWordChar(uint8_t code);
// 1 when no letter or digit touches the hit [start, end) of the paragraph
// text; attribute codes and optional hyphens are looked through, anchors,
// fields and the text's ends are boundaries.
int IsWholeWordMatch(const char* text, uint16_t start, uint16_t end);
