// The page list of a print job as the print dialog's page field writes it:
// "1, 3-5" and the like, read into a chain of ranges and written back.
#pragma once
#include <cstdint>

struct PageRange;

// The longest page text the dialog reads, terminator included.
constexpr int kPageTextSize = 256;

// Frees the chain and empties the head.
void FreePageRanges(PageRange** head);
// Reads the text (at most kPageTextSize - 1 bytes of it; more is refused)
// into a new chain in the order of the text: a number alone is one page, a
// number followed (after control characters) by '-' and a second number a
// range, the smaller end raised to the first. 1 with the chain in *head
// (NULL for a text without digits); 0, with *head empty, when the text is
// too long or memory runs out: a job must not print part of what was asked.
int ParsePageRanges(PageRange** head, const char* text);
// "1, 3-5, " for the chain, cut to the size given (terminator included).
void FormatPageRanges(char* out, int size, const PageRange* head);
