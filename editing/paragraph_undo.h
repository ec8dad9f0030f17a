// Interim service: undo records of paragraph ranges, until the editing engine is built.
// Undo records of paragraph ranges.
#pragma once

struct DocumentView;
struct Paragraph;

// Snapshot undo record of a paragraph range before a column-layout change;
// 1, or 0 when the record cannot be made (the change is then abandoned).
int SaveParagraphRangeUndo(DocumentView* view, Paragraph* first, Paragraph* last);
