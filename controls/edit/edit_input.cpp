/*
 * Turns keys and pen messages into caret moves, selections and edits of an EditCore. A selection
 * runs from the anchor e->caret over the signed selExtent, so extending it leaves the caret field
 * alone. EditKeyDown picks a helper for the key, and keys that fall out of its switch go to
 * ToHost. EditPen follows a press from button down through moves and timer ticks to button up,
 * with kEditTracking and kEditPressPending carrying the drag between calls. Helpers that change
 * the selection hide the caret first and show it again when the fields are set.
 */
#include "controls/core/control_look.h"
#include "controls/core/control_messages.h"
#include "controls/edit/edit_core.h"
#include "platform/windows/modified_key.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {
bool IsWordBreakChar(char c) { return c == ' ' || c == '\n' || c == '\r'; }

int32_t Clamp(const EditCore* e, int32_t pos) { return pos < 0 ? 0 : pos > e->length ? e->length : pos; }

// selExtent is signed: with caret 5 and selExtent -3 the moving end of the selection is 2.
int32_t ActiveEnd(const EditCore* e) { return e->caret + e->selExtent; }

// A position between a CR and its LF is never a caret position.
bool BetweenCrLf(const EditCore* e, int32_t pos) {
    return pos > 0 && pos < e->length && e->text[pos] == '\n' && e->text[pos - 1] == '\r';
}

// A word scan that finds nothing still moves one character. In "a\r\nb" a step from 1 reaches 2,
// between CR and LF, and so goes on to 3.
int32_t StepRight(const EditCore* e, int32_t pos, bool byWord) {
    int32_t n = byWord ? ScanEditWord(e->text, e->length, pos, 1, 1) : 1;
    int32_t to = Clamp(e, pos + (n ? n : 1));
    if (BetweenCrLf(e, to)) to++;
    return Clamp(e, to);
}

int32_t StepLeft(const EditCore* e, int32_t pos, bool byWord) {
    int32_t n = byWord ? ScanEditWord(e->text, e->length, pos, 0, 1) : 1;
    int32_t to = Clamp(e, pos - (n ? n : 1));
    if (BetweenCrLf(e, to)) to--;
    return Clamp(e, to);
}

// Moves the caret (dropping a selection) or, with Shift, the active end.
void MoveTo(ControlHost* host, EditCore* e, int32_t target, bool shift) {
    if (shift) {
        ExtendEditSelection(host, e, target - ActiveEnd(e));
        return;
    }
    // Collapsing marks the old selection for repainting and hides the caret, so it must come
    // before the new position is stored.
    if (e->selExtent) CollapseEditSelection(host, e);
    e->caret = Clamp(e, target);
    PlaceEditCaret(host, e, e->caret);
    ShowEditCaret(host, e);
}

void Horizontal(ControlHost* host, EditCore* e, bool right, bool shift, bool byWord) {
    if (shift) {
        int32_t p = ActiveEnd(e);
        MoveTo(host, e, right ? StepRight(e, p, byWord) : StepLeft(e, p, byWord), true);
        return;
    }
    // Without Shift an arrow key only drops the selection and lands on its edge: one from 2 to 6
    // gives 2 for left and 6 for right.
    if (e->selExtent) {
        MoveTo(host, e, right ? SelectionEnd(e) : SelectionStart(e), false);
        return;
    }
    if (right && e->caret < e->length) MoveTo(host, e, StepRight(e, e->caret, byWord), false);
    if (!right && e->caret > 0) MoveTo(host, e, StepLeft(e, e->caret, byWord), false);
}

void Vertical(ControlHost* host, EditCore* e, int32_t lines, bool shift) {
    if (!shift && e->selExtent) {
        MoveTo(host, e, lines < 0 ? SelectionStart(e) : SelectionEnd(e), false);
        return;
    }
    int32_t p = shift ? ActiveEnd(e) : e->caret;
    int32_t line = EditLineFromPos(e, p);
    int32_t target = line + lines;
    if (target < 0) target = 0;
    if (target > e->lineCount - 1) target = e->lineCount - 1;
    if (target == line || e->lineCount == 0) return;
    // The table must be held for the sum below and for EditPosFromX; without it EditCharWidth
    // falls back to the average width and the column drifts.
    AcquireEditWidths(host, e);
    // x starts at the left margin and leaves hScroll out, just as EditPosFromX counts, so both
    // measures agree.
    int32_t x = kEditLeftMargin;
    for (int32_t i = EditLineStart(e, line); i < p; i++) x += EditCharWidth(e, static_cast<unsigned char>(e->text[i]));
    int32_t pos = EditPosFromX(e, x, EditLineStart(e, target));
    ReleaseEditWidths(e);
    MoveTo(host, e, pos, shift);
}

