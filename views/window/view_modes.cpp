// The view mode of a document: page layout, header-and-footer view,
// continuous and outline; it decides the page spacing, the rulers and what
// takes input.
#include "commandbars/commandbars.h"
#include "controls/controls.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "editing/outline/outline_levels.h"
#include "editing/text/flow_cursor.h"
#include "editing/text/text_positions.h"
#include "layout/formatter/format_queue.h"
#include "layout/painter/display_options.h"
#include "objects/interface/selection/object_selection.h"
#include "views/commands/strip_states.h"
#include "views/cursor/cursor_movement.h"
#include "views/cursor/cursor_state.h"
#include "views/cursor/scrolling.h"
#include "views/cursor/selection.h"
#include "views/documents/open_into_view.h"
#include "views/input/view_tools.h"
#include "views/rulers/horizontal_ruler.h"
#include "views/rulers/ruler_sync.h"
#include "views/rulers/vertical_ruler.h"
#include "views/window/zoom.h"
#include "wince/api/user.h"

namespace {

constexpr int32_t kShow = 5;
constexpr uint16_t kOutlineLevelList = 7741;
constexpr int kAllOutlineLevels = 10;
constexpr int kNoTool = 0;
constexpr int kTextTool = 1;

int32_t PageTopOf(const Document* document, int page) { return document->pages[page].pageTop; }

int32_t TopInset(const Document* document, int page) { return document->mainFlow->pageRecords[page].insets[1]; }

// The page of the cursor's block in the main text, 0 outside it.
int CursorPage(const DocumentView* view) {
    const Document* document = view->document;
    const int n = document->pages ? document->mainFlow->pageCount : 0;
    if (view->currentFlow != document->mainFlow || view->cursor.pageRecord < 0 || view->cursor.pageRecord >= n)
        return 0;
    return view->cursor.pageRecord;
}

// The outline shows whole entries: a selection in hidden paragraphs moves
// out of them, and where none can be shown the view keeps no tool.
void AdjustOutlineSelection(DocumentView* view) {
    KeepSelectionVisible(view);
    const Paragraph* at = view->cursor.position.paragraph;
    const bool hidden = at && (at->flags2 & kOutlineHidden) && at->next;
    if (hidden)
        SetViewTool(view, kNoTool, 0);
    else if (view->tool != kTextTool)
        SetViewTool(view, kTextTool, 0);
}

}  // namespace

void ShowRulersForViewMode(DocumentView* view) {
    const int mode = view->document->kind;
    const uint32_t options = TheDisplayOptions()->viewOptions;
    SetRulerProperty(view->rulerWindow, kRulerShow,
                     mode != kDocumentOutline && (options & kViewHorizontalRuler) ? kShow : 0, 0);
    SetVerticalRulerProperty(view->verticalRulerWindow, kRulerShow,
                             mode <= kDocumentHeaderFooterView && (options & kViewVerticalRuler) ? kShow : 0, 0);
}

int SetViewMode(DocumentView* view, int mode) {
    Document* document = view->document;
    const int old = document->kind;
    if (mode == old || mode < kDocumentPageLayout || mode > kDocumentOutline) return 1;
    const bool cursorToTop = (mode == kDocumentPageLayout && old == kDocumentHeaderFooterView) ||
                             mode == kDocumentOutline || old == kDocumentOutline;
    SelectViewObject(view, nullptr, 0);
    if (mode >= kDocumentContinuous && view->zoomMode == kZoomWholePageMode) {
        // The whole page stood centred in the window; at 100 % the text comes
        // back to where a newly shown document has it, not to the page's edge.
        view->scrollX = StandardOriginX(document);
        SetZoom(view->currentFlow, view, kZoomActualSize, 1);
        view->previousZoom = kZoomActualSize;
        view->previousZoomMode = kZoomFree;
    }
    const bool relayout = mode > kDocumentHeaderFooterView || old > kDocumentHeaderFooterView;
    int page = 0;
    int32_t offset = 0;
    if (relayout && document->pages && document->mainFlow->pageCount > 0) {
        page = CursorPage(view);
        offset = view->scrollY - PageTopOf(document, page);
        if (old > kDocumentHeaderFooterView) offset += TopInset(document, page);
    }
    document->kind = mode;
    SetDocumentViewModeSpacing(document);
    if (mode >= kDocumentContinuous) SetViewTool(view, 1, 0);
    if (relayout) {
        TextFlow* main = document->mainFlow;
        InvalidateFlowLayout(main, nullptr, kInvalidatePosition);
        FormatFlowCompletely(main, view);
        if (document->pages && main->pageCount > 0) {
            page = page < main->pageCount ? page : main->pageCount - 1;
            int32_t y = PageTopOf(document, page) + offset;
            if (mode > kDocumentHeaderFooterView) y -= TopInset(document, page);
            view->scrollY = y > 0 ? y : 0;
        }
        UpdateScrollBars(view);
        SetVerticalScrollPos(view, view->scrollY);
        SyncVerticalRulerOrigin(view);
        // Frames and headers are not shown in these modes: the cursor goes
        // to the main text at the window's top.
        if (mode > kDocumentHeaderFooterView && view->currentFlow != main) {
            ResetViewToFlow(main, view, true);
            CursorWindowTop(view, 0);
            view->selectionKind = kSelectionCaret;
        }
    }
    RefreshStripStates(document, view);
    if (mode == kDocumentOutline) {
        const int level = document->outlineLevelShown ? document->outlineLevelShown : kAllOutlineLevels;
        BroadcastToStrips(kOutlineLevelList, BTM_SETCHECK, static_cast<WPARAM>(level), 0);
        if (view->currentFlow == document->mainFlow) AdjustOutlineSelection(view);
    } else if (view->tool == kNoTool) {
        // Leaving the outline with the cursor on a hidden heading: it comes back a row above.
        TextFlow* flow = view->currentFlow;
        TextPosition at = view->cursor.position;
        MoveRowUp(flow, &at, 0, 1);
        MoveToRowStart(flow, &at, 0);
        SetSelection(flow, view, &at, &at);
        SetViewTool(view, kTextTool, 0);
        view->selectionKind = kSelectionCaret;
    }
    ShowRulersForViewMode(view);
    if (view->window) InvalidateRect(view->window, nullptr, TRUE);
    if (cursorToTop && view->window) CursorWindowTop(view, 0);
    PlaceCaret(view);
    return 1;
}
