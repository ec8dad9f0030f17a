/*
 * Handles the messages sent to an edit field. EditCoreHandler is the way in: it settles
 * destruction and plain pointer moves itself, then makes the field's font current in the host's
 * drawing context and calls HandleEditMessage. Simple requests are answered there from the
 * EditCore record, while typing, pen input, layout and painting are passed on to other edit
 * functions. After the message the handler compares caret and selection extent with the values
 * saved before it and tells the owner if they moved, then puts the context's earlier font back.
 */
#include <cstring>

#include "controls/core/control_messages.h"
#include "controls/edit/edit_core.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/windows/window_utils.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {
// The cast relies on the core being the head at the start of an EditCore, so only an edit field's
// core may be passed in.
EditCore* AsEdit(ControlCore* core) { return reinterpret_cast<EditCore*>(core); }

void SetFocusState(ControlHost* host, EditCore* e) {
    CreateCaret(host->window, nullptr, 1, e->lineHeight);
    // A newly created caret starts hidden, so flags left from an earlier caret are dropped before
    // either branch below places and shows it.
    e->state &= ~(kEditCaretWanted | kEditCaretInView);
    e->hasFocus = 1;
    if ((e->head.style & kEditKeepSelection) || (e->state & kEditPressFocusing)) {
        UpdateEditCaretPos(host, e);
        ShowEditCaret(host, e);
    } else {
        // Without the keep style or a pen press in progress, gaining focus asks for the range 0 to
        // -1, the customary edit control pair for the whole text. Empty text has nothing to
        // select, so the caret is placed and shown here instead.
        SetEditSelection(host, e, 0, -1);
        if (e->length == 0) {
            UpdateEditCaretPos(host, e);
            ShowEditCaret(host, e);
        }
    }
    NotifyEditCommand(host, e, kNotifyFocusGained);
}

void KillFocusState(ControlHost* host, EditCore* e) {
    // A second loss of focus in a row stops here, so the caret is destroyed and the owner notified
    // once.
    if (!e->hasFocus) return;
    // PaintEdit highlights a selection only while hasFocus is set, so the highlighted area has to
    // be marked for repainting when focus goes.
    InvalidateEditSelection(host, e);
    DestroyCaret();
    e->state &= ~(kEditCaretWanted | kEditCaretInView);
    e->hasFocus = 0;
    NotifyEditCommand(host, e, kNotifyFocusLost);
}

// Fills the whole buffer: with 5 characters and a size of 8 it copies 5, zeroes the other 3 and
// returns 5. The text is followed by a zero only when size is larger than the text length.
int GetText(EditCore* e, WPARAM size, LPARAM buffer) {
    auto* out = reinterpret_cast<char*>(buffer);
    const int32_t n = static_cast<int32_t>(size);
    if (n <= 0 || !out) return 0;
    int32_t copied = e->length < n ? e->length : n;
    memcpy(out, e->text, static_cast<size_t>(copied));
    memset(out + copied, 0, static_cast<size_t>(n - copied));
    return copied;
}

void SetFont(ControlHost* host, EditCore* e, DrawingContext* context, FontRecord* font) {
    e->font = font;
    SetCurrentFont(context, font);
    // Widths of the old font are of no use once the font changes, so a table that is in use is
    // rebuilt at once. A null font is measured as the context's current font.
    if (e->widthTableUses > 0) e->widthTable = BuildCharWidthTable(context, font ? font : context->currentFont, 0, 1);
    ReadEditFontMetrics(host, e, context);
}

void MoveEdit(ControlHost* host, EditCore* e, const RECT* rect) {
    MoveCore(host, &e->head, rect);
    ComputeEditTextRect(e);
    e->textHeight = e->textRect.bottom - e->textRect.top;
    // The bar flags and last sent scroll values belong to the old rectangle. They are reset before
    // LayoutEditLines runs, and the text rectangle must already be recomputed by then.
    e->state &= ~(kEditHBarShown | kEditVBarShown);
    e->sentHRange = e->sentVRange = e->sentHPos = e->sentVPos = -1;
    LayoutEditLines(host, e, 1);
    PlaceEditCaret(host, e, e->caret);
    InvalidateCoreRect(host, &e->textRect, TRUE);
}

