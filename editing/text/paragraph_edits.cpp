/*
 * Carries out the structural edits of text: splitting and joining paragraphs, and the delete,
 * break and select-all commands built on them. Deleting a selection is two splits, a cut and a
 * join; deleting backward is a step left followed by a forward delete. The commands share one
 * order: refuse first, open the undo record, note where reflow must start, edit, then invalidate
 * the layout and set the resume point. Splits and joins write attribute codes at the seam so that
 * the text keeps its look, and re-anchor objects whose codes moved to another paragraph.
 */
#include "editing/text/paragraph_edits.h"

#include <cstring>

#include "base/resources/message_reports.h"
#include "document/apply/format_sync.h"
#include "document/formats/char_formats.h"
#include "document/formats/column_layout.h"
#include "document/formats/para_formats.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/selection_range.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "document/objects/doc_object.h"
#include "editing/text/flow_cursor.h"
#include "editing/text/paragraph_chains.h"
#include "editing/text/text_positions.h"
#include "editing/text/typing.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_records.h"
#include "fields/fields.h"
#include "language/language.h"
#include "layout/formatter/format_queue.h"
#include "objects/editing/object_lifecycle.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "tables/editing/table_joins.h"
#include "tables/model/table.h"
#include "wince/api/user.h"

namespace {

// These belong to the start of a paragraph: a split leaves them with the first part, and a join
// drops those of the second paragraph.
constexpr uint16_t kBreakFlags = kParaPageBreakBefore | kParaColumnRegion | kParaSectionStart | kParaColumnBreakBefore;
constexpr uint16_t kHiddenParagraph = 0x0020;
constexpr uint16_t kProtected = 0x4000;
// Room for one attribute code of each kind, the size of the buffers that take a format transition.
constexpr int kMaxTransition = kAttributeKindCount * kAttributeCodeLength;

const CharFormat& FormatRecord(const Document* document, int index) { return document->charFormats.records[index]; }
int DefaultCharFormat(const Document* document, const Paragraph* p) {
    return document->paraFormats.records[p->paraFormat].charFormat;
}
bool IsTable(const Paragraph* p) { return (p->flags & kParaTable) != 0; }
bool IsHidden(const Paragraph* p) { return (p->flags2 & kHiddenParagraph) != 0; }

// Anchored objects follow their anchors into another paragraph.
void ReanchorObjects(Document* document, Paragraph* p, uint16_t from) {
    // The starting offset lets a join skip the anchors that were in the paragraph before; those
    // already name it.
    if (!(p->flags & kParaHasAnchors)) return;
    for (uint16_t at = from; at < p->length; at = NextUnitOffset(p->text, p->length, at)) {
        if (static_cast<uint8_t>(p->text[at]) != kCodeAnchor) continue;
        if (DocObject* object = ReadObjectAnchor(document, p->text + at, p->length - at)) object->anchorParagraph = p;
    }
}

// Joins the next table first, then the previous one, and makes p name the survivor; out holds the
// offset of the last join made. Flags 0 keep JoinParagraphs from calling back here.
void MergeNeighbourTables(TextFlow* flow, Paragraph*& p, uint16_t* out, bool& failed) {
    if (p->next && IsTable(p->next)) {
        Paragraph* joined = JoinParagraphs(flow, p, 0, out);
        if (!joined) {
            failed = true;
            return;
        }
        p = joined;
    }
    if (p->previous && IsTable(p->previous)) {
        Paragraph* joined = JoinParagraphs(flow, p->previous, 0, out);
        if (!joined)
            failed = true;
        else
            p = joined;
    }
}

// Removes `count` bytes at `at` from the text (its zero byte moves along).
void RemoveBytes(Paragraph* p, uint16_t at, uint16_t count) {
    // The count must not reach past the text, or the size would wrap around; DeleteForward limits
    // it to what is left.
    std::memmove(p->text + at, p->text + at + count, p->length - at - count + 1u);
    SetParagraphTextLength(p, static_cast<uint16_t>(p->length - count));
}

// The bytes Delete removes at `at`, releasing what a code owns.
uint16_t RemovedUnitLength(Document* document, Paragraph* p, uint16_t at) {
    const char* code = p->text + at;
    const uint8_t first = static_cast<uint8_t>(code[0]);
    const auto next = static_cast<uint8_t>(at + 1 < p->length ? code[1] : 0);
    if (first == kCodeAnchor) {
        // The object goes while its anchor can still be read; the caller removes the code's bytes
        // afterwards.
        DocObject* object = ReadObjectAnchor(document, code, p->length - at);
        if (object) DestroyObject(document, object);
        return kAnchorCodeLength;
    }
    if (first == kCodeField) {
        const size_t length = InlineUnitLength(code, p->length - at);
        if (length == 0) return 1;  // a damaged code goes byte by byte
        const uint8_t kind = FieldKind(code);
        if (kind == kFieldIndexEntry)
            ReleaseIndexEntryOfField(document, FieldData(code), 0);
        else if (kind == kFieldFootnote)
            DestroyNoteOfField(document, FieldData(code));
        else if (kind == kFieldBookmark && FieldDataLength(code) >= kBookmarkCodeData)
            // Left in use, the bookmark would lead to where its code no longer is.
            ReleaseBookmarkOfField(document, FieldData(p->text + at));
        return static_cast<uint16_t>(length);
    }
    // An optional hyphen goes together with the character after it.
    if (first == kCodeOptionalHyphen) return next > kCodeOptionalHyphen ? 2 : 1;
    if (first == kCodeAttribute) return 1;
    // An optional hyphen directly after the deleted character goes with it.
    return next == kCodeOptionalHyphen ? 2 : 1;
}

// Whether a character or code starts at the offset (or the text ends there):
// an offset between the bytes of one code cuts no paragraph.
bool IsUnitStart(const Paragraph* p, uint16_t offset) {
    // Units vary in length, so the walk must start at 0. With a 6-byte unit at 3, offset 5 makes
    // the walk land on 9, and the answer is false.
    uint16_t at = 0;
    while (at < offset) at = NextUnitOffset(p->text, p->length, at);
    return at == offset;
}

bool ParagraphEndsAt(const TextPosition& position) {
    // Works on a copy, so the caller's cursor stays; trailing codes do not count as text.
    TextPosition probe = position;
    SkipCodesForward(&probe);
    return probe.offset >= probe.paragraph->length;
}

void SetPendingFromCursor(DocumentView* view) {
    Document* document = view->document;
    const TextPosition& at = view->cursor.position;
    int index = at.charFormat;
    // At a paragraph's start the format is worked out from the text itself; the cursor's stored
    // one serves only when that fails.
    if (IsParagraphStartPosition(&at)) {
        const int computed = CharFormatAtOffset(document, at.paragraph, at.offset);
        if (computed >= 0) index = computed;
    }
    // An index outside the table leaves the pending format as it was.
    if (index < 0 || index >= document->charFormats.count) return;
    view->pendingFormat = 1;
    view->charFormat = FormatRecord(document, index);
    view->formatIndex = static_cast<int16_t>(index);
}

}  // namespace