void LineHome(ControlHost* host, EditCore* e, bool shift) {
    int32_t p = shift ? ActiveEnd(e) : e->caret;
    MoveTo(host, e, EditLineStart(e, EditLineFromPos(e, p)), shift);
}

void LineEnd(ControlHost* host, EditCore* e, bool shift) {
    // Where a line wraps, its end and the next line's start are one position. The request makes
    // EditLineEndAdjust and PlaceEditCaret keep to the upper line.
    if (!shift) e->state |= kEditEndRequest;
    int32_t p = shift ? ActiveEnd(e) : e->caret;
    int32_t line = EditLineFromPos(e, p);
    int32_t start = EditLineStart(e, line);
    int32_t target = start + EditLineLength(e, p);
    // An empty line is left alone: its end is also a line start, and the adjustment would step
    // back into the line above.
    if (target > start) target = EditLineEndAdjust(e, target);
    if (shift) {
        MoveTo(host, e, target, true);
        return;
    }
    if (e->selExtent) CollapseEditSelection(host, e);
    // The caret only moves forward here, so End pressed again at the line end leaves it in place.
    if (target > e->caret) e->caret = target;
    PlaceEditCaret(host, e, e->caret);
    ShowEditCaret(host, e);
}

void TextEnd(ControlHost* host, EditCore* e, bool shift) { MoveTo(host, e, e->length, shift); }

void LineBreak(ControlHost* host, EditCore* e) {
    // A maxLength of 0 means no limit. CR and LF need two places: with maxLength 10 a length of 8
    // passes and 9 is refused.
    if (e->maxLength && e->length + 2 > e->maxLength) {
        NotifyEditCommand(host, e, kEditRefused);
        return;
    }
    SaveEditUndo(host, e, 1, 2);
    DeleteEditSelection(host, e);
    if (InsertEditChar(host, e, '\r')) {
        NotifyEditCommand(host, e, kEditRefused);
        return;
    }
    if (InsertEditChar(host, e, '\n')) {
        // The CR went in but the LF did not, so the CR is taken out again and no half line break
        // stays.
        DeleteEditChar(host, e, 1);
        NotifyEditCommand(host, e, kEditRefused);
        return;
    }
    PlaceEditCaret(host, e, e->caret);
    NotifyEditCommand(host, e, kEditChanged);
}

void ToHost(ControlHost* host, EditCore* e, uint32_t key) {
    uint32_t lower = key & 0xFF;
    if (lower >= 'A' && lower <= 'Z') lower += 'a' - 'A';
    // Codes that fall in the letter range after folding to lower case are held back unless Alt is
    // down. The rest are reported, with the key value shifted up 16 bits in lParam.
    if ((key & kKeyAlt) || lower < 'a' || lower > 'z')
        NotifyHost(host, &e->head, CTL_UNHANDLEDKEY, 0, static_cast<LPARAM>(key) << 16);
}

void SetEditCaretAtPoint(ControlHost* host, EditCore* e, POINT p) {
    SetEditCaret(host, e, EditHitTest(host, e, p.x, p.y));
}

// Grows outward from the caret, not from a pen point, and leaves blanks out: in "one two" a caret
// at 5 gives start 4 and extent 3. With blanks on both sides the selection is empty.
void SelectEditWord(ControlHost* host, EditCore* e) {
    HideEditCaret(host, e);
    InvalidateEditSelection(host, e);
    int32_t start = e->caret, end = e->caret;
    while (start > 0 && !IsWordBreakChar(e->text[start - 1])) start--;
    while (end < e->length && !IsWordBreakChar(e->text[end])) end++;
    e->caret = start;
    e->selExtent = end - start;
    InvalidateEditSelection(host, e);
    ShowEditCaret(host, e);
}

