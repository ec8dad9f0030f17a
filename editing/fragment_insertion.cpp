/*
 * Moves chains of paragraphs out of and into a flow. Extraction splits the text at both ends of
 * the selection and unlinks what lies between, working on the flow itself for a cut and on copies
 * otherwise. Insertion copies the source's main flow into the view's document, links the chain in
 * at the cursor, lays out anchored objects, and only then sets the caret and invalidates the
 * layout. The shared paragraph copy state tells the copying whether to register objects, so it
 * must be switched off again on each way out.
 */
#include "editing/fragment_insertion.h"

#include "document/apply/paragraph_copy.h"
#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/selection_range.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "editing/paragraph_chains.h"
#include "editing/paragraph_edits.h"
#include "editing/text_positions.h"
#include "editing/typing.h"
#include "editing/undo_history.h"
#include "editing/undo_records.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/object_layout.h"
#include "resources/resource_ids.h"
#include "shell/shell.h"
#include "views/views.h"

namespace {

constexpr int32_t kDibFormat = 8;

// Embedded objects left out of a clipboard copy take their anchors with
// them: the end's offset loses one anchor for each that stood before it.
uint16_t OffsetWithoutEmbedded(Document* document, const Paragraph* paragraph, uint16_t offset) {
    if (!TheParagraphCopyState()->skippedEmbedded) return offset;
    uint16_t left = offset;
    // Steps by whole units, so a byte inside a longer unit is not mistaken for an anchor code.
    for (uint16_t at = 0; at < offset && at < paragraph->length;
         at = NextUnitOffset(paragraph->text, paragraph->length, at)) {
        if (static_cast<uint8_t>(paragraph->text[at]) != kCodeAnchor) continue;
        const DocObject* object = ReadObjectAnchor(document, paragraph->text + at, paragraph->length - at);
        // With two embedded objects before offset 20, the result is 20 less twice
        // kAnchorCodeLength. The length test keeps the unsigned offset from wrapping below zero.
        if (object && object->kind == kObjectOle && left >= kAnchorCodeLength) left -= kAnchorCodeLength;
    }
    return left;
}

// Ordinals decide first; offsets are compared only within the same ordinal, and a tie gives a.
TextPosition Earlier(const TextPosition& a, const TextPosition& b) {
    if (a.ordinal != b.ordinal) return a.ordinal < b.ordinal ? a : b;
    return a.offset <= b.offset ? a : b;
}

// Every exit of InsertFragment leaves the busy state and stops registering copies.
struct FragmentScope {
    HWND frame;
    explicit FragmentScope(HWND window) : frame(window) {
        if (frame) SetBusyState(frame, kTextInsertingText);
    }
    ~FragmentScope() {
        // Covers the early returns; a flag left at 1 would make later copies register their
        // objects too.
        TheParagraphCopyState()->addObjects = 0;
        if (frame) SetBusyState(nullptr, 0);
    }
};

}  // namespace