// Form mode closes only the main flow here; text in other flows is refused only for the protected
// attribute.
bool IsEditRefused(const TextFlow* flow, const DocumentView* view) {
    if (view->charFormat.attributes & kProtected) return true;
    const Document* document = view->document;
    return flow == document->mainFlow && (document->options & kDocFormMode);
}

// Cuts the paragraph at the position and moves the rest into a new one behind it. For "abcdef" at
// 2, p keeps "ab" and the new paragraph holds "cdef"; the position then names the new paragraph,
// just after any codes written at its front. On failure nothing has been linked and the text is
// still whole.
int SplitParagraph(TextFlow* flow, TextPosition* position, int flags) {
    Document* document = flow->document;
    Paragraph* p = position->paragraph;
    const uint16_t o = position->offset < p->length ? position->offset : p->length;
    if (!IsUnitStart(p, o)) return 0;
    // Only a cut inside the text divides the table; at either end it stays whole in one of the two
    // paragraphs.
    const bool tableSplit = IsTable(p) && o > 0 && o < p->length;
    const int d = DefaultCharFormat(document, p);
    const int f = CharFormatAtOffset(document, p, o);
    if (f < 0) return 0;
    const uint16_t rest = static_cast<uint16_t>(p->length - o);
    char lead[kMaxTransition];
    int leadLength = 0;
    // The new paragraph starts from its default format, so codes must lead from there to the
    // format in force at the cut.
    if (rest > 0)
        leadLength = WriteFormatTransition(document, p, &FormatRecord(document, d), &FormatRecord(document, f), lead);
    if (uint32_t{rest} + leadLength > kMaxParagraphLength) return 0;
    Paragraph* n = AllocParagraph(document, static_cast<uint16_t>(rest + leadLength), 1);
    if (!n) return 0;
    p->flags |= kChangeMarksText;
    // The table flag comes along here; the branches below take it off whichever part ends up
    // without table text.
    n->flags = static_cast<uint16_t>(p->flags & ~kBreakFlags);
    n->flags2 = static_cast<uint16_t>(p->flags2 & ~kHiddenParagraph);
    n->paraFormat = p->paraFormat;
    n->columnLayout = p->columnLayout;
    n->section = p->section;
    // Provisional: the paragraphs that follow are not renumbered here.
    n->ordinal = static_cast<uint16_t>(p->ordinal + 1);
    std::memcpy(n->text, lead, leadLength);
    std::memcpy(n->text + leadLength, p->text + o, rest);
    n->text[n->length] = 0;
    if (rest == 0) {
        n->flags &= static_cast<uint16_t>(~kParaTable);
        // An empty paragraph has no text to carry codes, so the format at the cut becomes the
        // paragraph's own, unless the caller wants to keep its format.
        if (!(flags & kSplitKeepFormat) && f != d && !UpdateParagraphCharFormat(document, n, f)) {
            FreeParagraph(document, n, 0);
            return 0;
        }
    }
    Paragraph* head = n;
    if (tableSplit) {
        Paragraph* empty = nullptr;
        if (flags & kSplitEmptyBetweenTables) {
            // Allocated before the table is divided, so that running out of memory leaves the
            // table whole.
            empty = AllocParagraph(document, 0, 1);
            if (!empty) {
                FreeParagraph(document, n, 0);
                return 0;
            }
        }
        if (!SplitTableParagraph(document, n)) {
            if (empty) FreeParagraph(document, empty, 0);
            n->flags &= static_cast<uint16_t>(~kParaTable);  // its anchors still belong to the whole table
            FreeParagraph(document, n, 0);
            return 0;
        }
        if (empty) {
            empty->paraFormat = p->paraFormat;
            empty->columnLayout = p->columnLayout;
            empty->section = p->section;
            empty->ordinal = n->ordinal;
            empty->next = n;
            n->previous = empty;
            head = empty;
        }
        // A table cut puts the position at the very start of the new paragraph, whether that is
        // the empty one or the lower table.
        leadLength = 0;
    }
    // Cut at 0, all text went to the new paragraph, which has the table flag from p; p stays
    // behind as an ordinary empty paragraph.
    if (o == 0) p->flags &= static_cast<uint16_t>(~kParaTable);
    // Linking waits until here because nothing after it can make the split fail.
    LinkParagraphsAfter(flow, p, head);
    ReanchorObjects(document, n, 0);
    TextPosition cut = *position;
    cut.offset = o;
    // Codes directly before the cut would format nothing any more, so p ends before them.
    SkipCodesBackward(flow, &cut);
    p->text[cut.offset] = 0;
    SetParagraphTextLength(p, cut.offset);
    position->paragraph = head;
    position->ordinal = head->ordinal;
    position->offset = static_cast<uint16_t>(leadLength);
    return 1;
}

