/*
 * Changes the text of an edit field: typing, deleting, clipboard commands, replacing the whole
 * text and one step of undo. Commands save a snapshot before they touch the text, then go through
 * DeleteEditSelection and InsertEditChar, which move the bytes, keep the terminating zero, and
 * have the lines laid out again and the area invalidated. The low-level routines take no snapshot
 * themselves, so a new command must call SaveEditUndo first. The host learns of the outcome
 * through kEditChanged or kEditRefused.
 */
#include <cstring>

#include "base/memory/allocator.h"
#include "base/system/clipboard_streams.h"
#include "base/text/strings.h"
#include "controls/core/control_messages.h"
#include "controls/edit/edit_core.h"
#include "wince/api/clipboard.h"
#include "wince/api/user.h"

namespace {
constexpr uint32_t kPasteChunk = 256;

// Room for `needed` bytes of text; the block grows by half again at least,
// so that typing into a long text does not copy it on every key.
bool ReserveText(EditCore* e, uint32_t needed) {
    if (needed <= e->textCapacity) return true;
    // A capacity of 100 with 102 needed grows to 150; with 400 needed it grows to exactly 400.
    uint32_t capacity = e->textCapacity + e->textCapacity / 2;
    if (capacity < needed) capacity = needed;
    auto* grown = static_cast<char*>(MemRealloc(e->text, capacity));
    // The record is updated only once the new block exists, so after a failure its pointer and
    // capacity are the old ones.
    if (!grown) return false;
    e->text = grown;
    e->textCapacity = capacity;
    return true;
}

// Sums the character widths from `from` up to but not including `to`. CharFits calls it between
// AcquireEditWidths and ReleaseEditWidths.
int32_t TextWidth(const EditCore* e, int32_t from, int32_t to) {
    int32_t width = 0;
    for (int32_t i = from; i < to; i++) width += EditCharWidth(e, static_cast<unsigned char>(e->text[i]));
    return width;
}

// Decides whether one more character has room in a field that may not scroll. A single line is
// measured as a whole; a multi-line field accepts anything while it has a free line, and after
// that only what fits behind the text of its last line.
bool CharFits(ControlHost* host, EditCore* e, unsigned char c) {
    const uint32_t style = e->head.style;
    if (!IsMultiLine(e)) {
        if (style & kEditAutoHScroll) return true;
        AcquireEditWidths(host, e);
        bool fits = kEditLeftMargin + TextWidth(e, 0, e->length) + EditCharWidth(e, c) < e->textWidth;
        ReleaseEditWidths(e);
        return fits;
    }
    if (style & kEditAutoVScroll) return true;
    // With a text height of 50, a top margin of 2 and lines of 16 this gives 3, so a field with 2
    // lines still takes any character. A line height of 0 counts as no visible line and avoids the
    // division.
    int32_t visible = e->lineHeight ? (e->textHeight - kEditTopMargin) / e->lineHeight : 0;
    if (e->lineCount < visible) return true;
    if (c == '\r' || c == '\n') return false;
    if (style & kEditAutoHScroll) return true;
    AcquireEditWidths(host, e);
    int32_t lastStart = EditLineStart(e, e->lineCount - 1);
    bool fits = kEditLeftMargin + TextWidth(e, lastStart, e->length) + EditCharWidth(e, c) < e->textWidth;
    ReleaseEditWidths(e);
    return fits;
}

// The upper case test runs second, so it wins if both style bits are set.
unsigned char ConvertCase(const EditCore* e, unsigned char c) {
    if (e->head.style & kEditLowerCase) c = static_cast<unsigned char>(CharToLower(c));
    if (e->head.style & kEditUpperCase) c = static_cast<unsigned char>(CharToUpper(c));
    return c;
}

void InvalidateCaretLine(ControlHost* host, EditCore* e) {
    if (!IsMultiLine(e)) {
        InvalidateCoreRect(host, &e->textRect, FALSE);
        return;
    }
    // The line is looked up from the caret, so the caret and the line table must already be up to
    // date here.
    int32_t line = EditLineFromPos(e, e->caret);
    InvalidateEditLines(host, e, line, line);
}

void RestoreFromSnapshot(EditCore* e, EditUndoSnapshot* s) {
    if (!ReserveText(e, static_cast<uint32_t>(s->length) + 1)) return;
    memcpy(e->text, s->text, static_cast<size_t>(s->length) + 1);
    e->hScroll = s->hScroll;
    e->topLine = s->topLine;
    e->maxLength = s->maxLength;
    e->length = s->length;
    // The snapshot holds no line table, so the count is cleared and UndoEdit forces a full layout
    // afterwards.
    e->lineCount = 0;
    e->caret = s->caret;
    e->selExtent = s->selExtent;
}
}  // namespace

