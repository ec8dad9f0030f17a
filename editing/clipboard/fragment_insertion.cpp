/*
 * Takes a range of text out of a flow as a chain of paragraphs and puts chains back in at the
 * cursor. An insertion keeps a fixed order: BeginInsertion records the undo step if wanted, notes
 * where the layout restarts and deletes a text selection, then the chain is copied or given its
 * format, and PlaceChainAtCursor links it in, sets the selection and invalidates the layout.
 * Imported text takes the formats at the cursor, while held text and other documents are copied
 * with CopyParagraphRange. Extraction works on copies, or for a cut on the flow itself.
 */
#include "editing/clipboard/fragment_insertion.h"

#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/selection_range.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "document/objects/doc_object.h"
#include "editing/busy_scope.h"
#include "editing/clipboard/clipboard.h"
#include "editing/clipboard/clipboard_text.h"
#include "editing/text/paragraph_chains.h"
#include "editing/text/paragraph_copy.h"
#include "editing/text/paragraph_edits.h"
#include "editing/text/text_positions.h"
#include "editing/text/typing.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_records.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/object_layout.h"
#include "resources/resource_ids.h"

namespace {

constexpr int32_t kDibFormat = 8;

// Embedded objects left out of a clipboard copy take their anchors with
// them: the end's offset loses one anchor for each that stood before it.
uint16_t OffsetWithoutEmbedded(Document* document, const Paragraph* paragraph, uint16_t offset) {
    if (!TheParagraphCopyState()->skippedEmbedded) return offset;
    uint16_t left = offset;
    for (uint16_t at = 0; at < offset && at < paragraph->length;
         at = NextUnitOffset(paragraph->text, paragraph->length, at)) {
        if (static_cast<uint8_t>(paragraph->text[at]) != kCodeAnchor) continue;
        const DocObject* object = ReadObjectAnchor(document, paragraph->text + at, paragraph->length - at);
        // Each embedded object's anchor before the end takes one anchor length off; the test
        // against kAnchorCodeLength keeps the unsigned offset from wrapping below 0.
        if (object && object->kind == kObjectOle && left >= kAnchorCodeLength) left -= kAnchorCodeLength;
    }
    return left;
}

TextPosition Earlier(const TextPosition& a, const TextPosition& b) {
    // Ordinals decide between paragraphs, offsets only within one.
    if (a.ordinal != b.ordinal) return a.ordinal < b.ordinal ? a : b;
    return a.offset <= b.offset ? a : b;
}

// Every exit of InsertFragment leaves the busy state and stops registering copies.
struct FragmentScope {
    BusyScope busy{kTextInsertingText};
    ~FragmentScope() { TheParagraphCopyState()->addObjects = 0; }
};

}  // namespace

int ExtractSelectedChain(TextFlow* flow, TextPosition* start, TextPosition* end, int cut) {
    Document* document = flow->document;
    if (!cut) {
        Paragraph* lastCopy = nullptr;
        Paragraph* copies = CopyParagraphRange(document, document, start->paragraph, end->paragraph, &lastCopy, 0);
        if (!copies) return 0;
        // This reads the original text, so it has to run before end is pointed at the copy.
        end->offset = OffsetWithoutEmbedded(document, end->paragraph, end->offset);
        start->paragraph = copies;
        end->paragraph = lastCopy;
    }
    // The end is split first, as a split at the start would shift an end in the same paragraph.
    // With start 3 and end 8 in 10 characters, the first split leaves 8 and 2, the second turns
    // the 8 into 3 and 5, and the 5 are taken.
    if (!SplitParagraph(flow, end, 0)) return 0;
    // The split moves start on to the second half, so the part in front is remembered here.
    Paragraph* before = start->paragraph;
    if (!SplitParagraph(flow, start, 0)) return 0;
    UnlinkParagraphs(flow, start->paragraph, end->paragraph);
    start->paragraph->previous = nullptr;
    if (cut) {
        uint16_t joinedAt = 0;
        Paragraph* joined = JoinParagraphs(flow, before, 0, &joinedAt);
        if (!joined) return 0;
        // The caller gets the place of the join in end, offset 3 in the example above, and puts
        // the cursor there.
        end->paragraph = joined;
        end->ordinal = joined->ordinal;
        end->offset = joinedAt;
    } else {
        // What surrounded the selection in the copies is not wanted.
        FreeParagraphChain(document, before);
    }
    return 1;
}

DocObject* LeadingAnchorObject(Document* document, Paragraph* chain, int32_t* format) {
    *format = 0;
    if (!chain || chain->length < kAnchorCodeLength || static_cast<uint8_t>(chain->text[0]) != kCodeAnchor)
        return nullptr;
    DocObject* object = ReadObjectAnchor(document, chain->text, chain->length);
    // Other kinds of object are returned as well, with the format left at 0.
    if (object && object->kind == kObjectPicture) *format = kDibFormat;
    return object;
}

int ApplyParagraphFormatToChain(DocumentView* view, int32_t paraFormat, Paragraph* chain) {
    Document* document = view->document;
    // The view's formats may wait for the idle step to catch up with the cursor.
    const TextPosition& at = view->cursor.position;
    // A negative paraFormat asks for the view's own format; while that is stale, the format of the
    // cursor's paragraph takes its place.
    if (paraFormat < 0 && view->paraFormatStale && at.paragraph) paraFormat = at.paragraph->paraFormat;
    ParaFormat format = paraFormat >= 0 ? document->paraFormats.records[paraFormat] : view->paraFormat;
    CharFormat pending = view->charFormat;
    // Unless the view has a pending format, the character format at the cursor is used; when none
    // is found there, the view's stays.
    if (!view->pendingFormat && at.paragraph) {
        const int index = CharFormatAtOffset(document, at.paragraph, at.offset);
        if (index >= 0) pending = document->charFormats.records[index];
    }
    const int charFormat = InternCharFormat(document, &pending, 0);
    if (charFormat < 0) return 0;
    format.charFormat = static_cast<int16_t>(charFormat);
    // Both formats are interned before any paragraph changes, so a failure leaves the chain as it
    // came.
    const int interned = InternParagraphFormat(document, &format, 0);
    if (interned < 0) return 0;
    for (Paragraph* p = chain; p; p = p->next) p->paraFormat = static_cast<uint16_t>(interned);
    return 1;
}

