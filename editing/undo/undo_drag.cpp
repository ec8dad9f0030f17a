/*
 * Records a drag in two stages and takes it back as one step. BeginDragUndo commits the record
 * before the text moves, CompleteDragUndo adds the drop paragraph to that same committed record,
 * and RestoreDragRecord exchanges both snapshots and the selection. A record still without a
 * target marks a drag that was never completed.
 */
#include "editing/undo/undo_drag.h"

#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_perform.h"

UndoRecord* BeginDragUndo(TextFlow* flow, DocumentView* view, int move) {
    auto* record = static_cast<DragRecord*>(AllocUndoRecord(view, sizeof(DragRecord)));
    if (!record) return nullptr;
    RecordSelectionSnapshot(view, &record->selection);
    if (move) {
        record->source = SnapshotSelectionUndo(flow, view);
        if (!record->source) {
            FreeUndoRecord(kUndoTypeDragMove, record);
            return nullptr;
        }
    }
    const int32_t type = move ? kUndoTypeDragMove : kUndoTypeDragCopy;
    if (!CommitUndo(type, record, 1)) {
        FreeUndoRecord(type, record);
        return nullptr;
    }
    return record;
}

int CompleteDragUndo(TextFlow* flow, DocumentView* view, UndoRecord* undo) {
    auto* record = static_cast<DragRecord*>(undo);
    if (!record) return 0;
    // Replaces the selection taken at the start of the drag with the caret at the drop.
    RecordSelectionSnapshot(view, &record->selection);
    Paragraph* drop = view->cursor.position.paragraph;
    record->target = SnapshotParagraphRange(flow, view, drop, drop, 0);
    return record->target ? 1 : 0;
}

int RestoreDragRecord(DocumentView* view, UndoRecord* undo, int32_t type) {
    auto* record = static_cast<DragRecord*>(undo);
    // A drag that never reached its drop cannot be taken back.
    if (!record->target) return -1;
    SelectionSnapshot local;
    RecordSelectionSnapshot(view, &local);
    // Undoing takes the drop back first, so that the source's paragraph
    // numbers are those of the moment the text was taken away.
    UndoRecord* first = IsUndoType(type) ? record->target : record->source;
    UndoRecord* second = IsUndoType(type) ? record->source : record->target;
    // For a copied drag one of the two is NULL and is passed over: undo has only first, redo only
    // second.
    if (first && !RestoreParagraphSnapshot(view, first)) return 0;
    if (second && !RestoreParagraphSnapshot(view, second)) {
        // The exchange is its own inverse: doing it again puts the first back.
        if (first) RestoreParagraphSnapshot(view, first);
        RestoreSelectionSnapshot(view, &local);
        return 0;
    }
    // Copied out before the record takes the current selection, because a refused commit must put
    // it back.
    const SelectionSnapshot recorded = record->selection;
    RestoreSelectionSnapshot(view, &recorded);
    record->selection = local;
    if (!CommitUndo(UndoPartnerType(type), record, 1)) {
        // Taken back in the reverse of the order used above, with the selection last.
        if (second) RestoreParagraphSnapshot(view, second);
        if (first) RestoreParagraphSnapshot(view, first);
        record->selection = recorded;
        RestoreSelectionSnapshot(view, &local);
        return 0;
    }
    return 1;
}

void FreeDragRecord(DragRecord* record) {
    // Both are paragraph snapshots, not drag records, so they go under the typing type.
    FreeUndoRecord(kUndoTypeTyping, record->source);
    FreeUndoRecord(kUndoTypeTyping, record->target);
    record->source = record->target = nullptr;
}
