/*
 * Replaces found text, changes its formats, or both, for one hit or for every hit of a search. The
 * hit is the view's selection: Search selects it, Replace checks it, opens the undo record and
 * then inserts text or applies formats to what is selected. The cursor left behind is where the
 * next search begins, so each step must leave it at a usable place. A single replacement closes
 * its undo record and reformats at once; a run over all hits keeps one record open and does its
 * final formatting and scrolling after the loop.
 */
#include "editing/search/replacing.h"

#include <cstring>

#include "base/resources/message_reports.h"
#include "document/formats/char_formats.h"
#include "document/formats/style_completion.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/selection_range.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "editing/formatting/char_apply.h"
#include "editing/formatting/para_apply.h"
#include "editing/formatting/paragraph_dialog_state.h"
#include "editing/search/search_text.h"
#include "editing/text/paragraph_edits.h"
#include "editing/text/text_positions.h"
#include "editing/text/typing.h"
#include "editing/undo/range_list_undo.h"
#include "editing/undo/undo_records.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/object_layout.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"

namespace {

constexpr char kParagraphBreak = 13;
// Room for the format codes an insertion may write around its text.
constexpr uint32_t kTransitionRoom = 128;

// kRefused is decided before anything changes, while kFailed can come after part of the work.
// ReplaceAll goes on after the first and stops at the second.
enum class Outcome { kReplaced, kRefused, kFailed };

// Empty text with a format given means only the formats change; empty text without one means the
// hit is deleted, which counts as inserting nothing.
bool InsertsText(const char* text, const CharFormat* charFormat, const ParaFormat* paraFormat) {
    return text[0] != 0 || (!charFormat && !paraFormat);
}

// A place whose text cannot take the replacement is left as it is, never
// half replaced: text cannot go into a table row's paragraph, nor make a
// paragraph longer than it may be, nor change protected text.
bool Refused(TextFlow* flow, DocumentView* view, const char* text, const CharFormat* charFormat,
             const ParaFormat* paraFormat) {
    if (IsEditRefused(flow, view)) return true;
    if (!InsertsText(text, charFormat, paraFormat)) return false;
    TextPosition start, end;
    GetSelectionRange(view, &start, &end);
    const Paragraph* p = start.paragraph;
    if (!p || (p->flags & kParaTable)) return true;
    // The selected text is not subtracted, so the test errs towards refusing. A paragraph of 300
    // with a replacement of 20 is counted as 300 + 20 + 128 = 448.
    return p->length + std::strlen(text) + kTransitionRoom > kMaxParagraphLength;
}

Outcome Replace(TextFlow* flow, DocumentView* view, const char* text, const CharFormat* charFormat,
                const ParaFormat* paraFormat, const ParagraphDialogState* details, int32_t undoType, int invalidate) {
    if (Refused(flow, view, text, charFormat, paraFormat)) return Outcome::kRefused;
    TextPosition restart{};
    // Worked out before the edit, which can free paragraphs of the selection.
    const int hasRestart = invalidate ? ReflowStartPosition(flow, view, &restart, paraFormat != nullptr) : 0;
    // An undoType of 0 makes the change without a record; a record that cannot be made stops it
    // before the text is touched.
    if (undoType && !BeginRangeListUndo(flow, view, undoType)) return Outcome::kFailed;
    const int done = InsertsText(text, charFormat, paraFormat)
                         ? ReplaceWithText(flow, view, text, charFormat, paraFormat)
                         : ApplyReplaceFormats(flow, view, charFormat, paraFormat, details);
    // Done after a failure too, since part of the change may already be in the text.
    if (invalidate && hasRestart) InvalidateFlowLayout(flow, &restart, 0);
    return done ? Outcome::kReplaced : Outcome::kFailed;
}

void PlaceCursor(DocumentView* view, const TextPosition& position) {
    view->cursor.position = position;
    // The character format belongs to the offset, so it is looked up again for the new place.
    view->cursor.position.charFormat =
        static_cast<int16_t>(CharFormatAtOffset(view->document, position.paragraph, position.offset));
    view->anchor = view->cursor;
    view->selectionKind = kSelectionCaret;
}

bool ApplyToCursorParagraph(DocumentView* view, const ParaFormat* paraFormat) {
    if (!paraFormat) return true;
    // Only a negative result is a failure; 0 passes.
    return ApplyParaFormatToParagraph(view->document, view->cursor.position.paragraph, paraFormat, nullptr, 0) >= 0;
}

int Search(DocumentView* view, const char* pattern, const FindOptions* options) {
    // A format reaches the search only if its option is on; otherwise null is passed in its place.
    const CharFormat* charFormat = options->useFindCharFormat ? options->findCharFormat : nullptr;
    const ParaFormat* paraFormat = options->useFindParaFormat ? options->findParaFormat : nullptr;
    if (!SearchFlows(view, pattern, charFormat, paraFormat, options->findParaDetails, options->ignoreCase,
                     options->wholeWords, options->backwards, options->allFlows, 0))
        return 0;
    // The hit must count as a text selection, because Replace acts on whatever is selected.
    view->selectionKind = kSelectionText;
    return 1;
}

int CountBreaks(const char* text) {
    int breaks = 0;
    for (const char* c = std::strchr(text, kParagraphBreak); c; c = std::strchr(c + 1, kParagraphBreak)) ++breaks;
    return breaks;
}

// A null paragraph gives false, so p->next can be passed without a test.
bool IsTableOrLast(const Paragraph* p) { return p && ((p->flags & kParaTable) || !p->next); }

}  // namespace

