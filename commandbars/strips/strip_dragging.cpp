/*
 * Carries a strip's drag through to its new place. RunStripDragLoop dispatches the strip window's
 * messages while outlineShown is set; TrackStripDragFrame, given a pointer position, asks
 * ChooseDragSide for a side and redraws the outline. The two share grabOffset, chosenSide and the
 * strip's floatingFrame, so only one drag can run at a time. After the loop the last chosen side
 * and frame become the strip's place.
 */
#include "commandbars/strips/strip_dragging.h"

#include "commandbars/command_bar_record.h"
#include "commandbars/strips/floating_strips.h"
#include "commandbars/strips/strip_docking.h"
#include "commandbars/strips/strip_layout.h"
#include "commandbars/strips/strip_pointer.h"
#include "dialogs/dialog_record.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/shapes.h"
#include "platform/windows/frame_messages.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {

// Means that no pointer position was tracked in this drag; the strip then keeps its side.
constexpr int kNoSide = 99;
// Doubles as a mark: a floatWidth of exactly this value means the floating size has not been
// worked out yet.
constexpr int32_t kUnflowedWidth = 100;

POINT grabOffset = {0, 0};
int chosenSide = kNoSide;

// The parent's client area less the bands of the shown strips before this one, on the screen.
RECT FreeArea(StripData* strip) {
    RECT area = {};
    GetClientRect(strip->parent, &area);
    CommandBarRecord* bars = TheCommandBarRecord();
    // Stops at the dragged strip, because strips later in the list take their bands from what this
    // one leaves.
    for (int i = 0; i < bars->stripCount && bars->stripWindow[i] != strip->dockedWindow; ++i) {
        if (bars->stripWindow[i] != nullptr && bars->stripVisible[i] && bars->stripShown[i])
            ExcludeDockedStrip(bars->stripWindow[i], &area);
    }
    POINT corners[2] = {{area.left, area.top}, {area.right, area.bottom}};
    ClientToScreen(strip->parent, &corners[0]);
    ClientToScreen(strip->parent, &corners[1]);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// A strip that never floated gets the size its controls flow into.
void EnsureFloatingSize(DialogRecord* record, StripData* strip) {
    if (strip->floatWidth != kUnflowedWidth) return;
    const RECT extras = {0, 0, SystemMetric(SM_CXFRAME) + 2, SystemMetric(SM_CYFRAME) + 2};
    RECT area = {0, 0, kUnflowedWidth, kUnflowedWidth};
    FlowFloatingStrip(record, strip, &extras, &area, 0, 0);
    // The first pass finds a width; the second flows the controls again at that width, starting
    // from height 0, and its result is the size kept.
    RECT second = {0, 0, area.right, 0};
    FlowFloatingStrip(record, strip, &extras, &second, 0, 0);
    strip->floatWidth = second.right;
    strip->floatHeight = second.bottom;
}

}  // namespace

int ChooseDragSide(const RECT& a, POINT p, POINT grab, SIZE docked, SIZE floatSize, RECT* r) {
    const int32_t w = docked.cx, h = docked.cy;
    *r = a;
    // The docked strip's left edge as it follows the pointer; grabbed beyond its docked width w,
    // the strip ends at the pointer instead. With w 200 and p.x 300, grab.x 50 gives 250 and
    // grab.x 250 gives 100.
    const int32_t mx = grab.x < w ? p.x - grab.x : p.x - w;
    const int32_t my = p.y;
    if (a.left - w <= mx && mx <= a.right - w && a.top <= my && my <= a.bottom) {
        // The order of the tests settles the corners: top wins over left and right, left over
        // bottom, bottom over right.
        if (a.top <= my && my <= a.top + h) {
            r->bottom = r->top + h;
            return static_cast<int>(kDockTop);
        }
        if (a.left - w <= mx && mx <= a.left) {
            r->right = r->left + w;
            return static_cast<int>(kDockLeft);
        }
        // Where the strip's right end would be when it is grabbed near that end;
        // measured from the area's own width, so that an area away from the
        // screen's left edge docks at its right side too.
        const int32_t areaWidth = r->right - r->left;
        // With an area from 0 to 800 and w 200, a grab at 700 and p.x 750 give 650, which lies in
        // the right-hand band of 600 to 800.
        const int32_t mx2 = grab.x > areaWidth - w ? p.x - areaWidth + grab.x : p.x;
        if (a.bottom - h <= my && my <= a.bottom) {
            r->top = r->bottom - h;
            return static_cast<int>(kDockBottom);
        }
        if (a.right - w <= mx2 && mx2 <= a.right) {
            r->left = r->right - w;
            return static_cast<int>(kDockRight);
        }
    }
    // The grabbed point stays under the pointer if the floating size reaches that far; otherwise
    // the outline starts at the pointer. For a width of 120 and p.x 400, grab.x 40 gives left 360,
    // grab.x 300 gives 400.
    r->left = floatSize.cx >= grab.x ? p.x - grab.x : p.x;
    r->top = floatSize.cy >= grab.y ? p.y - grab.y : p.y;
    r->right = r->left + floatSize.cx;
    r->bottom = r->top + floatSize.cy;
    return static_cast<int>(kDockFloating);
}

