// What table cells hold, for tests of tables nested in cells: a nested table
// stands in its cell's text as a table paragraph, or (made in the program)
// takes the cell's place.
#pragma once
#include <string>

struct Document;
struct Paragraph;
struct Table;
struct TableCell;

// A table whose first cell holds a paragraph, a nested table of one row of two cells ("n", "m") and
// another paragraph; its second cell holds "x", and a paragraph follows the table. Read, the table
// reads "[before/{[n|m]}/after|x]" (CellTexts).
extern const char kTextAroundNestedTableRtf[];

// The table a table paragraph anchors; NULL for other paragraphs.
const Table* AnchoredTable(Document* document, const Paragraph* paragraph);
// The first table a cell holds: its nested table, or the first table in its text; NULL when none.
const Table* CellTable(Document* document, const TableCell& cell);
// A table as text: rows in brackets, cells apart by "|", a cell's paragraphs by "/", a table the cell
// holds in braces where it stands.
std::string CellTexts(Document* document, const Table* table);
