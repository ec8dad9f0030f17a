// What a formula names outside itself: table cells, named objects (tables,
// text frames, form fields) and the fields of the merge data source.
#pragma once
#include <cstddef>

#include "fields/calculation/engine/calc_value.h"

struct DocObject;
struct DocumentView;
struct Paragraph;

// The first object (in the document's order) whose name is the first
// `length` characters of name, letter case aside; NULL when none.
DocObject* FindObjectNamed(const char* name, size_t length);
// A cell named by letters and a row (B2) of the table in context; 1, or 0
// when the name is no cell name or the cell lies outside the table.
int CellReferenceValue(CalcValue* value, const char* reference, int keepText);
// Row and column from 0, of the table in context, else the formula's own
// table, else the table at the view's cursor.
int GetCellValue(CalcValue* value, int row, int column, int keepText);
// The paragraph's shown text as a value: a number unless keepText, or unless
// it holds more than a number's characters.
void CellTextToValue(const Paragraph* paragraph, CalcValue* value, int keepText);
// The sum of the numbers in the rectangle of cells between the corners
// (column, row from 0), in full precision; cells outside the table are skipped.
double SumCellRange(int firstColumn, int firstRow, int lastColumn, int lastRow);
// A named object, alone (its default part) or with a part after '.'.
void ObjectReferenceValue(CalcValue* value, const char* token);
// The merge field's value in the current record, as a text; 1.
int MergeFieldValue(CalcValue* value, int field);