// Refused and failed both come back as 0; a caller that must tell them apart needs Replace.
int ReplaceSelection(TextFlow* flow, DocumentView* view, const char* text, const CharFormat* charFormat,
                     const ParaFormat* paraFormat, const ParagraphDialogState* details, int32_t undoType,
                     int invalidate) {
    return Replace(flow, view, text, charFormat, paraFormat, details, undoType, invalidate) == Outcome::kReplaced;
}

// Inserts the text piece by piece, splitting the paragraph at each break. For ab, break, cd: ab
// replaces the selection, the paragraph is split, the cursor goes to the split position and cd is
// inserted there. A failure returns 0 at once and leaves the earlier pieces in the text.
int ReplaceWithText(TextFlow* flow, DocumentView* view, const char* text, const CharFormat* charFormat,
                    const ParaFormat* paraFormat) {
    Document* document = view->document;
    TextPosition start, end;
    GetSelectionRange(view, &start, &end);
    // The format at the start of the selection is read before the first insertion removes the
    // selected text.
    const int index = CharFormatAtOffset(document, start.paragraph, start.offset);
    if (!ValidCharFormat(document, index)) return 0;
    // A copy, so that laying the replacement's set fields over it leaves the document's own record
    // unchanged.
    CharFormat format = document->charFormats.records[index];
    if (charFormat) CopySetCharFields(charFormat, &format);

    const char* part = text;
    bool first = true;
    for (const char* brk = std::strchr(part, kParagraphBreak); brk; brk = std::strchr(part, kParagraphBreak)) {
        const uint32_t length = static_cast<uint32_t>(brk - part);
        // The first part replaces the selection, so it goes in even when empty.
        if ((first || length > 0) && !InsertTextAtCursor(flow, view, part, length, &format, 0)) return 0;
        first = false;
        TextPosition at = view->cursor.position;
        if (!SplitParagraph(flow, &at, kSplitEmptyBetweenTables)) return 0;
        PlaceCursor(view, at);
        if (!ApplyToCursorParagraph(view, paraFormat)) return 0;
        part = brk + 1;
    }
    // With first still set there was no break, and even an empty text must go in to delete the
    // selection. After a final break the remaining part is empty and nothing more is inserted.
    if (first || part[0] != 0) {
        if (!InsertTextAtCursor(flow, view, part, static_cast<uint32_t>(std::strlen(part)), &format, 0)) return 0;
        if (!ApplyToCursorParagraph(view, paraFormat)) return 0;
    }
    MarkDocumentChanged(document);
    return 1;
}

