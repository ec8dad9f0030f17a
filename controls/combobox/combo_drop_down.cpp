/*
 * Opens, places and closes the drop-down list of a combobox. ShowDropDown is the gate for both
 * directions: it flips the dropped state, then OpenDropDown or CloseDropDown moves, binds or hides
 * the host's auxWindow. That window is shared by the host's comboboxes, and its window long 0
 * names the one it serves at the moment. EnsureDropListWindow must have run before a list can
 * open, and the tracker remembers the latest opened combobox so that CloseOpenDropDown can close
 * it from elsewhere.
 */
#include "controls/combobox/combo_box_core.h"
#include "controls/combobox/open_drop_down.h"
#include "controls/core/control_messages.h"
#include "controls/core/strip_item_hooks.h"
#include "controls/drawing/control_drawing.h"
#include "controls/listbox/list_box_core.h"
#include "platform/drawing/drawing_context.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {

DropDownHooks dropDownHooks;

// The one combobox whose drop-down other windows may close.
struct DropDownTracker {
    ControlHost* host;
    ComboBoxCore* combo;
} tracker;

// Pixels the window was moved sideways at the latest opening to stay on the screen, or 0.
// ReleasedOutsideList needs it to map the pen back onto the combobox.
int32_t dropDownShift;

// Window styles the drop list window takes from the list part's style.
constexpr uint32_t kDropListStyleMask = 0x3FCFFFFF;

// Answer to a press that would activate a window: the window stays inactive.
constexpr LRESULT kPressLeavesInactive = 3;

// Null while the window serves no combobox; OpenDropDown sets the pointer, and CloseDropDown and
// ReleaseDropListWindow clear it.
ComboBoxCore* ServedCombo(HWND window) { return reinterpret_cast<ComboBoxCore*>(GetWindowLongW(window, 0)); }

bool HasEditPart(const ComboBoxCore* combo) { return combo->editPart != nullptr; }

void InvalidateButtonAndFace(ControlHost* host, ComboBoxCore* combo) {
    const RECT& r = combo->head.rect;
    const int32_t bw = ComboButtonWidth();
    RECT button{r.right - bw - 1, r.top, r.right, r.bottom};
    InvalidateRect(host->window, &button, TRUE);
    if (HasComboStyle(combo, kComboPictureFaces)) {
        RECT face{r.left, r.top, r.right - bw + 1, r.bottom};
        InvalidateRect(host->window, &face, FALSE);
    } else if (IsDropListCombo(combo)) {
        RECT face = combo->faceRect;
        // Leaves out a one-pixel rim, so the erase does not touch the face's edge.
        InflateRect(&face, -1, -1);
        InvalidateRect(host->window, &face, TRUE);
    }
}

// A drop-down list is at least as wide as its widest entry, within the screen.
void WidenToEntries(ComboBoxCore* combo) {
    ListBoxCore* list = AsList(combo->listPart);
    const int32_t width = list->head.rect.right - list->head.rect.left;
    const int32_t height = list->head.rect.bottom - list->head.rect.top;
    int32_t needed = ListWidthForEntries(&combo->dropHost, list);
    // Keeps 2 pixels free for the extra that OpenDropDown adds to the width: on a screen 240 wide,
    // 300 becomes 238. The list is widened here but not narrowed.
    if (needed > SystemMetric(SM_CXSCREEN) - 2) needed = SystemMetric(SM_CXSCREEN) - 2;
    if (needed > width)
        SendToList(combo, WM_SIZE, 0,
                   static_cast<LPARAM>((static_cast<uint32_t>(height & 0xFFFF) << 16) | static_cast<uint32_t>(needed)));
}

