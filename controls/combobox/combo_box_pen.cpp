/*
 * Turns pen messages on a combobox into drop-down toggles and face clicks. HandleComboPen first
 * offers the point to the edit part, or to the list of the simple kind, and handles the rest
 * itself. A press either toggles the list or starts tracking the face with the pen captured; moves
 * and the release matter only while faceTracking is set.
 */
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_look.h"
#include "controls/core/control_messages.h"
#include "controls/drawing/control_drawing.h"
#include "controls/listbox/list_box_core.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {

// The icon face of the icon split kind that reports a click.
constexpr int32_t kIconFaceButtonWidth = 26;

bool InFaceButton(const ComboBoxCore* combo, POINT p) {
    const RECT& r = combo->head.rect;
    return p.x >= r.left && p.x < r.right - ComboButtonWidth() && p.y >= r.top && p.y < r.bottom;
}

void InvalidateCombo(ControlHost* host, ComboBoxCore* combo) { InvalidateRect(host->window, &combo->head.rect, FALSE); }

// Opened by a press that is still down: the list follows the pen as if pressed.
void OpenedByPress(ComboBoxCore* combo) {
    // The flag lets the release that ends this same press leave the list open when it falls on the
    // combobox. The press passed on lies at y -1, above the list's top edge.
    combo->comboFlags |= kComboOpenedByPress;
    SendToList(combo, LBM_PRESS, 0, PenParam(0, -1));
}

// Tells whether a press opens or closes the list. Drop lists and picture kinds react across the
// whole face, icon split from 26 pixels in, and other kinds just on the button. The left test is
// strict: for icon split with r.left 100, x 126 misses and 127 hits.
bool InHitRectangle(const ComboBoxCore* combo, POINT p) {
    const RECT& r = combo->head.rect;
    const bool pictureFaces = HasComboStyle(combo, kComboPictureFaces);
    int32_t left = r.right - ComboButtonWidth();
    if (IsDropListCombo(combo) || HasComboStyle(combo, kComboPicture) || HasComboStyle(combo, kComboIconSplit))
        left = r.left + (HasComboStyle(combo, kComboIconSplit) ? kIconFaceButtonWidth : 0);
    int32_t top = r.top + 1 + (pictureFaces && DisplayStyle() != 1 ? 1 : 0);
    int32_t bottom = pictureFaces ? top + ComboItemHeight() + 6 : r.bottom - 2;
    return left < p.x && top <= p.y && p.y <= bottom;
}

void Press(ControlHost* host, ComboBoxCore* combo, POINT p) {
    if (!combo->hasFocus) NotifyHost(host, &combo->head, CTL_FOCUSREQUEST, 1, 0);
    if (InHitRectangle(combo, p)) {
        // ToggleDropDown also returns 1 after closing, so dropped must be checked to pick out an
        // opening.
        if (ToggleDropDown(host, combo) && combo->dropped) OpenedByPress(combo);
        return;
    }
    if (HasComboStyle(combo, kComboPictureSplit | kComboIconSplit)) {
        SetCoreCapture(host, &combo->head);
        combo->facePressed = combo->faceTracking = 1;
        InvalidateCombo(host, combo);
    }
}

void Move(ControlHost* host, ComboBoxCore* combo, POINT p) {
    SetAppCursor(TheControlLook()->dialogCursor);
    if (!combo->faceTracking) return;
    // Dragging below the combobox turns a face press into an opening. Tracking ends first, so the
    // later release is not reported as a face click too.
    if (p.y >= combo->head.rect.bottom) {
        ReleaseCoreCapture(host);
        combo->faceTracking = combo->facePressed = 0;
        InvalidateCombo(host, combo);
        if (ToggleDropDown(host, combo) && combo->dropped) OpenedByPress(combo);
        return;
    }
    const int32_t pressed = InFaceButton(combo, p) ? 1 : 0;
    // Repaints only when the pen crosses the face's edge, not on each move.
    if (pressed == combo->facePressed) return;
    combo->facePressed = pressed;
    InvalidateCombo(host, combo);
}

// Sliding off the face before letting go cancels the click; the pressed state is cleared in either
// case.
void Release(ControlHost* host, ComboBoxCore* combo, POINT p) {
    if (!combo->faceTracking) return;
    ReleaseCoreCapture(host);
    combo->faceTracking = combo->facePressed = 0;
    InvalidateCombo(host, combo);
    if (InFaceButton(combo, p)) ReportComboEvent(host, combo, kComboFaceClicked);
}

}  // namespace

int HandleComboPen(ControlHost* host, ComboBoxCore* combo, uint32_t message, WPARAM wParam, LPARAM lParam) {
    const POINT p = PenPoint(lParam);
    if (combo->editPart && PtInRect(&combo->faceRect, p)) return SendToEdit(combo, message, wParam, lParam);
    if (IsSimpleCombo(combo) && PtInRect(&combo->listRect, p)) return SendToList(combo, message, wParam, lParam);
    switch (message) {
        case WM_MOUSEMOVE:
            Move(host, combo, p);
            break;
        case WM_LBUTTONDOWN:
        // A double click counts as another press, so a quick second tap still toggles the list.
        case WM_LBUTTONDBLCLK:
            Press(host, combo, p);
            break;
        case WM_LBUTTONUP:
            Release(host, combo, p);
            break;
        default:
            break;
    }
    return 0;
}
