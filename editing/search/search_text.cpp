/*
 * Runs a search from a view's cursor and turns the hit into a visible selection. SearchText
 * converts the text into a pattern, notes the selection and calls SearchFlows, which scans flow
 * after flow through ScanFlow. The scans leave their hit in the view's cursor and anchor, so these
 * two carry the result from step to step. ShowFoundSelection then lays out as far as the hit,
 * locates both ends and scrolls to them, so it has to run after a successful search.
 */
#include "editing/search/search_text.h"

#include <initializer_list>

#include "document/apply/format_sync.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "document/objects/doc_object.h"
#include "editing/search/search_flows.h"
#include "editing/search/search_scans.h"
#include "editing/text/text_positions.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/formatter_state.h"
#include "objects/editing/object_text_cursor.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr int32_t kSpanningHitWidth = 600;
constexpr int32_t kHitHeightLimit = 2400;

// The text of an inline frame is left for the text after (before) its anchor.
bool InlineFrameOfFlow(TextFlow* flow, DocObject** frame) {
    // The owner is read as a DocObject only once the kind bits say that the flow belongs to a
    // frame.
    if ((flow->flags & kFlowKindMask) != kFlowFrame || !flow->owner) return false;
    auto* owner = static_cast<DocObject*>(flow->owner);
    if (owner->kind != kObjectTextFrame || !(owner->flags & kObjectInline) || !owner->anchorFlow) return false;
    *frame = owner;
    return true;
}

int ScanFlow(DocumentView* view, const char* pattern, const CharFormat* charFormat, const ParaFormat* paraFormat,
             const ParagraphDialogState* details, int ignoreCase, int wholeWords, int backwards) {
    // An empty pattern means a search for formats alone, where ignoreCase and wholeWords have no
    // effect.
    if (*pattern) {
        return backwards ? FindTextBackward(view, pattern, charFormat, paraFormat, details, ignoreCase, wholeWords)
                         : FindTextForward(view, pattern, charFormat, paraFormat, details, ignoreCase, wholeWords);
    }
    return backwards ? FindFormatBackward(view, charFormat, paraFormat, details)
                     : FindFormatForward(view, charFormat, paraFormat, details);
}

void TakeFormatIndex(Document* document, CursorState* state) {
    // The index is looked up from the paragraph and offset of the hit, replacing whatever the
    // position held before.
    state->position.charFormat =
        static_cast<int16_t>(CharFormatAtOffset(document, state->position.paragraph, state->position.offset));
}

}  // namespace

int SearchFlows(DocumentView* view, const char* pattern, const CharFormat* charFormat, const ParaFormat* paraFormat,
                const ParagraphDialogState* details, int ignoreCase, int wholeWords, int backwards, int allFlows,
                int showBusy) {
    HWND frame = TheProgramFacts()->frameWindow;
    // The same flag decides about the reset after the loop, so the loop must be left by break; a
    // return inside it would leave the busy state on.
    const bool busy = showBusy && frame;
    if (busy) SetBusyState(frame, kTextPleaseWait);
    int result = 0;
    for (;;) {
        // A round scans the view's current flow from its cursor. After a miss the view has to be
        // moved on before the next round, or the same scan would repeat.
        const int scanned = ScanFlow(view, pattern, charFormat, paraFormat, details, ignoreCase, wholeWords, backwards);
        if (scanned == 1) {
            TakeFormatIndex(view->document, &view->cursor);
            TakeFormatIndex(view->document, &view->anchor);
            SetIdleTargetWindow(frame);
            result = 1;
            break;
        }
        // A negative result ends the search without a hit, even when allFlows is set.
        if (scanned < 0) break;
        DocObject* inlineFrame = nullptr;
        if (InlineFrameOfFlow(view->currentFlow, &inlineFrame)) {
            // The frame's text is used up, so the cursor leaves through the anchor and the next
            // round goes on in the flow around it. The side follows the direction: a scan enters
            // objects it meets, so leaving on the near side would lead it back into this frame.
            CollapseViewSelection(view, 1, 1);
            if (!MoveCursorToObjectAnchor(view->document, view, inlineFrame, backwards ? kLeaveLeft : kLeaveRight))
                break;
            continue;
        }
        if (!NextSearchFlow(view, backwards, allFlows)) break;
    }
    if (busy) SetBusyState(nullptr, 0);
    return result;
}

