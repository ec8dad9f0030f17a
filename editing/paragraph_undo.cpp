// Interim service: undo records of paragraph ranges, until the editing engine is built.
#include "editing/paragraph_undo.h"

// The document's undo list arrives with the editing engine's undo records;
// until then a change is made without a record and nothing can refuse it.
int SaveParagraphRangeUndo(DocumentView*, Paragraph*, Paragraph*) { return 1; }
int BeginCharFormatUndo(DocumentView*, int) { return 1; }
int BeginParaFormatUndo(TextFlow*, DocumentView*, int) { return 1; }
int SaveSelectedObjectsUndo(DocumentView*, int) { return 1; }
void CloseUndoRecord(Document*) {}
