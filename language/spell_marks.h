// Interim service: word delimiters and the class of a spelling mark before a word, until the proofing tools are built.
// What the painter asks of background spelling: where a word ends and
// whether a misspelling mark stands before it.
#pragma once
#include <cstdint>

struct Paragraph;

// Nonzero when the text starts at a word delimiter: not a letter or digit
// (blanks, tabs, punctuation and the inline codes below 5 end a word).
int IsWordDelimiter(const char* text);
// The class byte of the misspelling mark that directly precedes the word at
// the offset (searching back over attribute codes, optional hyphens and the
// word's own letters); its offset goes to markOffset when asked. 0 when
// there is none.
int SpellMarkAt(const Paragraph* paragraph, uint16_t offset, uint16_t* markOffset);