// Scrolls at most one step in each direction, then hit-tests against the moved view, so the
// selection reaches text that has just come in. The caret stays put as the anchor.
void DragEditSelection(ControlHost* host, EditCore* e, POINT p) {
    HideEditCaret(host, e);
    const uint32_t style = e->head.style;
    bool scrolled = false;
    AcquireEditWidths(host, e);
    if ((style & kEditAutoHScroll) && p.x < e->textRect.left && e->hScroll > 0) {
        EditScrollLeft(host, e, 1, e->caret);
        scrolled = true;
    } else if ((style & kEditAutoHScroll) && p.x >= e->textRect.right) {
        // Scrolling right ends once the end of the active line is in view. hScroll counts pixels
        // in a multi-line field but characters in a single-line one, hence the two starting
        // points.
        int32_t active = ActiveEnd(e), from, to, base;
        if (IsMultiLine(e)) {
            int32_t line = EditLineFromPos(e, active);
            from = EditLineStart(e, line);
            to = EditLineEnd(e, line);
            base = -e->hScroll;
        } else {
            from = e->hScroll;
            to = e->length;
            base = 0;
        }
        int32_t right = base;
        for (int32_t i = from; i < to; i++) right += EditCharWidth(e, static_cast<unsigned char>(e->text[i]));
        // Room for one average character is kept behind the text: with textWidth 100 and an
        // average of 6, a right edge at 95 scrolls and 94 does not.
        if (right + e->avgCharWidth > e->textWidth) {
            EditScrollRight(host, e, 1, e->caret);
            scrolled = true;
        }
    }
    if ((style & kEditAutoVScroll) && IsMultiLine(e)) {
        int32_t page = EditLinesPerPage(e) > 1 ? EditLinesPerPage(e) : 1;
        if (p.y < e->textRect.top && e->topLine > 0) {
            e->topLine--;
            scrolled = true;
        } else if (p.y >= e->textRect.bottom && e->topLine + page < e->lineCount) {
            e->topLine++;
            scrolled = true;
        }
    }
    ReleaseEditWidths(e);
    int32_t old = ActiveEnd(e);
    int32_t now = EditHitTest(host, e, p.x, p.y);
    InvalidateEditRange(host, e, old < now ? old : now, old < now ? now : old);
    e->selExtent = now - e->caret;
    ShowEditCaret(host, e);
    if (scrolled) {
        SyncEditScrollBars(host, e);
        RepaintEdit(host, e);
    }
}

// A bar core can exist without being shown, so the state flag counts as well as the rectangle.
ControlCore* ShownBarAt(EditCore* e, POINT p) {
    if ((e->state & kEditVBarShown) && e->vScrollBar && PtInRect(&e->vScrollBar->rect, p)) return e->vScrollBar;
    if ((e->state & kEditHBarShown) && e->hScrollBar && PtInRect(&e->hScrollBar->rect, p)) return e->hScrollBar;
    return nullptr;
}

void StopAutoScroll(ControlHost* host, EditCore* e) {
    if (!e->autoScrollOn) return;
    StopCoreTimer(host, &e->head, EDIT_SCROLL_TIMER);
    e->autoScrollOn = 0;
}
}  // namespace

// Returns a count of characters, not a position. Forward, the word comes first and then its
// blanks; backward, the blanks come first. In "ab cd" forward from 0 gives 3 with blanks and 2
// without; backward from 3 with blanks gives 3.
int32_t ScanEditWord(const char* text, int32_t length, int32_t pos, int forward, int withBlanks) {
    int32_t n = 0;
    if (forward) {
        while (pos + n < length && text[pos + n] && !IsWordBreakChar(text[pos + n])) n++;
        if (withBlanks)
            while (pos + n < length && IsWordBreakChar(text[pos + n])) n++;
        return n;
    }
    if (withBlanks)
        while (pos - n > 0 && IsWordBreakChar(text[pos - n - 1])) n++;
    while (pos - n > 0 && !IsWordBreakChar(text[pos - n - 1])) n++;
    return n;
}

int32_t SetEditSelection(ControlHost* host, EditCore* e, int32_t start, int32_t end) {
    HideEditCaret(host, e);
    // A start of -1 puts the caret at the end; another start outside the text only drops the
    // selection.
    if (start < 0 || start > e->length) {
        if (start == -1) e->caret = e->length;
        e->selExtent = 0;
    } else {
        // An end outside the text means the end of the text, so 0 and -1 select everything. An end
        // before start gives a negative extent.
        if (end < 0 || end > e->length) end = e->length;
        e->caret = start;
        e->selExtent = end - start;
    }
    ShowEditCaret(host, e);
    InvalidateCoreRect(host, &e->textRect, FALSE);
    return e->length;
}

void ExtendEditSelection(ControlHost* host, EditCore* e, int32_t delta) {
    HideEditCaret(host, e);
    int32_t old = ActiveEnd(e);
    int32_t now = Clamp(e, old + delta);
    InvalidateEditRange(host, e, old < now ? old : now, old < now ? now : old);
    e->selExtent = now - e->caret;
    ShowEditCaret(host, e);
    ScrollEditToPos(host, e, now);
}

