/*
 * Hands the views' functions to the lower layers, which call them through hook tables instead of
 * including the views' headers. RegisterViewsHooks fills the tables and has to run before a lower
 * layer calls through them. The small functions before it adapt view functions whose parameters or
 * results do not fit a hook.
 */
#include "views/views_hooks.h"

#include "document/model/document_hooks.h"
#include "document/model/document_view.h"
#include "document/model/view_hooks.h"
#include "fields/fields.h"
#include "layout/formatter/view_layout_hooks.h"
#include "tables/interface/table_cursor.h"
#include "tables/interface/table_insertion.h"
#include "views/commands/toolbar_state.h"
#include "views/cursor/cursor_movement.h"
#include "views/cursor/cursor_state.h"
#include "views/cursor/scrolling.h"
#include "views/cursor/selection.h"
#include "views/cursor/selection_visibility.h"
#include "views/documents/open_into_view.h"
#include "views/input/hit_testing.h"
#include "views/input/pen_pointer.h"
#include "views/input/view_tools.h"
#include "views/window/document_editor.h"
#include "views/window/status_fields.h"
#include "views/window/view_context.h"

namespace {

// The block is looked up first, while x and y still hold the window point; the second call then
// turns them into page coordinates in place.
int WindowToBlock(TextFlow* flow, DocumentView* view, int32_t* x, int32_t* y) {
    const int block = FlowBlockAtPoint(flow, view, *x, *y);
    WindowToPagePoint(flow, view, block, x, y);
    return block;
}

int PointerDragging() { return ThePointerState().dragState != kDragNone; }

// A relative scroll by 0 asks for no movement of its own, only for what ScrollVertically does to
// the position on the way.
void KeepWithinDocument(Document* document, DocumentView* view) { ScrollVertically(document, view, kScrollBy, 0, 0); }

void NoteFormatsChanged(DocumentView* view) {
    // Only a flag is raised here; the status fields are not redrawn at once.
    if (ShowsStatusFields(view)) StatusRefreshPending() = 1;
}

}  // namespace

void RegisterViewsHooks() {
    // The braces fill each hook structure by position, so the order must follow its members. Two
    // functions of the same type could change places without a compile error.
    SetViewSelectionHooks({SetSelection, SetSelectionVisible, PlaceCaret, ComputeCursorCoordinates, SnapPositionToField,
                           CollapseSelection, CursorFlowStart, CursorFlowEnd});
    SetViewContextHooks({AcquireViewDC, ReleaseViewDC});
    SetViewToolHooks({SetViewTool, UpdateToolbarStates, SyncObjectSelection, ScrollCursorIntoView, ScrollViewTo});
    SetViewPointHooks({WindowToBlock});
    SetViewLayoutHooks({PointerDragging, UpdateScrollBars, KeepWithinDocument, ShowPageStatus, GetCaretRect,
                        PageAtWindowY, PrepareViewDC});
    SetDocumentChangeHooks({RecordDocumentEditor, NoteFormatsChanged});
    SetHiddenDocumentHooks({OpenIntoView});
    SetTableCursorHooks({EnterTableAtRow, MoveTableCursor, InsertTableAtCursor});
    // The shell does not reach the fields, which rank above it until they
    // are split along the layers: the views register them.
    SetDocumentFieldHooks({BuildFieldNameTable, FreeFieldNameTable, ClearCalcVariables, ReleaseIndexEntryOfField,
                           DestroyNoteOfField, ReleaseBookmarkOfField});
}