void OpenDropDown(ControlHost* host, ComboBoxCore* combo) {
    // Has to come first, since the window's size is taken from the list's rectangle below.
    WidenToEntries(combo);
    const ListBoxCore* list = AsList(combo->listPart);
    POINT at{combo->listRect.left + (HasEditPart(combo) ? ComboListShift() : 0), combo->listRect.top};
    const int32_t width = list->head.rect.right + 2, height = list->head.rect.bottom + 2;
    ClientToScreen(host->window, &at);
    const int32_t bw = ComboButtonWidth();
    if (at.x + width > SystemMetric(SM_CXSCREEN)) {
        // Lines the window's right edge up with the drop button instead of its left edge with the
        // face. With a face 80 wide, a button of 13 and a window of 120 the shift is 80 - 120 + 1
        // + 13 = -26, so the window ends 94 pixels from the unshifted start.
        dropDownShift = (combo->faceRect.right - combo->faceRect.left) - width + 1 + bw;
        at.x += dropDownShift;
    } else {
        dropDownShift = 0;
    }
    if (at.y + height > SystemMetric(SM_CYSCREEN) - ScreenHeightOutsideFrame()) {
        combo->comboFlags |= kComboListAbove;
        // Puts the window above the combobox, overlapping by 2 pixels. For a combobox 20 high and
        // a window 82 high, y 200 becomes 100 and the window ends at 182.
        at.y -= (combo->head.rect.bottom - combo->head.rect.top) + height - 2;
    }
    HWND window = host->auxWindow;
    MoveWindow(window, at.x, at.y, width, height, TRUE);
    ReportComboEvent(host, combo, kComboDropOpening);
    // Bound before it is shown, because ComboDropListWindowProc leaves messages to the default
    // handling while no combobox is set, the first paint included.
    SetWindowLongW(window, 0, reinterpret_cast<LONG_PTR>(combo));
    ShowWindow(window, SW_SHOWNOACTIVATE);
    BringWindowToTop(window);
    RememberDropDown(host, combo);
    // Saved before SyncListToEditText can move the selection, so CloseDropDown compares with what
    // was selected before the opening.
    combo->selectionAtOpen = SendToList(combo, LBM_GETSELECTION);
    if (HasEditPart(combo) && !HasComboStyle(combo, kComboNoMatching))
        SyncListToEditText(host, combo, combo->selectionAtOpen >= 0);
}

void CloseDropDown(ControlHost* host, ComboBoxCore* combo) {
    ShowWindow(host->auxWindow, SW_HIDE);
    SetWindowLongW(host->auxWindow, 0, 0);
    combo->comboFlags &= static_cast<uint16_t>(~kComboListAbove);
    ReportComboEvent(host, combo, kComboDropClosed);
    if (SendToList(combo, LBM_GETSELECTION) != combo->selectionAtOpen)
        ReportComboEvent(host, combo, kComboClosedWithOtherSelection);
}

// A release of the pen outside the list's rows: it may end the opening press
// over the face, else it closes the drop-down.
void ReleasedOutsideList(ComboBoxCore* combo, POINT point) {
    ControlHost* host = combo->comboHost;
    const int32_t comboHeight = combo->head.rect.bottom - combo->head.rect.top;
    const int32_t comboWidth = combo->head.rect.right - combo->head.rect.left;
    // Maps the point from the list window to the combobox's own coordinates. With a combobox 20
    // high and the list below it, y -8 becomes 12, which is on the face; with the list above and
    // its bottom at 80, y 90 becomes 10.
    int32_t x = point.x + dropDownShift + (HasEditPart(combo) ? ComboListShift() : 0);
    int32_t y = (combo->comboFlags & kComboListAbove) ? point.y - combo->listPart->rect.bottom : point.y + comboHeight;
    // With an edit part just the button can have started the press; otherwise the whole face can.
    const int32_t left = HasEditPart(combo) ? comboWidth - ComboButtonWidth() : 0;
    if ((combo->comboFlags & kComboOpenedByPress) && x >= left && x <= comboWidth && y >= -2 && y <= comboHeight) {
        // The flag is used up here, so the next release outside the rows closes the list.
        combo->comboFlags &= static_cast<uint16_t>(~kComboOpenedByPress);
        return;
    }
    ShowDropDown(host, combo, 0);
}

}  // namespace

void SetDropDownHooks(const DropDownHooks& hooks) { dropDownHooks = hooks; }

int32_t DropDownShift() { return dropDownShift; }

void RememberDropDown(ControlHost* host, ComboBoxCore* combo) { tracker = DropDownTracker{host, combo}; }

void ForgetDropDown(ControlHost* host, ComboBoxCore*) {
    // Compares the host alone, so a call for one combobox also drops the record of another in the
    // same host.
    if (tracker.host == host) tracker = DropDownTracker{};
}

void ReleaseDropListWindow(ControlHost* host, ComboBoxCore* combo) {
    // The shared window outlives the combobox: it must not keep serving it.
    if (!host->auxWindow || ServedCombo(host->auxWindow) != combo) return;
    // Hides and unbinds directly instead of going through CloseDropDown, so no close events are
    // reported.
    ShowWindow(host->auxWindow, SW_HIDE);
    SetWindowLongW(host->auxWindow, 0, 0);
}