// Leaves the caret hidden at the anchor, so the caller has to show it. The area is marked while
// selExtent still describes it.
void CollapseEditSelection(ControlHost* host, EditCore* e) {
    HideEditCaret(host, e);
    InvalidateEditSelection(host, e);
    e->selExtent = 0;
}

void SetEditCaret(ControlHost* host, EditCore* e, int32_t pos) {
    CollapseEditSelection(host, e);
    e->caret = Clamp(e, pos);
    // ShowEditCaret does nothing without the focus, so this call brings the position and the
    // scrolling up to date in that case.
    PlaceEditCaret(host, e, e->caret);
    ShowEditCaret(host, e);
}

void EditTextHome(ControlHost* host, EditCore* e, int shift) { MoveTo(host, e, 0, shift != 0); }

void EditKeyDown(ControlHost* host, EditCore* e, uint32_t key) {
    // The low byte is the key code and the modifier flags sit above it. In the switch a return
    // uses the key up and a break passes it to ToHost. ctrlOnly wants exactly Ctrl, so
    // Ctrl+Shift+C does not copy.
    const uint32_t vk = key & 0xFF, modifiers = key & (kKeyShift | kKeyCtrl | kKeyAlt);
    const bool shift = (key & kKeyShift) != 0, ctrl = (key & kKeyCtrl) != 0, alt = (key & kKeyAlt) != 0;
    const bool ctrlOnly = modifiers == kKeyCtrl, shiftOnly = modifiers == kKeyShift;
    const uint32_t style = e->head.style;
    const bool readOnly = (style & kEditReadOnly) != 0, password = (style & kEditPassword) != 0;
    const bool multi = IsMultiLine(e);
    switch (vk) {
        case VK_BACK:
            if (alt && !readOnly) UndoEdit(host, e);
            return;
        case VK_RETURN:
            if (multi && !readOnly && (shift || ctrl || (style & kEditWantReturn))) {
                LineBreak(host, e);
                return;
            }
            break;
        case VK_PRIOR:
        case VK_NEXT:
            if (!multi) break;
            CloseEditUndo(e);
            {
                // Moves half a page: a height of 120 with lines of 16 gives 120 / 32 = 3 lines,
                // and never less than one.
                int32_t step = e->lineHeight ? e->textHeight / (2 * e->lineHeight) : 1;
                if (step < 1) step = 1;
                Vertical(host, e, vk == VK_PRIOR ? -step : step, shift);
            }
            return;
        case VK_END:
            CloseEditUndo(e);
            if (multi && !ctrl)
                LineEnd(host, e, shift);
            else
                TextEnd(host, e, shift);
            return;
        case VK_HOME:
            CloseEditUndo(e);
            if (multi && !ctrl)
                LineHome(host, e, shift);
            else
                EditTextHome(host, e, shift);
            return;
        case VK_LEFT:
        case VK_RIGHT:
            CloseEditUndo(e);
            Horizontal(host, e, vk == VK_RIGHT, shift, ctrl);
            return;
        case VK_UP:
        case VK_DOWN:
            if (multi) {
                CloseEditUndo(e);
                Vertical(host, e, vk == VK_UP ? -1 : 1, shift);
                return;
            }
            if (style & kEditSpinPartner) {
                // The message names the control whose id is one above this field's: id 100 gives
                // low word 101, with 1 in the high word for Up and 2 for Down. The key is still
                // reported to the host afterwards.
                WPARAM w = ((e->head.controlId + 1) & 0xFFFF) | (static_cast<WPARAM>(vk == VK_UP ? 1 : 2) << 16);
                SendMessageW(host->window, WM_COMMAND, w, 0);
            }
            break;
        case VK_INSERT:
            if (ctrlOnly && !password) EditCoreHandler(host, &e->head, WM_COPY, 0, 0);
            if (shiftOnly && !readOnly) EditCoreHandler(host, &e->head, WM_PASTE, 0, 0);
            return;
        case VK_DELETE:
            if (readOnly) break;
            // In a password field Shift+Delete goes on to a plain delete, since a cut would copy
            // the text out.
            if (shift && !password) {
                EditCoreHandler(host, &e->head, WM_CUT, 0, 0);
                return;
            }
            SaveEditUndo(host, e, 0, 1);
            if (DeleteEditChar(host, e, 0)) NotifyEditCommand(host, e, kEditChanged);
            SyncEditScrollBars(host, e);
            PlaceEditCaret(host, e, e->caret);
            return;
        case 'C':
            if (ctrlOnly && !password) {
                EditCoreHandler(host, &e->head, WM_COPY, 0, 0);
                return;
            }
            break;
        case 'V':
            if (ctrlOnly && !readOnly) {
                EditCoreHandler(host, &e->head, WM_PASTE, 0, 0);
                return;
            }
            break;
        case 'X':
            if (ctrlOnly && !readOnly && !password) {
                EditCoreHandler(host, &e->head, WM_CUT, 0, 0);
                return;
            }
            break;
        case 'Z':
            if (ctrlOnly && !readOnly) {
                UndoEdit(host, e);
                return;
            }
            break;
        default:
            break;
    }
    ToHost(host, e, key);
}