int NotifyEditCommand(ControlHost* host, EditCore* e, uint32_t code) { return NotifyCommand(host, &e->head, code, 0); }

// Returns 0 when the character went in and 1 when it was refused, in which case text and caret are
// unchanged. The caller reports the refusal.
int InsertEditChar(ControlHost* host, EditCore* e, unsigned char c) {
    // A maxLength of 0 means no limit; with a limit of 5, a text of 5 characters takes no more.
    if (e->maxLength && e->length + 1 > e->maxLength) return 1;
    if (!CharFits(host, e, c)) return 1;
    const int32_t at = e->caret;
    // Overwriting replaces the character at the caret; at the end of the
    // text, or over a line end, the character is inserted as usual.
    const bool overwrite =
        (e->head.style & kEditOverwrite) && at < e->length && e->text[at] != '\r' && e->text[at] != '\n';
    if (overwrite) {
        e->text[at] = static_cast<char>(c);
    } else {
        // The two extra bytes are the new character and the terminating zero.
        if (!ReserveText(e, static_cast<uint32_t>(e->length) + 2)) return 1;
        // The terminating zero moves along: inserting at 1 in "abcd" shifts the four bytes from
        // 'b' to the zero.
        memmove(e->text + at + 1, e->text + at, static_cast<size_t>(e->length - at) + 1);
        e->text[at] = static_cast<char>(c);
        e->length++;
    }
    e->caret = at + 1;
    e->text[e->length] = 0;
    RelayoutEditAfterChange(host, e, at, overwrite ? 0 : 1);
    PlaceEditCaret(host, e, e->caret);
    InvalidateCaretLine(host, e);
    return 0;
}

// Replaces the selection with up to count characters, ending early at a zero byte. A tab becomes a
// blank and other control characters except line ends are skipped. A line end in a single-line
// field, or a refused character, stops the run with result 1, and what was inserted before it
// stays: "ab\rcd" leaves "ab" in a single-line field.
int InsertEditText(ControlHost* host, EditCore* e, const char* text, int32_t count) {
    DeleteEditSelection(host, e);
    int result = 0;
    for (int32_t i = 0; i < count; i++) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0) break;
        if (c == '\t') c = ' ';
        if ((c == '\r' || c == '\n') && !IsMultiLine(e)) {
            result = 1;
            break;
        }
        if (c < 32 && c != '\r' && c != '\n') continue;
        if (InsertEditChar(host, e, ConvertCase(e, c))) {
            NotifyEditCommand(host, e, kEditRefused);
            result = 1;
            break;
        }
    }
    PlaceEditCaret(host, e, e->caret);
    return result;
}

void DeleteEditSelection(ControlHost* host, EditCore* e) {
    if (e->selExtent == 0) return;
    const int32_t from = SelectionStart(e), to = SelectionEnd(e);
    // The caret moves to the start while text and line table still describe the same content.
    if (e->caret == to) PlaceEditCaret(host, e, from);
    memmove(e->text + from, e->text + to, static_cast<size_t>(e->length - to) + 1);
    e->length -= to - from;
    e->caret = from;
    e->selExtent = 0;
    // In a single line hScroll counts characters, so a cut that begins left of the view pulls the
    // view back to that point.
    if (from < e->hScroll && !IsMultiLine(e)) {
        e->hScroll = from;
        SyncEditScrollBars(host, e);
    }
    // The change is passed as a negative count: a caret at 7 with an extent of -4 removes 3 to 7
    // and passes -4.
    RelayoutEditAfterChange(host, e, from, from - to);
    ShowEditCaret(host, e);
    InvalidateCoreRect(host, &e->textRect, FALSE);
}

