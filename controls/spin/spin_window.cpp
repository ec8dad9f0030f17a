/*
 * Runs a two-button spin window from press to release. SpinPress picks the half under the pen,
 * fills the shared track record, takes the capture, starts the repeat timer and sends the first
 * notification. SpinMove then switches track.pressed as the pen leaves or re-enters that half,
 * each timer tick notifies the parent while it is set, and SpinRelease ends the tracking. The
 * drawing code reads the same record, so it must be up to date before a redraw. The enabled state
 * is kept apart, in the window's own word at offset 0.
 */
#include "controls/spin/spin_window.h"

#include "base/numbers/muldiv.h"
#include "controls/combobox/open_drop_down.h"
#include "controls/core/control_core.h"
#include "controls/core/control_window.h"
#include "controls/drawing/control_drawing.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {
// The button face as a class background: a flagged value is the system
// colour index itself (index plus one is the unflagged form).
constexpr uintptr_t kFaceClassBrush = SYS_COLOR_INDEX_FLAG | COLOR_BTNFACE;

// One pen can be tracked at a time, so all spins share this record.
struct SpinTrackState {
    // Set from press to release, even while the pen is off the arrow.
    int32_t tracking;
    // Set while the tracked pen is on the arrow; both the sunken look and the notifications depend
    // on it.
    int32_t pressed;
    // The pressed half in client coordinates, used to test whether the pen is still on it.
    RECT arrow;
    int32_t upper;
};
SpinTrackState track;

bool IsEnabled(HWND window) { return (GetWindowLongW(window, 0) & 1) != 0; }

// Draws a triangle with a base of n pixels, centred in r. For n = 7 the enabled arrow has rows of
// 7, 5, 3 and 1; for n = 6 they are 6, 4 and 2, and the width test stops the loop before an empty
// fourth row.
void DrawSpinArrow(DrawingContext* context, const RECT& r, int32_t n, bool up, bool enabled) {
    const int32_t h = n >> 1;
    const int32_t x0 = r.left + ((r.right - r.left - n) >> 1);
    const int32_t y0 = r.top + ((r.bottom - r.top - h) >> 1);
    if (enabled) {
        int32_t y = up ? y0 + h : y0, x = x0, width = n;
        for (int line = 0; line <= h && width > 0; line++) {
            DrawPenLine(context, kPenBlack, x, y, x + width, y);
            y += up ? -1 : 1;
            x++;
            width -= 2;
        }
        return;
    }
    // A disabled arrow is only an outline of two sides: the base and one slant, in opposite
    // colours. The slant is drawn second and takes the corner pixel they share.
    if (up) {
        FillWithBrush(context, x0, y0 + h, x0 + n, y0 + h + 1, kBrushHighlight);
        for (int i = 0; i <= h; i++)
            FillWithBrush(context, x0 + i, y0 + h - i, x0 + i + 1, y0 + h - i + 1, kBrushShadow);
        return;
    }
    FillWithBrush(context, x0, y0, x0 + n, y0 + 1, kBrushShadow);
    for (int i = 0; i <= h; i++)
        FillWithBrush(context, x0 + n - 1 - i, y0 + i, x0 + n - i, y0 + i + 1, kBrushHighlight);
}

// Draws edges and arrow but no background, so the caller must have filled the face first. The
// highlight stops one pixel short, leaving the shared corners to the shadow.
void DrawSpinRaised(DrawingContext* context, const RECT& r, int32_t n, bool up, bool enabled) {
    FillWithBrush(context, r.right - 1, r.top, r.right, r.bottom, kBrushShadow);
    FillWithBrush(context, r.left, r.bottom - 1, r.right, r.bottom, kBrushShadow);
    FillWithBrush(context, r.left, r.top, r.right - 1, r.top + 1, kBrushHighlight);
    FillWithBrush(context, r.left, r.top, r.left + 1, r.bottom - 1, kBrushHighlight);
    DrawSpinArrow(context, RECT{r.left, r.top, r.right - 1, r.bottom - 1}, n, up, enabled);
}

