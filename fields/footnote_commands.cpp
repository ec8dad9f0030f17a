/*
 * Inserts footnotes and moves the cursor between a note and its reference. A note is a frame whose
 * text starts with a footnote code, and the main text holds a second code naming the same frame by
 * handle, so the frame is built before its reference. GetFlowNoteNumber decides what both menu
 * commands do: 0 works on the main text, a positive number on that note, and -1 ends the command.
 * Note numbers count from 1, while the document's note list, which the go-to functions search in
 * document order, counts from 0.
 */
#include "fields/footnote_commands.h"

#include <cstring>

#include "base/files/little_endian.h"
#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/text_frames.h"
#include "editing/objects/text_frames.h"
#include "editing/text/flow_cursor.h"
#include "editing/text/text_positions.h"
#include "editing/text/typing.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_records.h"
#include "fields/dialogs/footnote_dialog.h"
#include "fields/flow_owners.h"
#include "fields/footnotes.h"
#include "layout/formatter/format_queue.h"
#include "objects/editing/object_lifecycle.h"
#include "resources/resource_ids.h"
#include "views/cursor/cursor_state.h"
#include "views/cursor/scrolling.h"
#include "views/cursor/selection.h"
#include "views/input/view_tools.h"
#include "views/window/format_strip.h"

namespace {

constexpr int32_t kUndoFootnote = 92;
constexpr int32_t kNoteFrameHeight = 1200;
constexpr int32_t kNoteMaxHeight = 3600;
constexpr int kCaretAtStart = 4;
// The footnote reference is drawn at 80 percent of the size, raised by 20 percent.
constexpr uint8_t kReferenceSizePercent = 80;
constexpr int8_t kReferenceRaise = 20;
// Height fitted keeping the bottom edge, as footers, with the note mark in the high bits.
constexpr int kNoteHeightFit = kFitKeepEnd;
constexpr uint16_t kNoteFrameMark = 0x4000;

bool InStandardView(DocumentView* view) {
    // Page layout passes at once; elsewhere the call's answer decides, and the commands stop on a
    // refusal before they change anything.
    return view->document->kind == kDocumentPageLayout || ConfirmSwitchToStandardView(view);
}

// The cursor moved one character left and off a field's shown result, so that
// a cursor just behind a reference stands at it.
TextPosition ReferenceSearchPosition(DocumentView* view) {
    TextPosition at = view->cursor.position;
    TextPosition moved = at;
    // A failed move, as at the start of the text, leaves the search at the cursor itself.
    if (!MoveFailed(MoveCharLeft(view->currentFlow, &moved))) at = moved;
    SnapPositionToField(&at);
    return at;
}

bool ReferenceBefore(const NoteEntry& note, const TextPosition& at) {
    // The comparison is strict, so a reference exactly at the position is not before it: the
    // search forward takes it and the search backward passes over it.
    return note.ordinal < at.ordinal || (note.ordinal == at.ordinal && note.offset < at.offset);
}

int PutCaretIntoNote(DocumentView* view, const NoteEntry& note) {
    if (!note.frame || note.frame->kind != kObjectTextFrame) return 0;
    return PlaceCursorInFrameText(view, note.frame, kCaretAtStart);
}

}  // namespace

// Works from the first section alone, so the document needs at least one. The caller gets a frame
// that no reference names yet and has to destroy it when the reference cannot be inserted.
TextFrameObject* CreateNoteFrame(Document* document, DocumentView* view, const char* mark) {
    if (document->sections.count < 1) return nullptr;
    const Section& s = document->sections.records[0];
    const int16_t bottom = static_cast<int16_t>(s.pageRect[3] - s.margins[3]);
    // The frame sits on the bottom margin across the text width. With a page bottom of 15840 and a
    // bottom margin of 1440, the frame runs from 13200 to 14400.
    const int16_t rect[4] = {s.margins[0], static_cast<int16_t>(bottom - kNoteFrameHeight),
                             static_cast<int16_t>(s.pageRect[2] - s.margins[2]), bottom};
    const int16_t noDistances[4] = {};
    const int paraFormat = GetBuiltinStyleFormat(document, kTextFootnoteTextStyle);
    if (paraFormat < 0) return nullptr;
    TextFrameObject* frame = CreateFrameObject(document, view, rect, noDistances, -1, kObjectInline, false,
                                               static_cast<int16_t>(paraFormat));
    if (!frame) return nullptr;
    // No number is known yet. GetFlowNoteNumber answers -1 for this value, so the commands refuse
    // to work in a note that has not been numbered.
    frame->noteNumber = -1;
    frame->maximumTextHeight = kNoteMaxHeight;
    SetFitModes(frame, WidthFitMode(frame), kNoteHeightFit);
    // The mark is added after the fit modes are set, so it joins the bits already there instead of
    // replacing them.
    frame->fitModes |= kNoteFrameMark;
    Paragraph* first = frame->flow ? frame->flow->firstParagraph : nullptr;
    // The paragraph gets its 62 characters first, because BuildFootnoteCode writes straight into
    // its text and checks no length. If that fails the frame is destroyed here, so NULL leaves
    // nothing for the caller to release.
    if (!first || !SetParagraphTextLength(first, kFootnoteCodeLength)) {
        DestroyObject(document, frame);
        return nullptr;
    }
    BuildFootnoteCode(document, first->text, frame, mark, kFootnoteOwnCode);
    // The code was written into the text directly, past the editing calls, so the layout is marked
    // stale by hand before the flow is formatted.
    InvalidateFlowLayout(frame->flow, nullptr, kInvalidatePosition);
    FormatFlowCompletely(frame->flow, view);
    return frame;
}

