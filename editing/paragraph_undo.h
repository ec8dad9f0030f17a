// Interim service: undo records of paragraph ranges, until the editing engine is built.
// Undo records of paragraph ranges.
#pragma once

struct DocumentView;
struct Paragraph;

// Snapshot undo record of a paragraph range before a column-layout change;
// 1, or 0 when the record cannot be made (the change is then abandoned).
int SaveParagraphRangeUndo(DocumentView* view, Paragraph* first, Paragraph* last);
struct Document;
struct TextFlow;

// Undo record of a character-format change of the view's selection (type 3;
// 102 for a drop initial); 0 stops the change.
int BeginCharFormatUndo(DocumentView* view, int type);
// Continues the open record of the type or snapshots the paragraph formats
// of the selection (5, 102, 94, 96); 0 stops the change.
int BeginParaFormatUndo(TextFlow* flow, DocumentView* view, int type);
// Undo record (type 70) of the selected table before its cells change; 0 stops the change.
int SaveSelectedObjectsUndo(DocumentView* view, int type);
// Closes the document's last undo record: the next edit starts a new one.
void CloseUndoRecord(Document* document);