void EditPen(ControlHost* host, EditCore* e, uint32_t message, WPARAM wParam, LPARAM lParam) {
    const POINT p = PenPoint(lParam);
    // A scroll bar of the field that holds the pen gets the pen until it lets go.
    if (host->captureCore && (host->captureCore == e->vScrollBar || host->captureCore == e->hScrollBar)) {
        SendToCore(host, host->captureCore, message, wParam, lParam);
        return;
    }
    ControlCore* bar = ShownBarAt(e, p);
    switch (message) {
        case WM_LBUTTONDOWN:
            if (bar) {
                SendToCore(host, bar, message, wParam, lParam);
                return;
            }
            // EditHitTest may shift a position at a line end while this request stands, so it is
            // cleared before the pen point is used.
            e->state &= ~kEditEndRequest;
            CloseEditUndo(e);
            if (e->hasFocus) {
                if (e->state & kEditTracking) return;
                SetCoreCapture(host, &e->head);
                SetEditCaretAtPoint(host, e, p);
                e->lastPenW = wParam;
                e->lastPenL = lParam;
                e->state |= kEditTracking;
                return;
            }
            e->state |= kEditPressFocusing;
            if (!(e->head.style & kEditKeepSelection)) SetEditCaretAtPoint(host, e, p);
            NotifyHost(host, &e->head, CTL_FOCUSREQUEST, 1, 0);
            e->state &= ~kEditPressFocusing;
            // The focus request runs other code, which may have started tracking by now; its
            // capture and state are then left as they are.
            if (e->state & kEditTracking) return;
            SetCoreCapture(host, &e->head);
            // The press is only remembered, not yet turned into a drag. If the pen lifts while
            // kEditPressPending is set, a selection kept by kEditKeepSelection stays as it was.
            e->pressPos = EditHitTest(host, e, p.x, p.y);
            e->lastPenW = wParam;
            e->lastPenL = lParam;
            e->state |= kEditTracking | kEditPressPending;
            return;
        case WM_MOUSEMOVE:
        // A timer tick takes the same path as a move, so its lParam has to hold a pen position
        // too.
        case WM_TIMER: {
            if (!(e->state & kEditTracking) && bar) {
                SetAppCursor(TheControlLook()->dialogCursor ? TheControlLook()->dialogCursor : kArrowCursor);
                SendToCore(host, bar, WM_MOUSEMOVE, wParam, lParam);
                return;
            }
            SetAppCursor(kEditTextCursor);
            if (!(e->state & kEditTracking)) return;
            const bool outside = !PtInRect(&e->textRect, p);
            if (!outside) StopAutoScroll(host, e);
            if (e->state & kEditPressPending) {
                // Small movement within one text position does not start a drag. The first real
                // move puts the anchor at pressPos and then extends from there.
                if (EditHitTest(host, e, p.x, p.y) == e->pressPos) return;
                e->state &= ~kEditPressPending;
                SetEditCaret(host, e, e->pressPos);
            }
            e->lastPenW = wParam;
            e->lastPenL = lParam;
            DragEditSelection(host, e, p);
            // The flag is set only when the timer did start, so a failed start is tried again on
            // the next move outside.
            if (outside && !e->autoScrollOn && StartCoreTimer(host, &e->head, EDIT_SCROLL_TIMER, kEditScrollMs))
                e->autoScrollOn = -1;
            return;
        }
        case WM_LBUTTONUP:
            if (e->state & kEditTracking) {
                e->state &= ~kEditEndRequest;
                CloseEditUndo(e);
                StopAutoScroll(host, e);
                ReleaseCoreCapture(host);
                e->state &= ~(kEditTracking | kEditPressPending);
                return;
            }
            if (bar) SendToCore(host, bar, message, wParam, lParam);
            return;
        case WM_LBUTTONDBLCLK:
            if (bar) {
                SendToCore(host, bar, message, wParam, lParam);
                return;
            }
            e->state &= ~kEditEndRequest;
            SelectEditWord(host, e);
            return;
        default:
            return;
    }
}