void CloseOpenDropDown() {
    if (!tracker.combo) return;
    ComboBoxCore* combo = tracker.combo;
    HWND target = nullptr;
    // The focus is checked before closing, because the close events may change it. If the combobox
    // does not have the focus, target stays null and the focus is left where it is. A missing hook
    // or a dead window falls back to the program's frame.
    if (combo->hasFocus) {
        target = dropDownHooks.activeDocumentFrame ? dropDownHooks.activeDocumentFrame() : nullptr;
        if (!target || !IsWindow(target)) target = TheProgramFacts()->frameWindow;
    }
    ShowDropDown(tracker.host, combo, 0);
    if (target) SetFocus(target);
}

int EnsureDropListWindow(ControlHost* host, ComboBoxCore* combo, uint32_t listStyle) {
    if (!host->auxWindow) {
        ProgramFacts* program = TheProgramFacts();
        HWND window = CreateAppWindow("VLCOMBOLB", nullptr, (listStyle & kDropListStyleMask) | WS_CHILD, 0, 0, 0, 0,
                                      program->frameWindow, nullptr, program->instance, nullptr);
        if (!window) return 0;
        // Detaching the window from the frame lets the list reach beyond the frame's edges. It is
        // created once per host, so the style of the first combobox to ask decides for the later
        // ones.
        SetParent(window, nullptr);
        ShowWindow(window, SW_HIDE);
        host->auxWindow = window;
    }
    // The list gets a host record of its own, kept in the combobox, that borrows the shared window
    // and the outer host's pool.
    combo->dropHost.window = host->auxWindow;
    combo->dropHost.pool = host->pool;
    combo->listHost = &combo->dropHost;
    return 1;
}

// Returns 1 only if the state changed. show must be exactly 0 or 1, as it is compared with dropped
// and then stored there. Asking to hide clears the hot strip item even when no list is open.
int ShowDropDown(ControlHost* host, ComboBoxCore* combo, int show) {
    if (!show) SetStripItemHot(host->window, 0);
    if (show == combo->dropped || IsSimpleCombo(combo) || !host->auxWindow) return 0;
    // Set before any event is reported, so a listener that asks for the same state again gets 0
    // instead of starting over.
    combo->dropped = show;
    SendToList(combo, LBM_FREEZE, static_cast<WPARAM>(show));
    if (show)
        OpenDropDown(host, combo);
    else
        CloseDropDown(host, combo);
    InvalidateButtonAndFace(host, combo);
    return 1;
}

// Returns 1 for kinds that can drop down even if ShowDropDown did nothing, so callers check
// dropped for the outcome.
int ToggleDropDown(ControlHost* host, ComboBoxCore* combo) {
    if (IsSimpleCombo(combo)) return 0;
    ShowDropDown(host, combo, combo->dropped ? 0 : 1);
    return 1;
}

LRESULT CALLBACK ComboDropListWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ComboBoxCore* combo = ServedCombo(window);
    if (!combo) return DefWindowProcW(window, message, wParam, lParam);
    ControlHost* dropHost = &combo->dropHost;
    switch (message) {
        case WM_ACTIVATE:
            return 0;
        case WM_MOUSEACTIVATE:
            // A tap on a row must not take the activation, and with it the
            // focus, from the combobox's window: losing the focus closes the list.
            return kPressLeavesInactive;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            DrawingContext* context = BeginPaintDrawing(window, &paint);
            if (!context) return 0;
            SetContextBackColour(context, kTransparentColour);
            SendToCore(dropHost, combo->listPart, WM_PAINT, reinterpret_cast<WPARAM>(context),
                       reinterpret_cast<LPARAM>(&paint));
            EndPaintDrawing(window, &paint);
            return 0;
        }
        case WM_TIMER:
            // A timer with no core left to receive it is stopped, or it would keep firing.
            if (dropHost->timerCore)
                SendToCore(dropHost, dropHost->timerCore, message, wParam, lParam);
            else
                KillTimer(window, wParam);
            return 0;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK: {
            // Read before the message is sent, because handling a release can end the capture. The
            // check below needs to know that the list held the pen when the release arrived.
            ControlCore* capturing = dropHost->captureCore;
            int result = SendToCore(dropHost, capturing ? capturing : combo->listPart, message, wParam, lParam);
            // The list may have closed the drop-down while it handled the pen.
            if (message == WM_LBUTTONUP && capturing == combo->listPart && result == 0 && ServedCombo(window) == combo)
                ReleasedOutsideList(combo, PenPoint(lParam));
            return 0;
        }
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}