namespace {

// What an insertion learned before it changed the text.
struct InsertionStart {
    TextPosition reflow;
    int hasReflow;
    int32_t paraFormat;  // of the earlier end of a replaced selection, else -1
};

// Records the step, takes the layout restart and deletes a text selection. 1 or 0.
int BeginInsertion(TextFlow* flow, DocumentView* view, int withUndo, InsertionStart* begun) {
    if (withUndo) {
        UndoCheckpoint(0);
        if (!BeginTextUndo(flow, view, kUndoTypePaste)) return 0;
    }
    begun->reflow = TextPosition{};
    // The restart position is asked for before the deletion, while the old selection still stands.
    begun->hasReflow = ReflowStartPosition(flow, view, &begun->reflow, 0);
    MarkDocumentChanged(view->document);
    begun->paraFormat = -1;
    if (view->selectionKind != kSelectionText) return 1;
    TextPosition first{}, last{};
    GetSelectionRange(view, &first, &last);
    // Read now, as the deletion can do away with this paragraph.
    begun->paraFormat = first.paragraph->paraFormat;
    return DeleteSelection(view) ? 1 : 0;
}

int FinishInsertion(TextFlow* flow, DocumentView* view, Paragraph* chain, const InsertionStart& begun) {
    return PlaceChainAtCursor(flow, view, chain, begun.hasReflow ? &begun.reflow : nullptr, 0);
}

}  // namespace

int PlaceChainAtCursor(TextFlow* flow, DocumentView* view, Paragraph* chain, const TextPosition* reflow,
                       int selectInserted) {
    TextPosition start = view->cursor.position;
    TextPosition end{};
    if (!InsertParagraphChainAt(flow, &start, &end, chain)) return 0;
    FormatAnchoredObjects(view, start.paragraph, end.paragraph);
    TextPosition cursor = end;
    SkipCodesForward(&cursor);
    TextPosition anchor = cursor;
    if (selectInserted) {
        anchor = start;
        SkipCodesForward(&anchor);
    }
    SetViewSelection(flow, view, &cursor, &anchor);
    // Without a reflow position the scroll flag and the layout are left to the caller.
    if (reflow) {
        PendingCursorScroll() = 1;
        // The text can go in before or after the noted restart; the earlier of the two covers
        // both.
        const TextPosition from = Earlier(*reflow, start);
        InvalidateFlowLayout(flow, &from, kInvalidatePosition);
    }
    return 1;
}

int InsertTextChain(TextFlow* flow, DocumentView* view, Paragraph* chain, int withUndo) {
    InsertionStart begun{};
    // The chain belongs to this function: it is freed when the preparation fails and otherwise
    // goes on to the flow.
    if (!BeginInsertion(flow, view, withUndo, &begun) || !ApplyParagraphFormatToChain(view, begun.paraFormat, chain)) {
        FreeParagraphChain(view->document, chain);
        return 0;
    }
    return FinishInsertion(flow, view, chain, begun);
}

int InsertFragment(TextFlow* flow, DocumentView* view, Document* source, int, int withUndo) {
    FragmentScope scope;
    Document* document = view->document;
    InternalClipboard* held = TheInternalClipboard();
    if (!source) {
        // Content of another program is imported first. The result is not tested, as the check of
        // held below decides whether there is anything to insert.
        if (!IsOwnClipboardFormat(ClipboardMarkerFormat())) ImportClipboardText(view->window, document);
        if ((held->kind != kClipboardImportedText && held->kind != kClipboardText) || !held->data || !held->source)
            return 0;
        if (held->kind == kClipboardImportedText) {
            // Imported text is consumed: a second paste imports it again.
            auto* chain = static_cast<Paragraph*>(held->data);
            *held = InternalClipboard{};
            return InsertTextChain(flow, view, chain, withUndo);
        }
    } else if (!source->mainFlow) {
        return 0;
    }
    InsertionStart begun{};
    if (!BeginInsertion(flow, view, withUndo, &begun)) return 0;
    // Read after BeginInsertion, as deleting a selection can leave the cursor in another
    // paragraph.
    const Paragraph* at = view->cursor.position.paragraph;
    // From another document, kCopyDropEmptyLast is set when the cursor is at the end of the last
    // paragraph but one. Held text going into a flow other than the main one leaves out tables and
    // column and section starts.
    int options = 0;
    if (source)
        options = view->cursor.position.offset >= at->length && at->next && !at->next->next ? kCopyDropEmptyLast : 0;
    else if (flow != document->mainFlow)
        options = kCopySkipTables | kCopyDropColumnStarts | kCopyDropSectionStarts;
    Paragraph* first = source ? source->mainFlow->firstParagraph : static_cast<Paragraph*>(held->data);
    Paragraph* lastCopy = nullptr;
    TheParagraphCopyState()->addObjects = 1;
    // The null end copies up to the end of the chain. The held chain itself stays on the clipboard
    // and can be pasted again.
    Paragraph* chain = CopyParagraphRange(document, source ? source : held->source, first, nullptr, &lastCopy, options);
    TheParagraphCopyState()->addObjects = 0;
    if (!chain) return 0;
    return FinishInsertion(flow, view, chain, begun);
}