// Deletes the selection if there is one, otherwise one character, and returns whether anything was
// removed. Backwards steps the caret back and then deletes forwards from there.
int DeleteEditChar(ControlHost* host, EditCore* e, int backwards) {
    if (e->selExtent) {
        DeleteEditSelection(host, e);
        return 1;
    }
    if (backwards) {
        if (e->caret == 0) return 0;
        e->caret--;
        // A CR LF pair goes as one: in "a\r\nb" with the caret at 3 it steps to 2, then to 1, and
        // both bytes are removed below.
        if (e->caret > 0 && e->text[e->caret - 1] == '\r' && e->text[e->caret] == '\n') e->caret--;
    }
    if (e->caret >= e->length) return 0;
    const int32_t at = e->caret;
    // The look-ahead reads at most the terminating zero, because the caret is before the end here.
    int32_t n = (e->text[at] == '\r' && e->text[at + 1] == '\n') ? 2 : 1;
    memmove(e->text + at, e->text + at + n, static_cast<size_t>(e->length - at - n) + 1);
    e->length -= n;
    RelayoutEditAfterChange(host, e, at, -n);
    InvalidateCaretLine(host, e);
    return 1;
}

void EditTypeChar(ControlHost* host, EditCore* e, unsigned char c) {
    if (e->head.style & kEditReadOnly) return;
    if (c == '\b') {
        // Each backspace takes its own closed undo step, while typed characters share one.
        SaveEditUndo(host, e, 0, 1);
        if (DeleteEditChar(host, e, 1)) NotifyEditCommand(host, e, kEditChanged);
        return;
    }
    if (c < 32) return;
    // The snapshot comes before the selection is deleted, so undo also brings back the text that
    // was typed over.
    SaveEditUndo(host, e, 1, 2);
    DeleteEditSelection(host, e);
    NotifyEditCommand(host, e, InsertEditChar(host, e, ConvertCase(e, c)) ? kEditRefused : kEditChanged);
}

void FreeEditUndo(EditCore* e) {
    if (!e->undo) return;
    MemFree(e->undo->text);
    MemFree(e->undo);
    e->undo = nullptr;
}

// Must run before the text changes. With coalesce set, an open snapshot of the same kind is kept,
// so after typing "abc" one undo returns to the text before the 'a'.
void SaveEditUndo(ControlHost*, EditCore* e, int coalesce, int kind) {
    if (e->head.style & kEditReadOnly) return;
    e->modified = 1;
    if (e->undo && coalesce && !e->undo->closed && e->undo->kind == kind) return;
    // The old step is given up first; if memory then runs out there is no undo, instead of one
    // that would jump back over this edit.
    FreeEditUndo(e);
    auto* s = static_cast<EditUndoSnapshot*>(MemAlloc(sizeof(EditUndoSnapshot)));
    if (!s) return;
    s->text = static_cast<char*>(MemAlloc(static_cast<uint32_t>(e->length) + 1));
    if (!s->text) {
        MemFree(s);
        return;
    }
    memcpy(s->text, e->text, static_cast<size_t>(e->length) + 1);
    s->hScroll = e->hScroll;
    s->topLine = e->topLine;
    s->maxLength = e->maxLength;
    s->length = e->length;
    s->lineCount = e->lineCount;
    s->caret = e->caret;
    s->selExtent = e->selExtent;
    s->closed = coalesce ? 0 : 1;
    s->kind = static_cast<uint8_t>(kind);
    e->undo = s;
}

// The next typed character then starts a new undo step.
void CloseEditUndo(EditCore* e) {
    if (e->undo) e->undo->closed = 1;
}

void UndoEdit(ControlHost* host, EditCore* e) {
    if (e->head.style & kEditReadOnly) return;
    if (e->undo) {
        HideEditCaret(host, e);
        RestoreFromSnapshot(e, e->undo);
        // The snapshot is used up, so a second undo has nothing to restore.
        FreeEditUndo(e);
        NotifyEditCommand(host, e, kEditChanged);
    }
    LayoutEditLines(host, e, 1);
    PlaceEditCaret(host, e, e->caret);
    ShowEditCaret(host, e);
    InvalidateCoreRect(host, &e->textRect, FALSE);
}

void CopyEditSelection(ControlHost*, EditCore* e) {
    const int32_t from = SelectionStart(e), n = SelectionEnd(e) - from;
    if (n > 0) {
        CopyTextToClipboard(e->text + from, static_cast<uint32_t>(n));
        return;
    }
    // Copying nothing still empties the clipboard.
    if (!OpenClipboardForApp()) return;
    EmptyClipboardForApp();
    CloseClipboardForApp();
}