int SearchText(FindOptions* options, const char* text) {
    DocumentView* view = options->view;
    char pattern[kSearchTextSize];
    ConvertSearchText(pattern, text, 0);
    ShowViewSelection(view, 0);
    if (options->fromFlowStart) {
        if (options->backwards)
            MoveViewCursorToFlowEnd(view, 0);
        else
            MoveViewCursorToFlowStart(view, 0);
    }
    // These are copies because the scans move the view's cursor and can change its flow. Without a
    // text selection the cursor stands for both ends, so a miss restores a caret.
    const TextPosition keptCursor = view->cursor.position;
    const TextPosition keptAnchor = view->selectionKind == kSelectionText ? view->anchor.position : keptCursor;
    TextFlow* keptFlow = view->currentFlow;

    // A format whose use flag is off is passed as null, whatever record the options still hold.
    const CharFormat* charFormat = options->useFindCharFormat ? options->findCharFormat : nullptr;
    const ParaFormat* paraFormat = options->useFindParaFormat ? options->findParaFormat : nullptr;
    if (!SearchFlows(view, pattern, charFormat, paraFormat, options->findParaDetails, options->ignoreCase,
                     options->wholeWords, options->backwards, options->allFlows, 1)) {
        SetViewSelection(keptFlow, view, &keptCursor, &keptAnchor);
        ShowViewSelection(view, 1);
        return 0;
    }
    const bool formatSearch = pattern[0] == 0;
    // The condition groups as (formatSearch or backwards), so only a forward text search scrolls
    // to the top.
    return ShowFoundSelection(view, !formatSearch, formatSearch || options->backwards ? kScrollToBottom : kScrollToTop);
}

int ShowFoundSelection(DocumentView* view, int textHit, int scrollMode) {
    TextFlow* flow = view->currentFlow;
    view->selectionKind = kSelectionText;
    // A hit beyond the laid-out text has no line yet, so the layout must get there before the loop
    // below can resolve its ends.
    if (view->cursor.state == kCursorNotLaidOut) {
        FormatUntilCursor(flow, view);
        FormatUntilPage(flow, view, formatterState.pageIndex + 1, 1);
    }
    for (CursorState* end : {&view->cursor, &view->anchor}) {
        if (ResolvePositionLine(&end->position) == kPositionFailed || !LocateViewCursor(flow, view, end)) return 0;
    }
    const CursorState& anchor = view->anchor;
    const CursorState& cursor = view->cursor;
    int32_t width = 0;
    if (textHit) {
        // The ends share a line when page record and line top both agree. With anchor.x 200 and
        // cursor.x 950 the width is then 750; for ends on different lines it is 600.
        const bool oneLine = anchor.pageRecord == cursor.pageRecord && anchor.lineTop == cursor.lineTop;
        width = oneLine ? cursor.x - anchor.x : kSpanningHitWidth;
    }
    ScrollViewToArea(flow, view, anchor.pageRecord, anchor.x, anchor.lineTop, width, anchor.lineHeight, kHitHeightLimit,
                     scrollMode, 0);
    if (view->window) UpdateWindow(view->window);
    // Scrolling can change what is visible, so a flow marked as formatted for its visible part
    // goes back to formatting, and the page visibility is reset along with it.
    if (flow->formatState == kFlowVisibleFormatted) {
        flow->formatState = kFlowFormatting;
        formatterState.pageVisibility = kPageNotShown;
    }
    RequestCharFormatSync(view);
    RequestParaFormatSync(view);
    ShowViewSelection(view, 1);
    return 1;
}
