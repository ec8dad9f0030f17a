#include "views/views_hooks.h"

#include "document/model/document_hooks.h"
#include "document/model/document_view.h"
#include "document/model/view_hooks.h"
#include "views/cursor_state.h"
#include "views/document_editor.h"
#include "views/documents/open_into_view.h"
#include "views/scrolling.h"
#include "views/selection.h"
#include "views/selection_visibility.h"
#include "views/status_fields.h"
#include "views/toolbar_state.h"
#include "views/view_context.h"
#include "views/view_tools.h"

namespace {

void NoteFormatsChanged(DocumentView* view) {
    if (ShowsStatusFields(view)) StatusRefreshPending = 1;
}

}  // namespace

void RegisterViewsHooks() {
    SetViewSelectionHooks(
        {SetSelection, SetSelectionVisible, PlaceCaret, ComputeCursorCoordinates, SnapPositionToField});
    SetViewContextHooks({AcquireViewDC, ReleaseViewDC});
    SetViewToolHooks({SetViewTool, UpdateToolbarStates, SyncObjectSelection, ScrollViewTo});
    SetDocumentChangeHooks({RecordDocumentEditor, NoteFormatsChanged});
    SetHiddenDocumentHooks({OpenIntoView});
}
