// The undo step of text dragged with the pen: the dragged paragraphs before
// the text was taken away (only when it moved) and the drop paragraph before
// the text was put in, both exchanged back in one step.
#pragma once
#include <cstdint>

#include "editing/undo/undo_records.h"

struct DocumentView;
struct TextFlow;

constexpr int32_t kUndoTypeDragCopy = 118;
constexpr int32_t kUndoTypeDragMove = 120;

// Types 118-121.
struct DragRecord : UndoRecord {
    SelectionSnapshot selection;
    UndoRecord* source;  // paragraph snapshot of the dragged text; NULL when copied
    UndoRecord* target;  // paragraph snapshot of the drop paragraph
};

// Called before the dragged text is taken away: records the selection and,
// for a move, the dragged paragraphs. The committed record, or NULL (the drag
// does not go ahead).
UndoRecord* BeginDragUndo(TextFlow* flow, DocumentView* view, int move);
// Called with the caret at the drop position, before the text is put in: 1,
// or 0 when the drop paragraph could not be copied.
int CompleteDragUndo(TextFlow* flow, DocumentView* view, UndoRecord* record);
// 1 done; 0 with the document as it was; -1 when the drag never reached
// its drop (the step cannot be taken).
int RestoreDragRecord(DocumentView* view, UndoRecord* record, int32_t type);
void FreeDragRecord(DragRecord* record);