namespace {

const Table* AnchoredTable(Document* document, Paragraph* paragraph) {
    // A table paragraph is recognised by an anchor at its very start; an object of another kind or
    // a table with no rows gives NULL.
    if (paragraph->length < kAnchorCodeLength || static_cast<uint8_t>(paragraph->text[0]) != kCodeAnchor)
        return nullptr;
    DocObject* object = ReadObjectAnchor(document, paragraph->text, paragraph->length);
    if (!object || object->kind != kObjectTable) return nullptr;
    const Table* table = static_cast<TableObject*>(object)->table;
    return table && table->rowCount > 0 ? table : nullptr;
}

}  // namespace

// Both the row and the cell total must fit. A missing table gives 0 silently; only a table grown
// too large is reported.
int CanJoinTables(Document* document, Paragraph* first, Paragraph* second) {
    const Table* a = AnchoredTable(document, first);
    const Table* b = AnchoredTable(document, second);
    if (!a || !b) return 0;
    if (a->rowCount + b->rowCount <= kMaxTableRows && a->cellCount + b->cellCount <= kMaxTableCells) return 1;
    ReportError(TheProgramFacts()->frameWindow, kTextTableTooLarge);
    return 0;
}

// Merges the next paragraph r into p and frees r. The result must be checked: it is p, or the
// table paragraph that p was merged into, after a join; also p when the join was refused; r when
// the text would be too long; and NULL on failure or when nothing follows. After a join out tells
// where r's text begins.
Paragraph* JoinParagraphs(TextFlow* flow, Paragraph* p, int flags, uint16_t* out) {
    uint16_t ignored;
    if (!out) out = &ignored;
    Paragraph* r = p->next;
    if (!r) return nullptr;
    // The flow's last paragraph is not merged into the one before it: both stay, and out names the
    // end of p.
    if (!r->next) {
        *out = p->length;
        return p;
    }
    Document* document = flow->document;
    const bool pTable = IsTable(p), rTable = IsTable(r);
    // Every refusal comes before anything changes, so a refused join leaves
    // both paragraphs (their breaks and region starts too) as they were.
    if (pTable && rTable && !CanJoinTables(document, p, r)) return p;
    // A table and an ordinary paragraph merge only if the ordinary one is empty; otherwise p comes
    // back unjoined and out keeps the caller's value.
    if (pTable != rTable && (pTable ? r->length : p->length) > 0) return p;

    // Adoption: p takes r's format, and codes keep p's text looking as before.
    bool adopt = false;
    char adoptCodes[kMaxTransition];
    int adoptLength = 0;
    if ((flags & kJoinAdopt) && !pTable && !rTable) {
        const ParaFormat& rFormat = document->paraFormats.records[r->paraFormat];
        // An empty, unnumbered r has no format worth taking over, so p then keeps its own.
        adopt = r->length > 0 || rFormat.numbering > 0;
        if (adopt && p->length > 0) {
            // The codes lead from r's default format to p's, and go in front of p's text.
            adoptLength = WriteFormatTransition(document, p, &FormatRecord(document, rFormat.charFormat),
                                                &FormatRecord(document, DefaultCharFormat(document, p)), adoptCodes);
        }
    }
    char trans[kMaxTransition];
    int transLength = 0;
    uint16_t skip = 0;
    uint32_t joined = uint32_t{p->length} + adoptLength;
    if (r->length > 0) {
        if (!rTable) {
            const int f1 = CharFormatAtOffset(document, p, p->length);
            // The codes at r's start are skipped and replaced by a transition from the format at
            // p's end, so none are left over at the seam.
            const int f2 = CharFormatAfterLeadingCodes(document, r, &skip);
            if (f1 < 0 || f2 < 0) return nullptr;
            transLength =
                WriteFormatTransition(document, p, &FormatRecord(document, f1), &FormatRecord(document, f2), trans);
        }
        // With p at 10 bytes, r at 20, 6 skipped and 12 of new codes, the joined length is 10 + 20
        // + 12 - 6 = 36.
        joined += r->length + transLength - skip;
        // Too long to merge: both stay, and the caller gets the start of r as its position.
        if (joined > kMaxJoinLength) {
            *out = 0;
            return r;
        }
    }
    // The first table makes room for the rows before any text moves, so that
    // a refused join leaves both as they were and the join itself cannot fail.
    const bool tables = r->length > 0 && pTable && rTable;
    if (tables && !PrepareTableParagraphJoin(document, p, r)) return nullptr;
    if (adoptLength > 0) {
        const uint16_t oldLength = p->length;
        // The text grows first, then the old bytes and their zero move up to make room for the
        // codes in front.
        if (!SetParagraphTextLength(p, static_cast<uint16_t>(oldLength + adoptLength))) return nullptr;
        std::memmove(p->text + adoptLength, p->text, oldLength + 1u);
        std::memcpy(p->text, adoptCodes, adoptLength);
    }
    if (adopt) p->paraFormat = r->paraFormat;

    if (r->flags & (kParaColumnRegion | kParaSectionStart)) {
        // The region or section that began at r ends with it. Its records are released here, and
        // the flags that claim them are cleared below before r is freed.
        ReleaseColumnLayout(document, r->columnLayout);
        if (r->flags & kParaSectionStart) ReleaseSection(document, r->section);
    }
    r->flags &= static_cast<uint16_t>(~kBreakFlags);
    p->rowCount = 0;
    *out = p->length;
    if (p->length == 0) p->paraFormat = r->paraFormat;
    if (r->length > 0) {
        // An empty p keeps only its own breaks and becomes what r was in all else, a table
        // included.
        if (p->length == 0) p->flags = static_cast<uint16_t>((p->flags & kBreakFlags) | r->flags);
        const uint16_t oldLength = p->length;
        if (!SetParagraphTextLength(p, static_cast<uint16_t>(joined))) return nullptr;
        std::memcpy(p->text + oldLength, trans, transLength);
        std::memcpy(p->text + oldLength + transLength, r->text + skip, r->length - skip);
        p->text[p->length] = 0;
        // Later walks look for anchors and marks only where these flags are set, so p must take
        // them over with the codes.
        p->flags |= r->flags & (kParaHasAnchors | kParaHasMarks | kParaHeadingNumbers);
        // The offset skips p's own anchors; only those that came from r need to name p.
        ReanchorObjects(document, p, oldLength);
        if (tables && !JoinTableParagraphs(flow, p, r)) return nullptr;
        // Emptied before it is freed, since the objects its codes name now belong to p.
        r->text[0] = 0;
        SetParagraphTextLength(r, 0);
        r->flags &= static_cast<uint16_t>(~kParaTable);
        if (rTable && !pTable) p->flags |= kParaTable;
    }
    UnlinkParagraphs(flow, r, r->next);
    FreeParagraph(document, r, 0);
    // With a table involved, the removal of r may have brought p next to another table, which is
    // then merged as well.
    if (!(flags & kJoinMergeTables) || (!pTable && !rTable)) return p;
    bool failed = false;
    MergeNeighbourTables(flow, p, out, failed);
    return failed ? nullptr : p;
}