void DrawSpinSunken(DrawingContext* context, const RECT& r, int32_t n, bool up, bool enabled) {
    FillWithBrush(context, r.left, r.top, r.right, r.bottom, kBrushFace);
    FillWithBrush(context, r.left, r.top, r.right, r.top + 1, kBrushShadow);
    FillWithBrush(context, r.left, r.top, r.left + 1, r.bottom, kBrushShadow);
    // The arrow's area has the same size as in the raised look but starts one pixel further right
    // and down, so the arrow moves by exactly that when pressed.
    DrawSpinArrow(context, RECT{r.left + 1, r.top + 1, r.right, r.bottom}, n, up, enabled);
}

// The halves leave out the border and the dividing line. In a client area 30 high the upper one
// covers rows 1 to 14, the line is row 15, and the lower one covers rows 16 to 28.
RECT UpperHalf(const RECT& c) { return RECT{c.left + 1, c.top + 1, c.right - 1, c.bottom >> 1}; }
RECT LowerHalf(const RECT& c) { return RECT{c.left + 1, (c.bottom >> 1) + 1, c.right - 1, c.bottom - 1}; }

// Redraws only the half named by track.upper, so that field must still be valid when this is
// called.
void RedrawSpinHalf(HWND window, DrawingContext* context) {
    RECT client;
    GetClientRect(window, &client);
    const int32_t n = SpinArrowSize(&client);
    const bool enabled = IsEnabled(window), up = track.upper != 0;
    RECT half = up ? UpperHalf(client) : LowerHalf(client);
    FillWithBrush(context, half.left, half.top, half.right, half.bottom, kBrushFace);
    if (track.pressed)
        DrawSpinSunken(context, half, n, up, enabled);
    else
        DrawSpinRaised(context, half, n, up, enabled);
}

void RedrawSpinHalfNow(HWND window) {
    DrawingContext* context = BeginDrawing(window);
    if (!context) return;
    RedrawSpinHalf(window, context);
    EndDrawing(window, context);
}

void NotifySpinParent(HWND window) {
    HWND parent = GetParent(window);
    // With the pen off the arrow the timer keeps running, but its ticks send nothing.
    if (!parent || !track.pressed) return;
    WPARAM code = track.upper ? kSpinUp : kSpinDown;
    // The control id goes in the low word and the code in the high word: id 5 with an up press
    // gives 0x00010005.
    SendMessageW(parent, WM_COMMAND, (static_cast<uint32_t>(GetDlgCtrlID(window)) & 0xFFFF) | (code << 16),
                 reinterpret_cast<LPARAM>(window));
}

void SpinPress(HWND window, LPARAM lParam) {
    // This comes before the enabled test, so a press on a disabled spin gets here too.
    CloseOpenDropDown();
    if (!IsEnabled(window)) return;
    RECT client;
    GetClientRect(window, &client);
    track.pressed = 1;
    track.tracking = 1;
    track.arrow = client;
    track.upper = 0;
    int32_t y = static_cast<int16_t>((lParam >> 16) & 0xFFFF);
    // The middle row counts as lower: in a client area 30 high, y = 14 is up and y = 15 is down.
    if (y < (client.bottom >> 1)) {
        track.upper = 1;
        track.arrow.bottom = client.bottom >> 1;
    } else {
        track.arrow.top = client.bottom >> 1;
    }
    RedrawSpinHalfNow(window);
    SetCapture(window);
    SetTimer(window, SPIN_REPEAT_TIMER, kSpinRepeatMs, nullptr);
    // SendMessageW returns only after the parent has handled the message, so the drawing, capture
    // and timer are all in place before the parent's code runs.
    NotifySpinParent(window);
}

void SpinMove(HWND window, LPARAM lParam) {
    if (!track.tracking) return;
    POINT p = PenPoint(lParam);
    bool outside =
        p.x < track.arrow.left || p.x >= track.arrow.right || p.y < track.arrow.top || p.y >= track.arrow.bottom;
    // Nothing has changed if the pen is outside and the arrow already up, or inside and already
    // down. Only a crossing of the edge causes a redraw.
    if (outside == (track.pressed == 0)) return;
    track.pressed = outside ? 0 : 1;
    RedrawSpinHalfNow(window);
}