int HandleEditMessage(ControlHost* host, EditCore* e, DrawingContext* context, uint32_t message, WPARAM wParam,
                      LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            ResizeEdit(host, e);
            return 0;
        case WM_SETFOCUS:
            SetFocusState(host, e);
            return 0;
        case WM_KILLFOCUS:
            KillFocusState(host, e);
            return 0;
        case WM_ENABLE:
            return EnableCore(host, &e->head, static_cast<int>(wParam));
        case WM_SETTEXT:
            // A null text pointer sets the field to empty text.
            return lParam ? EditSetText(host, e, reinterpret_cast<const char*>(lParam)) : EditSetText(host, e, "");
        case WM_GETTEXT:
            return GetText(e, wParam, lParam);
        case WM_GETTEXTLENGTH:
            return e->length;
        case WM_PAINT:
            // wParam may carry a drawing context; when it is zero, PaintEdit takes the host's own.
            PaintEdit(host, e, reinterpret_cast<DrawingContext*>(wParam));
            return 0;
        case WM_CHAR:
            e->state &= ~(kEditEndRequest | kEditUserScrolled);
            // A filter that returns non-zero swallows the character. The two state flags above are
            // cleared even then.
            if (e->keyFilter &&
                e->keyFilter(host->window, static_cast<uint32_t>(e->head.controlId), message, wParam, lParam))
                return 0;
            EditTypeChar(host, e, static_cast<unsigned char>(wParam & 0xFF));
            PlaceEditCaret(host, e, e->caret);
            return 0;
        case WM_TIMER:
            // Repeats the last pen position while tracking is on, so a pen held still keeps being
            // processed.
            if ((wParam & 0xFFFF) == EDIT_SCROLL_TIMER && (e->state & kEditTracking))
                EditPen(host, e, WM_TIMER, e->lastPenW, e->lastPenL);
            return 0;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
            EditPen(host, e, message, wParam, lParam);
            return 0;
        case WM_CUT:
            CutEdit(host, e);
            return 0;
        case WM_COPY:
            CopyEdit(host, e);
            return 0;
        case WM_PASTE:
            PasteEditCommand(host, e);
            return 0;
        case CTL_KEYDOWN:
            e->state &= ~(kEditEndRequest | kEditUserScrolled);
            if (e->keyFilter &&
                e->keyFilter(host->window, static_cast<uint32_t>(e->head.controlId), message, wParam, lParam))
                return 0;
            // The key is taken from the high word of lParam: 0x00250000 passes 0x25.
            EditKeyDown(host, e, static_cast<uint32_t>((lParam >> 16) & 0xFFFF));
            return 0;
        case CTL_SETFONT:
            SetFont(host, e, context, reinterpret_cast<FontRecord*>(wParam));
            return 0;
        case CTL_GETREGION:
            if (!wParam) return 0;
            SetRectRgn(reinterpret_cast<HRGN>(wParam), e->textRect.left, e->textRect.top, e->textRect.right,
                       e->textRect.bottom);
            return 1;
        case EDM_SETCOLOUR: {
            // Both arrays are indexed by wParam and must keep the same order: background, text,
            // selected background, selected text. The state bit makes PaintEdit use the stored
            // colour in place of the system one.
            static const uint16_t kBits[] = {kEditBackSet, kEditTextSet, kEditSelBackSet, kEditSelTextSet};
            uint32_t* colours[] = {&e->backColour, &e->textColour, &e->selBackColour, &e->selTextColour};
            if (wParam < 4) {
                *colours[wParam] = static_cast<uint32_t>(lParam);
                e->state |= kBits[wParam];
            }
            InvalidateCoreRect(host, &e->textRect, TRUE);
            return 0;
        }
        case EDM_SETSEL:
            e->state &= ~kEditEndRequest;
            // Each half of lParam is read as a signed 16-bit number, so 0xFFFF becomes -1:
            // 0xFFFF0000 gives start 0 and end -1.
            SetEditSelection(host, e, static_cast<int16_t>(lParam & 0xFFFF),
                             static_cast<int16_t>((lParam >> 16) & 0xFFFF));
            if (e->length == 0) UpdateEditCaretPos(host, e);
            return 0;
        case EDM_LIMITTEXT:
            e->maxLength = static_cast<uint16_t>(wParam & 0xFFFF);
            return 0;
        case EDM_CANUNDO:
            return e->undo ? 1 : 0;
        case EDM_SETKEYFILTER:
            e->keyFilter = reinterpret_cast<EditKeyFilter>(lParam);
            return 0;
        case EDM_EMPTYUNDO:
            FreeEditUndo(e);
            return 0;
        case EDM_GETLINE: {
            if (!IsMultiLine(e) || !lParam) return 0;
            int32_t line = static_cast<int32_t>(wParam);
            if (line < 0 || line >= e->lineCount) return 0;
            int32_t start = EditLineStart(e, line), n = EditLineEnd(e, line) - start;
            // No zero is written after the line, so the returned count is what tells the caller
            // where it ends.
            memcpy(reinterpret_cast<char*>(lParam), e->text + start, static_cast<size_t>(n));
            return n;
        }
        case EDM_GETLINECOUNT:
            return IsMultiLine(e) ? e->lineCount : 0;
        case EDM_GETMODIFY:
            return e->modified;
        case EDM_GETRECT: {
            auto* out = reinterpret_cast<int32_t*>(lParam);
            out[0] = e->textRect.left;
            out[1] = e->textRect.top;
            out[2] = e->textRect.right;
            out[3] = e->textRect.bottom;
            return 0;
        }
        case EDM_GETSEL:
            // Start goes in the low word and end in the high word: a selection from 3 to 7 returns
            // 0x00070003.
            return (SelectionStart(e) & 0xFFFF) | ((SelectionEnd(e) & 0xFFFF) << 16);
        case EDM_LINEFROMCHAR:
            if (!IsMultiLine(e)) return 0;
            // A low word of 0xFFFF asks for the line where the selection starts; EDM_LINEINDEX
            // below uses the same value for the line holding the caret.
            return EditLineFromPos(e, (wParam & 0xFFFF) == 0xFFFF ? SelectionStart(e) : static_cast<int32_t>(wParam));
        case EDM_LINEINDEX:
            if (!IsMultiLine(e)) return 0;
            return EditLineStart(
                e, (wParam & 0xFFFF) == 0xFFFF ? EditLineFromPos(e, e->caret) : static_cast<int32_t>(wParam));
        case EDM_REPLACESEL:
            ReplaceEditSelection(host, e, lParam ? reinterpret_cast<const char*>(lParam) : "");
            return 0;
        case EDM_SETMODIFY:
            e->modified = static_cast<int32_t>(wParam);
            return 0;
        case EDM_UNDO:
            if (!(e->head.style & kEditReadOnly)) {
                e->state &= ~kEditEndRequest;
                UndoEdit(host, e);
            }
            return 0;
        case EDM_NOTIFYCHANGE:
            NotifyEditCommand(host, e, kEditChanged);
            return 0;
        case CTL_MOVE:
            MoveEdit(host, e, reinterpret_cast<const RECT*>(lParam));
            return 0;
        default:
            return 0;
    }
}
}  // namespace