// Takes neither an undo step nor reports a change; PasteEditCommand does both around it, so a
// paste of many chunks is undone at once.
void PasteEdit(ControlHost* host, EditCore* e) {
    DeleteEditSelection(host, e);
    if (!OpenClipboardForApp()) return;
    if (ClipboardStream* reader = OpenClipboardReader(CF_TEXT)) {
        char chunk[kPasteChunk];
        int32_t got;
        while ((got = ReadClipboardBytes(reader, chunk, sizeof chunk)) > 0) {
            if (InsertEditText(host, e, chunk, got) != 0) break;
            // InsertEditText also returns 0 when it stops at a zero byte, so the chunk is searched
            // for one to keep text behind it out. A short chunk is the last: 600 bytes arrive as
            // 256, 256 and 88.
            if (got < static_cast<int32_t>(sizeof chunk) || memchr(chunk, 0, static_cast<size_t>(got))) break;
        }
        CloseClipboardStream(reader);
    }
    CloseClipboardForApp();
}

void CutEdit(ControlHost* host, EditCore* e) {
    if (e->head.style & (kEditReadOnly | kEditPassword)) return;
    e->state &= ~kEditEndRequest;
    SaveEditUndo(host, e, 0, 4);
    // The copy has to precede the deletion, which clears the selection.
    CopyEditSelection(host, e);
    if (e->selExtent == 0) return;
    DeleteEditSelection(host, e);
    NotifyEditCommand(host, e, kEditChanged);
}

void CopyEdit(ControlHost* host, EditCore* e) {
    // Copying changes nothing: it neither takes an undo step (which would
    // lose the real one) nor marks the field modified.
    if (e->head.style & kEditPassword) return;
    CopyEditSelection(host, e);
}

void PasteEditCommand(ControlHost* host, EditCore* e) {
    if (e->head.style & kEditReadOnly) return;
    e->state &= ~kEditEndRequest;
    SaveEditUndo(host, e, 0, 6);
    PasteEdit(host, e);
    NotifyEditCommand(host, e, kEditChanged);
}

// Returns 0 if the text is too long or no memory is left, and the field then keeps its old text,
// though its view has already been scrolled back.
int EditSetText(ControlHost* host, EditCore* e, const char* text, int notify) {
    e->state &= ~kEditEndRequest;
    e->hScroll = 0;
    bool wasScrolled = false;
    if (IsMultiLine(e)) {
        wasScrolled = e->topLine != 0;
        e->topLine = 0;
    }
    SyncEditScrollBars(host, e);
    const size_t length = strlen(text);
    if (length > 0x7FFFFFF0u) return 0;
    // Setting the same text again keeps caret, selection and undo step, unless the view had been
    // scrolled down and needs a new layout.
    if (static_cast<int32_t>(length) == e->length && memcmp(text, e->text, length) == 0 && !wasScrolled) return 1;
    if (length + 1 > e->textCapacity) {
        auto* block = static_cast<char*>(MemAlloc(static_cast<uint32_t>(length) + 2));
        if (!block) return 0;
        MemFree(e->text);
        e->text = block;
        e->textCapacity = static_cast<uint32_t>(length) + 2;
    }
    // If the block was just replaced, the new text is longer than the old, so the length test
    // settles this and the fresh block is not compared.
    const bool changed = static_cast<int32_t>(length) != e->length || memcmp(text, e->text, length) != 0;
    memcpy(e->text, text, length + 1);
    e->length = static_cast<int32_t>(length);
    FreeEditUndo(e);
    HideEditCaret(host, e);
    e->caret = 0;
    e->selExtent = 0;
    LayoutEditLines(host, e, 1);
    if (e->hasFocus && length > 0)
        SetEditSelection(host, e, 0, -1);
    else
        EditTextHome(host, e, 0);
    InvalidateCoreRect(host, &e->textRect, TRUE);
    if (changed && notify) NotifyEditCommand(host, e, kEditChanged);
    return 1;
}

void ReplaceEditSelection(ControlHost* host, EditCore* e, const char* text) {
    // The text passes through InsertEditText, so the length limit and case conversion apply, and a
    // refused character is still reported to the host.
    e->state &= ~kEditEndRequest;
    SaveEditUndo(host, e, 0, 3);
    DeleteEditSelection(host, e);
    // Text the host puts in is no typing of the user's: the host knows of it
    // without the change notification.
    if (InsertEditText(host, e, text, static_cast<int32_t>(strlen(text))) == 0)
        InvalidateCoreRect(host, &e->textRect, TRUE);
}