void SpinRelease(HWND window) {
    // A release without a press that began here is ignored.
    if (!track.tracking) return;
    ReleaseCapture();
    KillTimer(window, SPIN_REPEAT_TIMER);
    track.tracking = 0;
    if (track.pressed) {
        // pressed is cleared before the redraw so that the half comes out raised, and upper only
        // after it, because the redraw uses it to choose the half.
        track.pressed = 0;
        RedrawSpinHalfNow(window);
    }
    track.upper = 0;
}
}  // namespace

int32_t SpinArrowSize(const RECT* c) {
    // A client area 30 high gives 13 - 2 = 11, and one 16 wide gives 12, so the arrow base is 11.
    // A very low window can give a negative size, for which an enabled arrow draws no lines.
    int32_t byHeight = ((c->bottom - c->top - 3) >> 1) - 2;
    int32_t byWidth = MulDivRound(c->right - c->left, 3, 4);
    return byHeight < byWidth ? byHeight : byWidth;
}

void PaintSpin(HWND window, DrawingContext* context) {
    RECT c;
    GetClientRect(window, &c);
    FillRectangleWith(context, &c, CachedBrush(kBrushFace));
    DrawPenLine(context, kPenBlack, c.left, c.top, c.right, c.top);
    DrawPenLine(context, kPenBlack, c.left, c.bottom - 1, c.right, c.bottom - 1);
    DrawPenLine(context, kPenBlack, c.left, c.bottom / 2, c.right, c.bottom / 2);
    DrawPenLine(context, kPenBlack, c.left, c.top, c.left, c.bottom);
    DrawPenLine(context, kPenBlack, c.right - 1, c.top, c.right - 1, c.bottom);
    const int32_t n = SpinArrowSize(&c);
    const bool enabled = IsEnabled(window);
    // The record is shared by all spins, so the capture tells whether the tracked one is this
    // window. Without that test, another spin painted meanwhile would show a sunken arrow.
    const bool tracked = track.tracking && GetCapture() == window;
    RECT upper = UpperHalf(c), lower = LowerHalf(c);
    if (tracked && track.pressed && track.upper)
        DrawSpinSunken(context, upper, n, true, enabled);
    else
        DrawSpinRaised(context, upper, n, true, enabled);
    if (tracked && track.pressed && !track.upper)
        DrawSpinSunken(context, lower, n, false, enabled);
    else
        DrawSpinRaised(context, lower, n, false, enabled);
}

LRESULT CALLBACK SpinWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            SetWindowLongW(window, 0, 1);
            break;
        case WM_ENABLE:
            // Repaints at once, but only when the state really changes.
            if ((GetWindowLongW(window, 0) & 0xFFFF) != static_cast<LONG_PTR>(wParam & 0xFFFF)) {
                SetWindowLongW(window, 0, wParam ? 1 : 0);
                if (DrawingContext* context = BeginDrawing(window)) {
                    PaintSpin(window, context);
                    EndDrawing(window, context);
                }
            }
            break;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            if (DrawingContext* context = BeginPaintDrawing(window, &paint)) {
                PaintSpin(window, context);
                EndPaintDrawing(window, &paint);
            }
            break;
        }
        case WM_LBUTTONDOWN:
        // A double click replaces the second button-down message, so it has to count as a press or
        // fast tapping would lose steps.
        case WM_LBUTTONDBLCLK:
            SpinPress(window, lParam);
            break;
        case WM_MOUSEMOVE:
            SpinMove(window, lParam);
            break;
        case WM_LBUTTONUP:
            SpinRelease(window);
            break;
        case WM_TIMER:
            if (wParam == SPIN_REPEAT_TIMER) NotifySpinParent(window);
            break;
        default:
            break;
    }
    // Every message ends here, including those handled above.
    return DefWindowProcW(window, message, wParam, lParam);
}

int RegisterSpinClass(HINSTANCE instance) {
    // Reports the registration's real outcome: a failed registration must
    // stop the start-up like the other control classes.
    return RegisterControlClass(instance, "VLSPIN", SpinWindowProc, 0, LoadAppCursor(nullptr, kArrowCursor),
                                reinterpret_cast<HBRUSH>(kFaceClassBrush));
}
