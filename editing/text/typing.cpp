/*
 * Puts typed characters, strings and object anchors into a flow at the view's cursor. A keystroke
 * is checked against protection, opens an undo record, passes through expansion and quote
 * replacement, and in overwrite mode first selects the unit it will replace. All insertions end in
 * InsertBytesAtCursor, which removes a selection, wraps the bytes in format codes and moves the
 * cursor behind them. The place where layout must restart is worked out before the text changes
 * and handed to InvalidateFlowLayout afterwards.
 */
#include "editing/text/typing.h"

#include <cstring>

#include "base/resources/message_reports.h"
#include "document/apply/format_sync.h"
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
#include "editing/text/option_values.h"
#include "editing/text/paragraph_edits.h"
#include "editing/text/text_positions.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_records.h"
#include "language/language.h"
#include "layout/formatter/format_queue.h"
#include "layout/painter/display_options.h"
#include "resources/resource_ids.h"

namespace {

// One setting for all views, read and written through the reference that OverwriteMode returns.
uint8_t overwriteMode;

}  // namespace

uint8_t& OverwriteMode() { return overwriteMode; }

namespace {

constexpr uint16_t kProtected = 0x4000;
constexpr uint8_t kApostrophe = 0x92;
// Room for the worst case, one code for each attribute kind, in a single format transition.
constexpr int kMaxTransition = kAttributeKindCount * kAttributeCodeLength;

struct QuoteSet {
    uint8_t singleOpen, singleClose, doubleOpen, doubleClose;
};

// Indexed by quote style minus 1. In styles 1 and 3 the closing single quote is the same byte as
// kApostrophe, so turning one into the other changes nothing there.
constexpr QuoteSet kQuoteSets[] = {
    {0x91, 0x92, 0x84, 0x93},  // 1
    {0x9B, 0x8B, 0xBB, 0xAB},  // 2
    {0x91, 0x92, 0x93, 0x94},  // 3
    {0x8B, 0x9B, 0xAB, 0xBB},  // 4
};

bool Protected(const CharFormat& format) { return (format.attributes & kProtected) != 0; }

bool OpensQuote(uint8_t previous) { return previous == ' ' || previous == '\t' || previous == '-' || previous == '('; }

}  // namespace

// Finds the row from which layout must run again after an edit at the cursor or selection start.
// Without paragraphMode this is one row up, because an edit can let a word move back onto the row
// before. With it, this is the last row of the previous paragraph, or the paragraph's own start
// when there is none before. Returns 0 and leaves *out alone when the place is not laid out.
int ReflowStartPosition(TextFlow* flow, DocumentView* view, TextPosition* out, int paragraphMode) {
    if (flow->formatState > kFlowLaidOutState) FormatUntilCursor(flow, view);
    TextPosition p;
    TextPosition end;
    const bool selection = view->selectionKind == kSelectionText;
    const int32_t state = selection ? GetSelectionRange(view, &p, &end) : view->cursor.state;
    if (!selection) p = view->cursor.position;
    if (state == kCursorNotLaidOut || !p.paragraph || p.paragraph->lineCount == 0) return 0;
    // The stored line index can be out of date: index 5 in a paragraph of 3 lines is resolved
    // again before any row step uses it.
    if (p.lineIndex >= p.paragraph->lineCount) ResolvePositionLine(&p);
    if (!paragraphMode) {
        MoveRowUp(flow, &p, 0, 0);
    } else if (PreviousParagraph(flow, &p) & kMoveBoundary) {
        ParagraphStart(flow, &p);
    } else {
        ParagraphEnd(flow, &p);
        MoveToRowStart(flow, &p, 0);
    }
    *out = p;
    return 1;
}

bool TypingAidsOn() { return (TheDisplayOptions()->editOptions & (kGeneralTypingAids | kGeneralModuleExpansion)) != 0; }

