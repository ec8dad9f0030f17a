// Where words end and which spelling mark stands before a word: what the
// painter and the pop-up menu ask of background spelling.
#pragma once
#include <cstdint>

struct Paragraph;

// 1 when the character at text ends a word: one that is neither a letter or
// digit nor one of & ' - . / ; or one of those five when no letter or digit
// follows it before the next blank, tab, code or end.
int IsWordBreakAt(const char* text);
// The value of the spelling mark at the start of the word that ends at or
// contains the offset, with the mark's offset in markOffset when asked; 0
// when the word has none.
int FindMarkBefore(const Paragraph* paragraph, uint16_t offset, uint16_t* markOffset);
// The word that holds the offset, as background spelling takes words: 1 with
// its bytes start to end (codes inside it included), 0 when the offset lies
// on no word.
int WordExtentAt(const Paragraph* paragraph, uint16_t offset, uint16_t* start, uint16_t* end);