// With "abcdef" selected from 2 to 4 and a paragraph following, the splits give "ab", "cd" and
// "ef"; "cd" is cut out and freed, and the join leaves "abef" with the cursor at 2.
int DeleteSelection(DocumentView* view) {
    TextFlow* flow = view->currentFlow;
    Document* document = view->document;
    ShowViewSelection(view, 0);
    TextPosition start, end;
    GetSelectionRange(view, &start, &end);
    view->selectionKind = kSelectionCaret;
    view->cursor.position = start;
    // The end is split first: splitting at the start would move the text that the end's paragraph
    // and offset refer to.
    if (!SplitParagraph(flow, &end, 0)) return 0;
    Paragraph* before = start.paragraph;
    if (!SplitParagraph(flow, &start, 0)) return 0;
    UnlinkParagraphs(flow, start.paragraph, end.paragraph);
    FreeParagraphChain(document, start.paragraph);
    uint16_t joinedAt = 0;
    Paragraph* joined = JoinParagraphs(flow, before, kJoinMergeTables, &joinedAt);
    if (!joined) return 0;
    TextPosition& cursor = view->cursor.position;
    cursor.paragraph = joined;
    cursor.ordinal = joined->ordinal;
    cursor.offset = joinedAt;
    const int format = CharFormatAtOffset(document, joined, joinedAt);
    if (format < 0) return 0;
    cursor.charFormat = static_cast<int16_t>(format);
    return 1;
}

