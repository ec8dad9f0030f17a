#include "editing/clipboard/text_drag.h"

#include "base/resources/message_reports.h"
#include "document/apply/format_sync.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "editing/busy_scope.h"
#include "editing/clipboard/clipboard.h"
#include "editing/clipboard/clipboard_text.h"
#include "editing/clipboard/fragment_insertion.h"
#include "editing/text/paragraph_copy.h"
#include "editing/text/text_positions.h"
#include "editing/text/typing.h"
#include "editing/undo/undo_drag.h"
#include "editing/undo/undo_history.h"
#include "layout/formatter/format_queue.h"
#include "resources/resource_ids.h"

namespace {

constexpr uint32_t kNoLeadingPicture = 0;

// Where the drop lies behind the selection's end in the flow the text is
// taken out of: paragraphs after the end's paragraph, and for the end's own
// paragraph the text behind the drop, which stays at that paragraph's end.
struct DropAfterEnd {
    bool tracked;
    int32_t paragraphs;
    int32_t tail;
};

DropAfterEnd TrackDrop(const TextPosition& end, const TextPosition& drop) {
    DropAfterEnd after = {false, 0, 0};
    int32_t n = 0;
    for (const Paragraph* p = end.paragraph; p; p = p->next, ++n) {
        if (p != drop.paragraph) continue;
        if (n == 0 && drop.offset < end.offset) return after;
        after.tracked = true;
        after.paragraphs = n;
        after.tail = p->length - drop.offset;
        return after;
    }
    return after;
}

// The drop found again from the seam the text left behind.
TextPosition DropFromSeam(const TextPosition& seam, const DropAfterEnd& after, const TextPosition& drop) {
    TextPosition found = seam;
    Paragraph* p = seam.paragraph;
    for (int32_t i = 0; i < after.paragraphs && p->next; ++i) p = p->next;
    found.paragraph = p;
    found.ordinal = p->ordinal;
    found.offset = static_cast<uint16_t>(after.paragraphs == 0 ? p->length - after.tail : drop.offset);
    found.lineIndex = 0;
    found.column = 0;
    return found;
}

// Line and column of a position whose paragraph is laid out.
void Resolve(TextPosition* position) {
    if (position->paragraph && position->paragraph->lineCount > 0) ResolvePositionLine(position);
}

}  // namespace

int DragSelection(HWND window, TextFlow* source, TextFlow* target, DocumentView* view, TextPosition* start,
                  TextPosition* end, TextPosition* drop, int move) {
    if (view->selectionKind != kSelectionText) return 0;
    const DropAfterEnd after = move && source == target ? TrackDrop(*end, *drop) : DropAfterEnd{false, 0, 0};
    BusyScope busy(move ? kTextCutting : kTextCopying);
    ClearInternalClipboard();
    UndoCheckpoint(0);
    UndoRecord* record = BeginDragUndo(source, view, move);
    if (!record) return 0;
    Document* document = source->document;
    TextPosition reflow{};
    bool hasReflow = false;
    if (move) {
        MarkDocumentChanged(document);
        hasReflow = CutReflowStart(source, *start, &reflow);
    }
    if (!ExtractSelectedChain(source, start, end, move)) {
        ReportError(view->window ? view->window : window, kTextSelectionNotTaken);
        return 0;
    }
    auto* chain = start->paragraph;
    const int32_t leadingFormat = HoldTextChain(document, chain);
    if (move) {
        // The selection ends; the cursor stands at the seam.
        Resolve(end);
        SetViewSelection(source, view, end, end);
        if (!hasReflow) reflow = *end;
        InvalidateFlowLayout(source, &reflow, kInvalidatePosition);
        RequestCharFormatSync(view);
        RequestParaFormatSync(view);
    }
    AnnounceClipboardFormats(kFormatText, leadingFormat ? kFormatDib : kNoLeadingPicture);
    if (after.tracked) *drop = DropFromSeam(*end, after, *drop);
    Resolve(drop);
    SetViewSelection(target, view, drop, drop);
    if (!CompleteDragUndo(target, view, record)) return 0;
    // The clipboard keeps the dragged text; a copy of it goes in at the caret.
    Document* into = target->document;
    TextPosition targetReflow{};
    const int hasTargetReflow = ReflowStartPosition(target, view, &targetReflow, 0);
    MarkDocumentChanged(into);
    const Paragraph* at = view->cursor.position.paragraph;
    int options = target == into->mainFlow ? 0 : kCopySkipTables | kCopyDropColumnStarts | kCopyDropSectionStarts;
    if (view->cursor.position.offset >= at->length && at->next && !at->next->next) options |= kCopyDropEmptyLast;
    Paragraph* lastCopy = nullptr;
    Paragraph* copy = CopyParagraphRange(into, document, chain, nullptr, &lastCopy, options);
    if (!copy) return 0;
    return PlaceChainAtCursor(target, view, copy, hasTargetReflow ? &targetReflow : nullptr, 1);
}