// Replaces a straight quote by the opening or closing one of the chosen style, and may rewrite the
// byte before the cursor once the next character shows that a single quote was an apostrophe. Sets
// *character to 0 when that rewrite uses up the keystroke.
void ApplyTypographicQuotes(TextFlow* flow, DocumentView* view, uint8_t* character) {
    const int32_t style = TheOptionValues()->quoteStyle;
    if (style < 1 || style > 4) return;
    TextPosition p;
    TextPosition end;
    if (view->selectionKind == kSelectionText)
        GetSelectionRange(view, &p, &end);
    else
        p = view->cursor.position;
    // Steps back over codes so that the byte examined is text and not the tail of a code.
    SkipCodesBackward(flow, &p);
    const uint16_t b = p.offset;
    char* previous = b > 0 ? p.paragraph->text + b - 1 : nullptr;
    const uint8_t before = previous ? static_cast<uint8_t>(*previous) : 0;
    const QuoteSet& set = kQuoteSets[style - 1];
    const uint8_t c = *character;
    // A second single quote turns the first into an apostrophe: after a letter, the first press
    // gives the closing quote, the second makes it 0x92 and inserts nothing.
    if (c == '\'' && previous && (before == set.singleOpen || before == set.singleClose)) {
        *previous = static_cast<char>(kApostrophe);
        *character = 0;
        return;
    }
    if (c == '"' || c == '\'') {
        // At the paragraph start there is no byte before, which also means an opening quote.
        const bool opening = !previous || OpensQuote(before);
        if (c == '"')
            *character = opening ? set.doubleOpen : set.doubleClose;
        else
            *character = opening ? set.singleOpen : set.singleClose;
        return;
    }
    if (!previous) return;
    // An opening quote before a digit becomes an apostrophe, as in '90. A closing quote followed
    // by anything but a space, control character or listed punctuation does too, as in it's when
    // the s arrives.
    if (before == set.singleOpen && (c <= ' ' || (c >= '0' && c <= '9'))) {
        *previous = static_cast<char>(kApostrophe);
    } else if (before == set.singleClose && c > ' ' && !std::strchr(".,;:-?!", c)) {
        *previous = static_cast<char>(kApostrophe);
    }
}

int TypeCharacter(TextFlow* flow, DocumentView* view, uint8_t character) {
    Document* document = view->document;
    // Protection is looked up twice, in the view's current format and in the paragraph's default
    // one, whose index is range-checked before use.
    if (Protected(view->charFormat)) return 0;
    const int16_t paragraphDefault = view->paraFormat.charFormat;
    if (paragraphDefault != kUnsetWord && paragraphDefault >= 0 && paragraphDefault < document->charFormats.count &&
        Protected(document->charFormats.records[paragraphDefault]))
        return 0;
    if (IsEditRefused(flow, view)) return 0;
    // The record must be open before expansion and quote replacement, since both can alter text
    // ahead of the insertion.
    UndoRecord* record = BeginTextUndo(flow, view, kUndoTypeTyping);
    if (!record) return 0;
    // An expansion sets the record's resume point itself.
    const bool setResume = !(TypingAidsOn() && ExpandWhileTyping(flow, view, record, character));
    ApplyTypographicQuotes(flow, view, &character);
    // Overwriting selects the next unit so that the insertion deletes it like any selection. At a
    // paragraph or flow end the caret stays as it is and the character is simply inserted; a
    // failed step has these bits set too.
    if (OverwriteMode() && view->selectionKind == kSelectionCaret) {
        view->anchor = view->cursor;
        const int stepped = StepOverNextUnit(flow, &view->anchor.position);
        if (!(stepped & (kMoveBoundary | kMoveOtherParagraph))) view->selectionKind = kSelectionText;
    }
    if (character != 0) {
        const bool formatted = view->pendingFormat || view->selectionKind == kSelectionText;
        const char byte = static_cast<char>(character);
        if (!InsertTextAtCursor(flow, view, &byte, 1, formatted ? &view->charFormat : nullptr, 1)) return 0;
    } else {
        TextPosition reflow;
        // The keystroke only changed a byte in place, so no insertion will invalidate the layout
        // and it is done here.
        if (ReflowStartPosition(flow, view, &reflow, 0)) InvalidateFlowLayout(flow, &reflow, kInvalidatePosition);
    }
    if (setResume) SetUndoResumePoint(flow, view, record);
    PendingCursorScroll() = 1;
    return 1;
}

int InsertTextAtCursor(TextFlow* flow, DocumentView* view, const char* bytes, uint32_t count, const CharFormat* format,
                       int invalidate) {
    // Only bit 0 of invalidate is passed on, so 2 counts as off and 3 as on.
    return InsertBytesAtCursor(flow, view, bytes, count, format, invalidate & 1);
}

// Acts only in the last paragraph of the chain, stepping one character left, and sets the anchor
// to the same place.
void KeepCursorOffFinalMark(TextFlow* flow, DocumentView* view) {
    if (!view->cursor.position.paragraph || view->cursor.position.paragraph->next) return;
    MoveCharLeft(flow, &view->cursor.position);
    view->anchor.position = view->cursor.position;
}