// Takes a record from DeleteBackward, which may have widened it already, or opens its own when
// given NULL. At the end of the last paragraph nothing is removed, yet the result is 1.
int DeleteForward(TextFlow* flow, DocumentView* view, UndoRecord* record) {
    if (IsEditRefused(flow, view)) return 0;
    Document* document = view->document;
    TextPosition& cursor = view->cursor.position;
    const bool selection = view->selectionKind == kSelectionText;
    // Deleting at this paragraph's end would pull text out of a hidden paragraph, so the outline
    // only beeps.
    if (document->kind == kDocumentOutline && !selection && ParagraphEndsAt(cursor) && cursor.paragraph->next &&
        IsHidden(cursor.paragraph->next)) {
        MessageBeep(static_cast<UINT>(-1));
        return 0;
    }
    if (!record) record = BeginTextUndo(flow, view, selection ? kUndoTypeDeleteSelection : kUndoTypeTyping);
    if (!record) return 0;
    MarkDocumentChanged(document);
    RequestCharFormatSync(view);
    TextPosition reflow;
    // Found before the edit, while the position still matches the text and its lines.
    const int hasReflow = ReflowStartPosition(flow, view, &reflow, 0);
    if (selection) {
        if (!DeleteSelection(view)) return 0;
    } else {
        Paragraph* p = cursor.paragraph;
        // Codes at the cursor are passed over, so that a visible character or object goes and not
        // a format change.
        SkipCodesForward(&cursor);
        const uint16_t o = cursor.offset;
        if (o < p->length) {
            if (IsTable(p)) {
                ReportError(view->window, kTextNoTypingInTableRow);
                return 0;
            }
            p->flags |= kChangeMarksText;
            const uint16_t removed = RemovedUnitLength(document, p, o);
            // A damaged code near the end may claim more bytes than the text still has.
            RemoveBytes(p, o, removed < p->length - o ? removed : static_cast<uint16_t>(p->length - o));
            // With the last character gone, the codes before it would format nothing, so they are
            // cut off too.
            if (o >= p->length) {
                TextPosition trimmed = cursor;
                if (SkipCodesBackward(flow, &trimmed)) {
                    p->text[trimmed.offset] = 0;
                    SetParagraphTextLength(p, trimmed.offset);
                    cursor.offset = trimmed.offset;
                }
            } else {
                SkipCodesForward(&cursor);
            }
        } else if (p->next) {
            p->flags |= kChangeMarksText;
            // The undo snapshot must take in the next paragraph before the join frees it.
            if (!WidenSnapshotAfter(flow, p, record)) return 0;
            uint16_t joinedAt = 0;
            Paragraph* joined = JoinParagraphs(flow, p, kJoinMergeTables, &joinedAt);
            if (!joined) return 0;
            cursor.paragraph = joined;
            cursor.ordinal = joined->ordinal;
            cursor.offset = joinedAt;
        }
    }
    if (hasReflow) InvalidateFlowLayout(flow, &reflow, kInvalidatePosition);
    SetUndoResumePoint(flow, view, record);
    PendingCursorScroll() = 1;
    return 1;
}

