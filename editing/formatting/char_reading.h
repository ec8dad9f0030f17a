// Reading the character format of a selection as a summary: fields that
// differ somewhere in it are unset (0x8000, 0xFF, 127, or a group's mixed bit).
#pragma once

struct CharFormat;
struct Document;
struct DocumentView;
struct Table;
struct TextPosition;

// The range is exactly a paragraph's first character, which its drop initial shows.
bool IsDropInitialRange(const Document* document, const TextPosition* start, const TextPosition* end);
// The summary of the range; with fromStart it starts from the format at the
// start, else it widens `out`.
void GetRangeCharFormat(Document* document, const TextPosition* start, const TextPosition* end, CharFormat* out,
                        int fromStart);
// The summary of every cell of the rows and columns (inclusive, from 0);
// with first, the first cell initialises `out`.
void GetCellBlockCharFormat(Document* document, Table* table, const int rows[2], const int columns[2], CharFormat* out,
                            int first);
// The summary of the view's selection: the text range, the block of cells,
// or with a caret the format in force at the cursor. 1, or 0 without one.
int GetSelectionCharFormat(Document* document, DocumentView* view, CharFormat* out);