int InsertObjectAnchor(TextFlow* flow, DocumentView* view, DocObject* object, int32_t undoType) {
    char anchor[kAnchorCodeLength];
    UndoCheckpoint(0);
    // The anchor code is built before the undo record is opened, and the object's flags change
    // only after the insertion has succeeded.
    if (!view->cursor.position.paragraph || !WriteObjectAnchor(view->document, 0, object, anchor) ||
        !BeginTextUndo(flow, view, undoType) || !InsertTextAtCursor(flow, view, anchor, kAnchorCodeLength, nullptr, 1))
        return 0;
    object->flags = (object->flags & ~kObjectWrapMask) | kObjectInline;
    return 1;
}

int InsertBytesAtCursor(TextFlow* flow, DocumentView* view, const char* bytes, uint32_t count, const CharFormat* format,
                        int invalidate) {
    Document* document = view->document;
    if (format && Protected(*format)) return 0;
    if (flow == document->mainFlow && (document->options & kDocFormMode)) return 0;
    MarkDocumentChanged(document);
    RequestCharFormatSync(view);
    TextPosition reflow;
    // Taken before the deletion below, while the cursor and selection still match the laid-out
    // rows.
    const int hasReflow = invalidate ? ReflowStartPosition(flow, view, &reflow, 0) : 0;
    if (view->selectionKind == kSelectionText) {
        if (!DeleteSelection(view)) return 0;
    } else if (view->selectionKind != kSelectionCaret) {
        ShowViewSelection(view, 0);
        view->selectionKind = kSelectionCaret;
        // In the last paragraph of the chain the anchor's place is used for the caret instead.
        if (!view->cursor.position.paragraph->next) view->cursor = view->anchor;
        ShowViewSelection(view, 1);
    }
    TextPosition& cursor = view->cursor.position;
    Paragraph* p = cursor.paragraph;
    if (p->flags & kParaTable) {
        ReportError(view->window, kTextNoTypingInTableRow);
        return 0;
    }
    p->flags |= kChangeMarksText;
    const uint16_t o = cursor.offset < p->length ? cursor.offset : p->length;
    char before[kMaxTransition];
    char after[kMaxTransition];
    int beforeLength = 0, afterLength = 0;
    if (format) {
        int current = cursor.charFormat;
        const int base = document->paraFormats.records[p->paraFormat].dropInitial;
        const bool ownFirstFormat =
            base > 0 && base < document->dropCaps.count && (document->dropCaps.records[base].flags & 1);
        // At the start of a paragraph with such a drop cap, the format is read from the text
        // rather than from the cursor. An index outside the format table is replaced the same way.
        if (IsParagraphStartPosition(&cursor) && ownFirstFormat) current = CharFormatAtOffset(document, p, o);
        if (current < 0 || current >= document->charFormats.count) current = CharFormatAtOffset(document, p, o);
        if (current < 0) return 0;
        const CharFormat& g = document->charFormats.records[current];
        if (p->length > 0) {
            // Codes before the new bytes switch to their format and codes after them switch back,
            // so the following text keeps its look. At the paragraph end nothing follows, and the
            // second set is left out.
            beforeLength = WriteFormatTransition(document, p, &g, format, before);
            if (o < p->length) afterLength = WriteFormatTransition(document, p, format, &g, after);
        } else {
            // An empty paragraph has no text to protect from the change, so the paragraph's own
            // format is replaced and no codes are written.
            const int interned = InternCharFormat(document, format, view->formatIndex);
            if (interned < 0 || !UpdateParagraphCharFormat(document, p, interned)) return 0;
        }
    }
    const uint32_t total = beforeLength + count + afterLength;
    if (p->length + total > kMaxParagraphLength) return 0;
    const uint16_t oldLength = p->length;
    if (!SetParagraphTextLength(p, static_cast<uint16_t>(oldLength + total))) return 0;
    // Moves the tail with its terminator, hence the extra byte. With length 10, offset 4 and 3 + 1
    // + 3 new bytes, 7 bytes move from 4 to 11.
    std::memmove(p->text + o + total, p->text + o, oldLength - o + 1u);
    std::memcpy(p->text + o, before, beforeLength);
    std::memcpy(p->text + o + beforeLength, bytes, count);
    std::memcpy(p->text + o + beforeLength + count, after, afterLength);
    // The cursor stops before the switch-back codes: in that example at 8, with the codes at 8 to
    // 10.
    cursor.offset = static_cast<uint16_t>(o + beforeLength + count);
    if (hasReflow) InvalidateFlowLayout(flow, &reflow, kInvalidatePosition);
    return 1;
}