// Steps one character left and deletes forward from there: with the cursor after "ab" in "abc", it
// moves behind "a" and removes "b".
int DeleteBackward(TextFlow* flow, DocumentView* view) {
    if (IsEditRefused(flow, view)) return 0;
    switch (view->selectionKind) {
        case kSelectionText:
            return DeleteForward(flow, view, nullptr);
        case kSelectionCaret:
            break;
        default:
            return 0;  // cell blocks and objects go through their own commands
    }
    // Stepping left depends on laid-out lines, so a flow still waiting for layout is formatted up
    // to the cursor first.
    if (view->cursor.state == kCursorNotLaidOut && flow->formatState >= kFlowQueued &&
        FormatUntilCursor(flow, view) == 0)
        return 0;
    TextPosition& cursor = view->cursor.position;
    // The step back reads the rows of this paragraph and of the one before.
    FormatThroughParagraph(flow, view, cursor.paragraph);
    if (cursor.paragraph->lineCount == 0) return 0;
    // The stored line can be out of date after formatting, so it is found again from the position.
    if (cursor.lineIndex >= cursor.paragraph->lineCount) ResolvePositionLine(&cursor);
    Document* document = view->document;
    if (document->kind == kDocumentOutline && IsParagraphStartPosition(&cursor) && cursor.paragraph->previous &&
        IsHidden(cursor.paragraph->previous)) {
        MessageBeep(static_cast<UINT>(-1));
        return 0;
    }
    UndoRecord* record = BeginTextUndo(flow, view, kUndoTypeTyping);
    if (!record) return 0;
    // Kept so that the cursor can go back if the snapshot cannot be widened.
    const TextPosition before = cursor;
    const int moved = MoveCharLeft(flow, &cursor);
    // Inside a field the cursor goes to its first byte, so that the forward delete takes the whole
    // code.
    SnapToFieldStart(&cursor);
    if (moved & kMoveBoundary) return 0;
    // Taken before the deletion, while the character that carries the format is still there.
    SetPendingFromCursor(view);
    // The step crossed into the previous paragraph, which the join will change, so the snapshot
    // must cover it as well.
    if ((moved & kMoveOtherParagraph) && !WidenSnapshotBefore(flow, cursor.paragraph, record)) {
        cursor = before;
        return 0;
    }
    const int result = DeleteForward(flow, view, record);
    if (result) view->charFormatStale = 0;
    return result;
}