int FetchNoteReferenceFormat(Document* document) {
    char name[kStyleNameSize] = {};
    if (LoadResString(nullptr, kTextFootnoteReferenceStyle, name, sizeof name) <= 0) return -1;
    const int found = FindCharStyle(document, name);
    // An existing style is used as it stands, including any changes made to its format; the size
    // and raise below apply only when the style is first made.
    if (found >= 0) return document->charStyles.records[found].charFormat;
    // Style 0 is the pattern for the new style, so without it or a valid format of its own there
    // is nothing to copy.
    if (document->charStyles.count < 1 || !ValidCharFormat(document, document->charStyles.records[0].charFormat))
        return -1;
    CharStyle style = document->charStyles.records[0];
    // The new style takes the first free slot, as AddCharStyle places it.
    int32_t slot = document->charStyles.count;
    // The format has to name its style before the style exists, so the slot is worked out ahead.
    // With styles 0 to 4 and style 2 deleted the slot is 2; with none deleted it is 5. This must
    // stay in step with the slot AddCharStyle picks.
    for (int32_t i = 0; i < document->charStyles.count; ++i)
        if (document->charStyles.records[i].flags & kStyleDeleted) {
            slot = i;
            break;
        }
    CharFormat format = document->charFormats.records[style.charFormat];
    format.style = static_cast<int16_t>(slot);
    format.raisedSize = kReferenceSizePercent;
    format.offset = kReferenceRaise;
    const int index = InternCharFormat(document, &format, 0);
    // Nothing has been added to the style table yet, so a failure here leaves the styles as they
    // were.
    if (index < 0) return index;
    std::memcpy(style.name, name, sizeof style.name);
    style.charFormat = static_cast<int16_t>(index);
    // The copy still carries the base of style 0; the new style names its own slot instead.
    style.basedOn = static_cast<int16_t>(slot);
    style.flags = 0;
    if (AddCharStyle(document, &style) < 0) return -1;
    RefreshFormatControls(document, nullptr);
    return index;
}

// Takes an index into the note list, so note number n is asked for as n - 1. The buffer is written
// only when the entry passes the checks below.
DocObject* GetNoteMark(Document* document, int32_t index, char* buffer, int size) {
    if (index < 0 || index >= document->notes.count || size < 1) return nullptr;
    const NoteEntry& note = document->notes.records[index];
    const Paragraph* p = note.paragraph;
    if (!p || note.offset < 0 || note.offset >= p->length) return nullptr;
    const char* code = p->text + note.offset;
    // The entry's offset must lead to a whole footnote code before its data is read: the lead
    // byte, then the length left in the paragraph, then the kind. The order matters, since the
    // later tests read further into the code.
    if (static_cast<uint8_t>(code[0]) != kCodeField ||
        InlineUnitLength(code, p->length - note.offset) < static_cast<size_t>(kFootnoteCodeLength) ||
        FieldKind(code) != kFieldFootnote)
        return nullptr;
    StrCopyN(buffer, FieldData(code) + kFootnoteMarkOffset, static_cast<uint32_t>(size - 1));
    return FootnoteFrameOfCode(document, code);
}

// Inserts either kind of code. A reference takes the reference style's format, while a note's own
// code, or a reference whose style cannot be had, takes the format at the cursor.
int InsertFootnoteCode(DocumentView* view, DocObject* frame, const char* mark, int reference) {
    Document* document = view->document;
    char code[kFootnoteCodeLength];
    BuildFootnoteCode(document, code, frame, mark, reference);
    // A copy and not a reference, because the view's format is set back from it at the end.
    const CharFormat around = view->charFormat;
    const int style = reference ? FetchNoteReferenceFormat(document) : -1;
    const CharFormat* format = ValidCharFormat(document, style) ? &document->charFormats.records[style] : &around;
    TextFlow* flow = view->currentFlow;
    UndoCheckpoint(0);
    // The checkpoint comes first so that the insertion forms a step of its own and does not join
    // typing done just before.
    if (!BeginTextUndo(flow, view, kUndoFootnote)) return 0;
    if (!InsertTextAtCursor(flow, view, code, kFootnoteCodeLength, format, 1)) return 0;
    // At the end of a paragraph nothing follows to end the reference's format:
    // the text typed after the reference goes on in the format around it.
    TextPosition& cursor = view->cursor.position;
    // The cursor has already moved behind the code here. With text after it, or with no special
    // format used, there is nothing to restore.
    if (format == &around || cursor.offset < cursor.paragraph->length) return 1;
    cursor.charFormat = static_cast<int16_t>(style);
    // The empty insertion adds no characters; it only brings the surrounding format in at the
    // cursor, which the line above has set to the reference's format.
    InsertTextAtCursor(flow, view, "", 0, &around, 1);
    view->charFormat = around;
    return 1;
}

