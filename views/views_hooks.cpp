#include "views/views_hooks.h"

#include "document/model/document_hooks.h"
#include "document/model/document_view.h"
#include "document/model/view_hooks.h"
#include "layout/formatter/view_layout_hooks.h"
#include "views/cursor_movement.h"
#include "views/cursor_state.h"
#include "views/document_editor.h"
#include "views/documents/open_into_view.h"
#include "views/hit_testing.h"
#include "views/pen_pointer.h"
#include "views/scrolling.h"
#include "views/selection.h"
#include "views/selection_visibility.h"
#include "views/status_fields.h"
#include "views/toolbar_state.h"
#include "views/view_context.h"
#include "views/view_tools.h"

namespace {

int WindowToBlock(TextFlow* flow, DocumentView* view, int32_t* x, int32_t* y) {
    const int block = FlowBlockAtPoint(flow, view, *x, *y);
    WindowToPagePoint(flow, view, block, x, y);
    return block;
}

int PointerDragging() { return ThePointerState().dragState != kDragNone; }

void KeepWithinDocument(Document* document, DocumentView* view) { ScrollVertically(document, view, kScrollBy, 0, 0); }

void NoteFormatsChanged(DocumentView* view) {
    if (ShowsStatusFields(view)) StatusRefreshPending() = 1;
}

}  // namespace

void RegisterViewsHooks() {
    SetViewSelectionHooks({SetSelection, SetSelectionVisible, PlaceCaret, ComputeCursorCoordinates, SnapPositionToField,
                           CollapseSelection, CursorFlowStart, CursorFlowEnd});
    SetViewContextHooks({AcquireViewDC, ReleaseViewDC});
    SetViewToolHooks({SetViewTool, UpdateToolbarStates, SyncObjectSelection, ScrollCursorIntoView, ScrollViewTo});
    SetViewPointHooks({WindowToBlock});
    SetViewLayoutHooks({PointerDragging, UpdateScrollBars, KeepWithinDocument, ShowPageStatus, GetCaretRect,
                        PageAtWindowY, PrepareViewDC});
    SetDocumentChangeHooks({RecordDocumentEditor, NoteFormatsChanged});
    SetHiddenDocumentHooks({OpenIntoView});
}