int EditCoreHandler(ControlHost* host, ControlCore* core, uint32_t message, WPARAM wParam, LPARAM lParam) {
    EditCore* e = AsEdit(core);
    if (message == WM_DESTROY) {
        // The record goes with the pool; the blocks outside it go now.
        FreeEditBlocks(e);
        return 0;
    }
    // Plain hovering, with no tracking, no scroll bar shown and no core holding capture, needs
    // just the cursor. In other cases the move has to reach EditPen.
    if (message == WM_MOUSEMOVE && !(e->state & kEditTracking) && !(e->state & (kEditHBarShown | kEditVBarShown)) &&
        !host->captureCore) {
        SetAppCursor(kEditTextCursor);
        return 0;
    }
    HostCallScope scope(host);
    DrawingContext* context = GetHostContext(host);
    if (!context) return 0;
    // The context belongs to the host, so its font is remembered and put back after the message,
    // even when CTL_SETFONT has changed the current font meanwhile.
    FontRecord* previous = SetCurrentFont(context, e->font);
    const int32_t caret = e->caret, extent = e->selExtent;
    int result = HandleEditMessage(host, e, context, message, wParam, lParam);
    // Comparing afterwards gives one notification per message however many steps moved the caret.
    // EDM_SETSEL is left out, so a selection set by that message is not reported from here.
    if (message != EDM_SETSEL && (e->caret != caret || e->selExtent != extent))
        NotifyEditCommand(host, e, kEditSelectionMoved);
    SetCurrentFont(context, previous);
    return result;
}