int ApplyReplaceFormats(TextFlow* flow, DocumentView* view, const CharFormat* charFormat, const ParaFormat* paraFormat,
                        const ParagraphDialogState* details) {
    Document* document = view->document;
    TextPosition start, end;
    GetSelectionRange(view, &start, &end);
    // Remembers which end the cursor was on, so that the hit is selected again in the same
    // direction.
    const bool cursorAtEnd = view->selectionKind == kSelectionText &&
                             view->cursor.position.paragraph == end.paragraph &&
                             view->cursor.position.offset == end.offset;
    int applied = 0;
    if (charFormat) {
        CharFormat change = *charFormat;
        // Completion works on the local copy; the caller's format is used again for the next hit
        // and must stay as it was.
        if (change.style != kUnsetWord) CompleteFromStyleFormat(document, &change);
        applied |= ApplyCharFormatToRange(document, &start, &end, &change, kCharApplyChange);
    }
    if (paraFormat) {
        const ParagraphChangeParts parts = ParagraphChangePartsOf(details);
        applied |= ApplyParaFormatToRange(document, start.paragraph, &end, paraFormat, &parts);
    }
    SetViewSelection(flow, view, cursorAtEnd ? &end : &start, cursorAtEnd ? &start : &end);
    if (applied) MarkDocumentChanged(document);
    return applied;
}

void ReturnToReplacementStart(DocumentView* view, const TextPosition* start, const char* replacement) {
    if (view->selectionKind == kSelectionText) {
        // A format replacement selects the hit again.
        TextPosition first, last;
        GetSelectionRange(view, &first, &last);
        PlaceCursor(view, first);
        return;
    }
    // The deletion of the hit freed the paragraphs after its start: the
    // start is found again from the end of the inserted text.
    Paragraph* p = view->cursor.position.paragraph;
    // ReplaceWithText splits once for each break, so walking back that many paragraphs reaches the
    // first one. With two breaks the cursor is in the third paragraph and goes back two.
    for (int breaks = CountBreaks(replacement); breaks > 0 && p && p->previous; --breaks) p = p->previous;
    TextPosition position{};
    position.paragraph = p;
    position.ordinal = p->ordinal;
    // The old offset is used only if the paragraph is the same one and still long enough;
    // otherwise the cursor goes to its start.
    position.offset = p == start->paragraph && start->offset <= p->length ? start->offset : 0;
    PlaceCursor(view, position);
}

int ReplaceOne(TextFlow* flow, DocumentView* view, const char* text, FindOptions* options) {
    char replacement[kSearchTextSize];
    ConvertSearchText(replacement, text, 1);
    const CharFormat* charFormat = options->useReplaceCharFormat ? options->replaceCharFormat : nullptr;
    const ParaFormat* paraFormat = options->useReplaceParaFormat ? options->replaceParaFormat : nullptr;
    const Outcome outcome =
        Replace(flow, view, replacement, charFormat, paraFormat, options->replaceParaDetails, kUndoTypeReplace, 1);
    if (outcome != Outcome::kReplaced) {
        TextPosition start, end;
        GetSelectionRange(view, &start, &end);
        // Only a table row gets a message here; other refusals and failures just return 0.
        if (outcome == Outcome::kRefused && start.paragraph && (start.paragraph->flags & kParaTable))
            ReportError(view->window, kTextNoTypingInTableRow);
        return 0;
    }
    CloseUndoRecord(view->document);
    ReformatDocument(view->document, view);
    return 1;
}