// Splits at the cursor and then marks the new paragraph with the break asked for. A variant raised
// by kParagraphBreakWithoutUndo does the same but opens no undo record.
int BreakParagraph(TextFlow* flow, DocumentView* view, int variant) {
    int withUndo = 1;
    if (variant >= kParagraphBreakWithoutUndo) {
        variant -= kParagraphBreakWithoutUndo;
        withUndo = 0;
    }
    Document* document = view->document;
    // Tested before anything changes, so a full section table costs neither the selection nor an
    // undo record.
    if (variant == kParagraphBreakSection && !SectionPoolHasRoom(document)) {
        ReportError(view->window, kTextNoMoreSections);
        return 0;
    }
    MarkDocumentChanged(document);
    TextPosition& cursor = view->cursor.position;
    int keptFormat = -1;
    if (document->kind == kDocumentOutline && view->selectionKind != kSelectionText && ParagraphEndsAt(cursor)) {
        // Hidden paragraphs stay with the visible one above them: the cursor moves behind the last
        // of them, so the new paragraph does not land in between.
        while (cursor.paragraph->next && IsHidden(cursor.paragraph->next)) {
            keptFormat = cursor.paragraph->paraFormat;
            cursor.paragraph = cursor.paragraph->next;
        }
        if (keptFormat >= 0) {
            cursor.offset = cursor.paragraph->length;
            ParagraphEnd(flow, &cursor);
        }
    }
    // Indexed by the variant, so the order must follow the values of the break kinds; only 0 to 4
    // have an entry.
    static constexpr int32_t kTypes[] = {kUndoTypeTyping, kUndoTypeColumnBreak, kUndoTypeSectionBreak,
                                         kUndoTypePageBreak, kUndoTypeNewSection};
    UndoRecord* record = nullptr;
    if (withUndo) {
        if (variant != kParagraphBreakEnter) UndoCheckpoint(0);
        record = BeginTextUndo(flow, view, kTypes[variant]);
        if (!record) return 0;
    }
    TextPosition reflow;
    const int hasReflow = ReflowStartPosition(flow, view, &reflow, 0);
    if (view->selectionKind == kSelectionText && !DeleteSelection(view)) return 0;
    // Enter ends a word too; an expansion sets the resume point itself.
    if (TypingAidsOn() && ExpandWhileTyping(flow, view, record, ' ')) withUndo = 0;
    const int result = SplitParagraph(flow, &cursor, kSplitEmptyBetweenTables);
    Paragraph* n = cursor.paragraph;
    if (result) {
        if (keptFormat >= 0) {
            n->paraFormat = static_cast<uint16_t>(keptFormat);
        } else if (n->length == 0) {
            // An empty new paragraph, as after a break at a paragraph's end, takes the style named
            // as next. A style without a valid number counts as its own successor, so nothing
            // changes.
            const ParaFormat& format = document->paraFormats.records[n->paraFormat];
            const int style = format.paraStyle;
            const int next = style >= 0 && style < document->paraStyles.count
                                 ? document->paraStyles.records[style].nextStyle
                                 : style;
            if (next != style && next >= 0 && next < document->paraStyles.count) {
                view->pendingFormat = 0;
                n->paraFormat = static_cast<uint16_t>(document->paraStyles.records[next].paraFormat);
            } else if (view->pendingFormat) {
                // With no change of style, the format chosen for typing becomes that of the empty
                // paragraph, so that the next text keeps it.
                const int pending = InternCharFormat(document, &view->charFormat, view->formatIndex);
                if (pending >= 0) UpdateParagraphCharFormat(document, n, pending);
            }
        }
        switch (variant) {
            case kParagraphBreakColumn:
                n->flags |= kParaColumnBreakBefore;
                break;
            case kParagraphBreakPage:
                n->flags |= kParaPageBreakBefore;
                break;
            case kParagraphBreakColumnRegion:
            case kParagraphBreakSection: {
                // The new region gets a record of its own with the same columns, so that either
                // can change or be released alone. If none can be added, the split stays an
                // ordinary one.
                const int layout = AddColumnLayout(document, &document->columnLayouts.records[n->columnLayout]);
                if (layout < 0) break;
                n->columnLayout = static_cast<uint16_t>(layout);
                n->flags |= kParaColumnRegion;
                if (variant != kParagraphBreakSection) break;
                // A section start is also a column region, already set up above; the section flag
                // follows only once the copy exists.
                const int section = CopySectionBetweenDocuments(document, document, n->section);
                if (section < 0) break;
                n->section = static_cast<uint16_t>(section);
                n->flags |= kParaSectionStart;
                break;
            }
            default:
                break;
        }
    }
    if (hasReflow) InvalidateFlowLayout(flow, &reflow, kInvalidatePosition);
    if (withUndo) SetUndoResumePoint(flow, view, record);
    RequestCharFormatSync(view);
    PendingCursorScroll() = 1;
    return result;
}

// Acts only with tools 1 to 5 and on a caret or text selection; selected objects and cells give 0
// here.
int DeleteCommand(Document*, DocumentView* view, TextFlow* flow) {
    if (IsEditRefused(flow, view)) return 0;
    if (view->tool < 1 || view->tool > 5) return 0;
    if (view->selectionKind == kSelectionObjects || view->selectionKind == kSelectionCells) return 0;
    return DeleteForward(flow, view, nullptr);
}

// Returns 1 with other tools too, although nothing is selected then.
int SelectAllCommand(TextFlow* flow, DocumentView* view) {
    if (view->tool >= 1 && view->tool <= 5) PlaceCursorInFlow(flow, view, kSelectWhole);
    return 1;
}