// Leaves the selection as a chain of its own between start and end. After a cut, end is instead
// the place in the flow where the text was joined, while start still leads the chain.
int ExtractSelectedChain(TextFlow* flow, TextPosition* start, TextPosition* end, int cut) {
    Document* document = flow->document;
    if (!cut) {
        Paragraph* lastCopy = nullptr;
        Paragraph* copies = CopyParagraphRange(document, document, start->paragraph, end->paragraph, &lastCopy, 0);
        if (!copies) return 0;
        // Must be measured on the original paragraph, before end is pointed at the copy.
        end->offset = OffsetWithoutEmbedded(document, end->paragraph, end->offset);
        start->paragraph = copies;
        end->paragraph = lastCopy;
    }
    // The end is split first: with start 3 and end 8 in one paragraph, a split at 3 would turn the
    // end's offset into 5.
    if (!SplitParagraph(flow, end, 0)) return 0;
    // Keeps hold of the text left of the selection, as the next split moves start on to the
    // selection's first paragraph.
    Paragraph* before = start->paragraph;
    if (!SplitParagraph(flow, start, 0)) return 0;
    UnlinkParagraphs(flow, start->paragraph, end->paragraph);
    start->paragraph->previous = nullptr;
    if (cut) {
        uint16_t joinedAt = 0;
        Paragraph* joined = JoinParagraphs(flow, before, 0, &joinedAt);
        if (!joined) return 0;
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
    // The object must be anchored by the very first code of the chain; text before it gives NULL
    // and format 0.
    if (!chain || chain->length < kAnchorCodeLength || static_cast<uint8_t>(chain->text[0]) != kCodeAnchor)
        return nullptr;
    DocObject* object = ReadObjectAnchor(document, chain->text, chain->length);
    if (object && object->kind == kObjectPicture) *format = kDibFormat;
    return object;
}

int ApplyParagraphFormatToChain(DocumentView* view, int32_t paraFormat, Paragraph* chain) {
    Document* document = view->document;
    // A negative index means the view's current paragraph format.
    ParaFormat format = paraFormat >= 0 ? document->paraFormats.records[paraFormat] : view->paraFormat;
    const int charFormat = InternCharFormat(document, &view->charFormat, 0);
    if (charFormat < 0) return 0;
    // The paragraph record names its character format by index, so that one is interned first. The
    // chain is touched only after both succeed, so a failure leaves it as it was.
    format.charFormat = static_cast<int16_t>(charFormat);
    const int interned = InternParagraphFormat(document, &format, 0);
    if (interned < 0) return 0;
    for (Paragraph* p = chain; p; p = p->next) p->paraFormat = static_cast<uint16_t>(interned);
    return 1;
}

// Pastes the source's main flow over the selection or at the caret.
int InsertFragment(TextFlow* flow, DocumentView* view, Document* source, int, int withUndo) {
    FragmentScope scope(TheAppRecord()->frameWindow);
    // The program's clipboard is the other source; it is not kept yet.
    if (!source || !source->mainFlow) return 0;
    Document* document = view->document;
    // Begun before the selection is deleted, so that the step starts from the text as it was
    // before the paste.
    if (withUndo) {
        UndoCheckpoint(0);
        if (!BeginTextUndo(flow, view, kUndoTypePaste)) return 0;
    }
    TextPosition reflow{};
    // Found before the deletion, while the selection still marks where the change begins.
    const int hasReflow = ReflowStartPosition(flow, view, &reflow, 0);
    MarkDocumentChanged(document);
    if (view->selectionKind == kSelectionText && !DeleteSelection(view)) return 0;
    TextPosition start = view->cursor.position;
    TextPosition end{};
    const Paragraph* at = start.paragraph;
    // True at the end of the last paragraph but one, right before the flow's closing paragraph. An
    // empty last paragraph of the source is then dropped from the copy.
    const bool beforeClosing = start.offset >= at->length && at->next && !at->next->next;
    TheParagraphCopyState()->addObjects = 1;
    Paragraph* lastCopy = nullptr;
    Paragraph* chain = CopyParagraphRange(document, source, source->mainFlow->firstParagraph, nullptr, &lastCopy,
                                          beforeClosing ? kCopyDropEmptyLast : 0);
    TheParagraphCopyState()->addObjects = 0;
    if (!chain) return 0;
    if (!InsertParagraphChainAt(flow, &start, &end, chain)) return 0;
    FormatAnchoredObjects(view, start.paragraph, end.paragraph);
    TextPosition cursor = end;
    SkipCodesForward(&cursor);
    SetSelection(flow, view, &cursor, &cursor);
    if (hasReflow) {
        PendingCursorScroll = 1;
        // The deleted selection and the insertion may begin at different places; layout starts
        // from the earlier one.
        const TextPosition from = Earlier(reflow, start);
        InvalidateFlowLayout(flow, &from, kInvalidatePosition);
    }
    return 1;
}