int ReplaceAll(const char* findText, const char* replacementText, FindOptions* options) {
    DocumentView* view = options->view;
    Document* document = view->document;
    HWND frame = TheProgramFacts()->frameWindow;
    if (frame) SetBusyState(frame, kTextPleaseWait);
    char pattern[kSearchTextSize], replacement[kSearchTextSize];
    ConvertSearchText(pattern, findText, 0);
    ConvertSearchText(replacement, replacementText, 1);
    const bool breaks = std::strchr(pattern, kParagraphBreak) || std::strchr(replacement, kParagraphBreak);
    PendingCursorScroll() = 0;
    const CharFormat* charFormat = options->useReplaceCharFormat ? options->replaceCharFormat : nullptr;
    const ParaFormat* paraFormat = options->useReplaceParaFormat ? options->replaceParaFormat : nullptr;
    // With options->found set the view already holds a hit, and the loop starts on that one.
    if (!options->found && !Search(view, pattern, options)) {
        if (frame) SetBusyState(nullptr, 0);
        return 0;
    }
    const bool backwards = options->backwards != 0;
    // Held only if neither text contains a break. The early return above comes before this, so the
    // release after the loop is the only one needed.
    HoldParagraphIndexes(breaks ? 0 : 1);
    TextFlow* previousFlow = nullptr;
    bool stepOver = false;
    int count = 0;
    for (;;) {
        TextFlow* flow = view->currentFlow;
        TextPosition& cursor = view->cursor.position;
        TextPosition& anchor = view->anchor.position;
        if (backwards) {
            // The ordinals are refreshed from the paragraphs before the comparison, as earlier
            // replacements may have changed them. After the swap the anchor is the start of the
            // hit, which hitStart below relies on.
            cursor.ordinal = cursor.paragraph->ordinal;
            anchor.ordinal = anchor.paragraph->ordinal;
            if (ComparePositions(&cursor, &anchor) < 0) {
                const CursorState kept = view->cursor;
                view->cursor = view->anchor;
                view->anchor = kept;
            }
        }
        // Replace is called with invalidate 0, so layout is invalidated here, when the hits move
        // into another flow.
        if (flow != previousFlow) {
            TextPosition restart{};
            if (ReflowStartPosition(flow, view, &restart, paraFormat != nullptr))
                InvalidateFlowLayout(flow, &restart, 0);
            previousFlow = flow;
        }
        if (!backwards && breaks)
            stepOver = view->cursor.position.offset == 0 && IsTableOrLast(view->cursor.position.paragraph);
        const TextPosition hitStart = view->anchor.position;
        const Outcome outcome =
            Replace(flow, view, replacement, charFormat, paraFormat, options->replaceParaDetails, kUndoTypeReplace, 0);
        // Only places really replaced count. A place that cannot take the
        // replacement stays as it was and the search goes on after it; a
        // failure part-way ends the run, and its one undo step restores every place.
        if (outcome == Outcome::kFailed) break;
        if (outcome == Outcome::kReplaced) ++count;
        if (stepOver) {
            // If the cursor now stands at the end of the paragraph before such a place, it goes
            // one past the length, say from 5 to 6, so that the next search starts beyond that
            // break.
            const Paragraph* p = view->cursor.position.paragraph;
            if (view->cursor.position.offset == p->length && IsTableOrLast(p->next))
                ++view->cursor.position.offset;
            else
                stepOver = false;
        }
        // Replacements with breaks change the paragraphs themselves, so formatting is brought up
        // to date before the next search; otherwise it waits until after the loop.
        if (breaks) ReformatDocument(document, view);
        PendingCursorScroll() = 0;
        // Going backwards, the next search must start before the inserted text. Replacing a with
        // aa would otherwise find its own result again.
        if (backwards && outcome == Outcome::kReplaced) ReturnToReplacementStart(view, &hitStart, replacement);
        if (!Search(view, pattern, options)) break;
    }
    HoldParagraphIndexes(0);
    if (stepOver) --view->cursor.position.offset;
    // Closed only now, so that all places share the one record.
    CloseUndoRecord(document);
    ReformatDocument(document, view);
    CollapseViewSelection(view, 1, 1);
    // The text is formatted as far as the cursor first, because scrolling needs its laid-out
    // position.
    FormatUntilCursor(view->currentFlow, view);
    ScrollViewCursorIntoView(view, 1);
    if (frame) SetBusyState(nullptr, 0);
    return count;
}
