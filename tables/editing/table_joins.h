// Splitting a table where its paragraph is split, and joining the tables of
// two joined table paragraphs: rows with their cells move between Table
// records, the anchors are rewritten and views keep their cell cursors.
#pragma once
#include <cstdint>

struct Document;
struct Paragraph;
struct Table;
struct TextFlow;

// Rows row..last with their cells move into a new table (same width); the
// old table keeps rows 0..row-1. Cell flows and nested tables name the new
// table; views whose cursor stood in a moved row follow it. NULL (nothing
// changed) for a row outside 1..rows-1 or when out of memory.
Table* SplitTableAt(Document* document, Table* table, int row);
// After the anchors from the split row on moved into the new paragraph: its
// rows become a table of their own in a new table object (a copy of the old
// one under a new name, not yet placed), and its anchors name it from row 0.
// 1, or 0 with the table as it was.
int SplitTableParagraph(Document* document, Paragraph* newParagraph);
// Grows the first table's arrays to take the second's rows and cells, so
// that appending them cannot fail later; 1, or 0 when out of memory or past
// the limits (the tables as they were).
int ReserveTableRows(Table* first, const Table* second);
// Before the text of two table paragraphs is joined: ReserveTableRows on
// their tables. 1, or 0 (nothing joined) when out of memory or past the limits.
int PrepareTableParagraphJoin(Document* document, Paragraph* first, Paragraph* second);
// The second table's rows and cells go behind the first's, the second record
// is freed and views in it move to the first. The new row count, -1 when out
// of memory (both tables as they were).
int32_t AppendTableRows(Document* document, Table* first, Table* second);
// After the second paragraph's anchors were appended to the first's: one
// table of both tables' rows in the first paragraph's object, the second
// object destroyed and the second paragraph an empty ordinary one. 1, or 0
// when out of memory (nothing changed).
int JoinTableParagraphs(TextFlow* flow, Paragraph* first, Paragraph* second);
// Views whose cell cursor works in the old table work in the new one, their
// cursor and block-end rows moved by the offset.
void RetargetCellCursors(Document* document, Table* oldTable, Table* newTable, int32_t rowOffset);