int InsertFootnote(DocumentView* view) {
    if (!view || !view->document || !view->currentFlow || !InStandardView(view)) return 0;
    Document* document = view->document;
    const int32_t number = GetFlowNoteNumber(view->currentFlow);
    if (number < 0) return 0;
    char mark[kFootnoteMarkSize] = {};
    if (number > 0) {
        // A note's own text gets its mark back, say after the user deleted it.
        DocObject* frame = GetNoteMark(document, number - 1, mark, sizeof mark);
        // The mark is read from the reference in the main text, so the restored code shows the
        // same mark and names the same frame. Note 3 is record 2 of the list.
        if (!frame || !InsertFootnoteCode(view, frame, mark, kFootnoteOwnCode)) return 0;
        ScrollCursorIntoView(view, 1);
        return 1;
    }
    // Cancelling the dialog leaves the document untouched, as no frame has been made yet.
    if (!RunFootnoteDialog(view, mark, sizeof mark)) return 0;
    return InsertNewFootnote(view, mark);
}

// The view must stand in the main text, because the reference goes in at the current cursor.
// InsertFootnote checks this before it calls.
int InsertNewFootnote(DocumentView* view, const char* mark) {
    Document* document = view->document;
    TextFrameObject* frame = CreateNoteFrame(document, view, mark);
    if (!frame) return 0;
    if (!InsertFootnoteCode(view, frame, mark, kFootnoteReference)) {
        // No reference names the frame, so nothing else would lead to it; it goes with the failed
        // insertion.
        DestroyObject(document, frame);
        return 0;
    }
    // The main text is laid out before the note, because the number comes from the reference there
    // and the note's own mark can only follow it.
    FormatFlowCompletely(document->mainFlow, view);
    // The note's own mark shows the number its reference has just been given.
    InvalidateFlowLayout(frame->flow, nullptr, kInvalidatePosition);
    FormatFlowCompletely(frame->flow, view);
    PlaceCursorInFlow(frame->flow, view, kCaretAtEnd);
    ScrollCursorIntoView(view, 1);
    RefreshFormatControls(document, view);
    return 1;
}

// Relies on the list being in document order, so that the first match is the nearest. For a
// reference at offset 10 of a paragraph and the cursor at 72, just behind its 62 characters, the
// search starts at 10 and enters that note.
int GoToNextNote(DocumentView* view, const NoteEntry* notes, int32_t count) {
    const TextPosition at = ReferenceSearchPosition(view);
    for (int32_t i = 0; i < count; ++i)
        if (!ReferenceBefore(notes[i], at)) return PutCaretIntoNote(view, notes[i]);
    return 0;
}

// Walks from the end, so the first match is the nearest one before the cursor. A cursor just
// behind a reference counts as at it, and the note before that one is taken.
int GoToPreviousNote(DocumentView* view, const NoteEntry* notes, int32_t count) {
    const TextPosition at = ReferenceSearchPosition(view);
    for (int32_t i = count - 1; i >= 0; --i)
        if (ReferenceBefore(notes[i], at)) return PutCaretIntoNote(view, notes[i]);
    return 0;
}

int GoToNoteAnchor(DocumentView* view, const NoteEntry* note) {
    Document* document = view->document;
    // The entry is checked against the paragraph's present length, since its offset is about to be
    // used to read the text's format.
    if (!note->paragraph || note->offset < 0 || note->offset >= note->paragraph->length) return 0;
    TextPosition position{};
    position.paragraph = note->paragraph;
    position.ordinal = static_cast<uint16_t>(note->ordinal);
    position.offset = static_cast<uint16_t>(note->offset);
    position.charFormat = static_cast<int16_t>(CharFormatAtOffset(document, note->paragraph, position.offset));
    // The position was put together from paragraph and offset alone; its line has to be found
    // before the cursor can move from it.
    if (!ResolvePositionLine(&position)) return 0;
    // The position stands before the reference, and one step right passes the whole code, so the
    // caret lands behind it.
    MoveCharRight(document->mainFlow, &position, 1);
    return SetSelection(document->mainFlow, view, &position, &position);
}

int GoToNoteOrAnchor(DocumentView* view) {
    if (!view || !view->document || !view->currentFlow || !InStandardView(view)) return 0;
    Document* document = view->document;
    const int32_t number = GetFlowNoteNumber(view->currentFlow);
    if (number < 0 || document->notes.count < 1) return 0;
    int moved = 0;
    if (number > 0)
        moved = number <= document->notes.count && GoToNoteAnchor(view, &document->notes.records[number - 1]);
    else
        moved = GoToNextNote(view, document->notes.records, document->notes.count);
    if (moved) ScrollCursorIntoView(view, 1);
    return moved;
}