void DrawStripDragFrame(const RECT* rect) {
    DrawingContext* context = BeginDrawing(nullptr);
    if (context == nullptr) return;
    DrawFocusRectangle(context, rect);
    EndDrawing(nullptr, context);
}

int TrackStripDragFrame(HWND window, LPARAM position) {
    DialogRecord* record = LockStripRecord(window);
    StripData* strip = StripOf(record);
    if (strip == nullptr) {
        UnlockStripRecord(record);
        chosenSide = static_cast<int>(kDockFloating);
        return chosenSide;
    }
    const RECT area = FreeArea(strip);
    // The casts keep the sign: a captured pointer left of or above the window has negative
    // coordinates, and 0xFFF6 must become -10, not 65526.
    POINT pointer = {static_cast<int16_t>(position & 0xFFFF), static_cast<int16_t>((position >> 16) & 0xFFFF)};
    ClientToScreen(window, &pointer);
    const SIZE docked = {strip->dockedWidth, strip->dockedHeight};
    RECT outline = {};
    SIZE floatSize = {strip->floatWidth, strip->floatHeight};
    int side = ChooseDragSide(area, pointer, grabOffset, docked, floatSize, &outline);
    if (side == static_cast<int>(kDockFloating) && strip->floatWidth == kUnflowedWidth) {
        EnsureFloatingSize(record, strip);
        floatSize = {strip->floatWidth, strip->floatHeight};
        // The side stays the same, since it depends on the docked size; this call is for the
        // outline at the real floating size.
        side = ChooseDragSide(area, pointer, grabOffset, docked, floatSize, &outline);
    }
    // Drawing the old outline again removes it. An unchanged outline is left alone, as redrawing
    // it would only flicker.
    if (!EqualRect(&outline, &strip->floatingFrame)) {
        DrawStripDragFrame(&strip->floatingFrame);
        DrawStripDragFrame(&outline);
    }
    strip->floatingFrame = outline;
    chosenSide = side;
    UnlockStripRecord(record);
    return side;
}

void RunStripDragLoop(HWND window, const RECT* floatingRect, int32_t dx, int32_t dy) {
    (void)floatingRect;
    grabOffset = {dx, dy};
    chosenSide = kNoSide;
    DialogRecord* record = LockStripRecord(window);
    if (StripData* strip = StripOf(record)) {
        // Drawn here so that the first TrackStripDragFrame has an outline to remove.
        WindowRectangle(window, &strip->floatingFrame);
        DrawStripDragFrame(&strip->floatingFrame);
    }
    UnlockStripRecord(record);
    // Only the strip window's messages run until the button is released;
    // between them the loop waits instead of polling.
    while (TheStripPointer().outlineShown && IsWindow(window)) {
        MSG message;
        if (PeekMessageW(&message, window, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        } else {
            WaitMessage();
        }
    }
    const int previousCursor = GetAppCursor();
    SetAppCursor(kWaitCursor);
    // Locked and read afresh, because the messages dispatched in the loop may have changed or
    // destroyed the strip.
    record = LockStripRecord(window);
    StripData* strip = StripOf(record);
    if (strip != nullptr) {
        HWND shown = strip->floatingWindow != nullptr ? strip->floatingWindow : window;
        if (chosenSide == static_cast<int>(kDockFloating)) {
            const RECT& r = strip->floatingFrame;
            MoveWindow(shown, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
            strip->floatX = r.left;
            strip->floatY = r.top;
        }
        const uint32_t before = strip->dockWord;
        if (chosenSide != kNoSide)
            strip->dockWord = (strip->dockWord & ~kDockSideMask) | static_cast<uint32_t>(chosenSide);
        if (strip->dockWord != before) {
            LayOutStrip(record);
            SendMessageW(strip->parent, WM_COMMAND, static_cast<WPARAM>(strip->notifyId | (kStripMovedOrSized << 16)),
                         0);
            if (HWND frame = TheProgramFacts()->frameWindow) SendMessageW(frame, kFrameLayout, 0, 0);
            SetFocus(strip->parent);
        }
    }
    UnlockStripRecord(record);
    SetAppCursor(previousCursor);
}
