/*
 * Shares out the frame's client area among the docked strips and turns mouse presses on a strip
 * into closing or dragging. PlaceAllDockedStrips hands one rectangle along the strip list, and
 * each shown docked strip cuts its band off an edge, so list order decides which strip lies
 * outermost. BeginStripPress and EndStripPress pass state to each other through the strip's flags
 * and TheStripPointer. Functions that are given only a window lock its record and unlock it on
 * every return path.
 */
#include "commandbars/strips/strip_docking.h"

#include "commandbars/command_bar_record.h"
#include "commandbars/menus/frame_menus.h"
#include "commandbars/strips/floating_strips.h"
#include "commandbars/strips/strip_item_messages.h"
#include "commandbars/strips/strip_layout.h"
#include "commandbars/strips/strip_layout_file.h"
#include "commandbars/strips/strip_list.h"
#include "commandbars/strips/strip_pointer.h"
#include "dialogs/dialog_record.h"
#include "dialogs/dialog_units.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/display_kind.h"
#include "platform/windows/frame_messages.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

constexpr int32_t kSizingFrame = 4;

int StripIndexOf(HWND docked) {
    CommandBarRecord* bars = TheCommandBarRecord();
    for (int i = 0; i < bars->stripCount; ++i) {
        if (bars->stripWindow[i] == docked) return i;
    }
    return -1;
}

// The band a docked strip takes out of the rectangle; false for a floating one.
bool TakeBand(const StripData* strip, RECT* rect, RECT* band) {
    // Both thicknesses add 4 pixels to the row or column. A top strip with rowHeight 26 takes 30:
    // from a rect of 0 to 400 its band is 0 to 30, and 30 to 400 is left for the next strip.
    const int32_t rowBand = strip->rowHeight + 4, columnBand = strip->columnWidth + 4;
    *band = *rect;
    switch (DockSide(strip)) {
        case kDockTop:
            band->bottom = rect->top + rowBand;
            rect->top += rowBand;
            return true;
        case kDockBottom:
            band->top = rect->bottom - rowBand;
            rect->bottom -= rowBand;
            return true;
        case kDockLeft:
            band->right = rect->left + columnBand;
            rect->left += columnBand;
            return true;
        case kDockRight:
            band->left = rect->right - columnBand;
            rect->right -= columnBand;
            return true;
        default:
            return false;
    }
}

// The result depends on the window's position, so the inversions at press and release cover the
// same pixels as long as the window stays put. With the caption at the right, w.right at 300 and a
// box 12 wide, left is 286 and right is 296, 4 pixels inside the window.
void CloseBoxScreenRect(HWND window, RECT* out) {
    RECT w = {};
    GetWindowRect(window, &w);
    if (CaptionOnRight()) {
        out->left = w.right - 4 - CloseBoxWidth() + 2;
        out->right = out->left + CloseBoxWidth() - 2;
        out->top = w.top + 4;
        out->bottom = out->top + SmallCaptionHeight() - 1;
    } else {
        out->left = w.left + 3;
        out->right = out->left + CloseBoxWidth();
        out->top = w.top + 3;
        out->bottom = out->top + SmallCaptionHeight();
    }
}

void InvertScreenRect(const RECT& rect) {
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) return;
    PatBlt(screen, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, DSTINVERT);
    ReleaseDC(nullptr, screen);
}

// x and y are relative to the window, so only the width of the screen rectangle is used. In a
// window 200 wide with a right-hand box 12 wide, edge is 180 and x from 181 to 191 hits.
bool InCloseBox(HWND window, int32_t x, int32_t y) {
    if (y >= SmallCaptionHeight()) return false;
    if (!CaptionOnRight()) return x < CloseBoxWidth();
    RECT client = {};
    GetWindowRect(window, &client);
    const int32_t edge = (client.right - client.left) - 8 - CloseBoxWidth();
    return x > edge && x < edge + CloseBoxWidth();
}

// An outline with the thickness of the sizing frame, drawn inverted so that
// drawing it again removes it.
void InvertOutline(const RECT& r) {
    // The upright sides start and end one frame thickness inside the top and bottom ones, so the
    // corners are not covered twice. A pixel inverted twice would look untouched and leave a gap.
    const RECT sides[] = {{r.left, r.top, r.right, r.top + kSizingFrame},
                          {r.left, r.bottom - kSizingFrame, r.right, r.bottom},
                          {r.left, r.top + kSizingFrame, r.left + kSizingFrame, r.bottom - kSizingFrame},
                          {r.right - kSizingFrame, r.top + kSizingFrame, r.right, r.bottom - kSizingFrame}};
    for (const RECT& side : sides) InvertScreenRect(side);
}

}  // namespace

int CaptionOnRight() { return (TheDisplayFacts()->displayFlags & kDisplayFlatLooks) != 0; }

void PlaceDockedStrip(HWND docked, RECT* remaining) {
    DialogRecord* record = LockStripRecord(docked);
    StripData* strip = StripOf(record);
    if (strip == nullptr || !(strip->flags & kStripShown)) {
        UnlockStripRecord(record);
        return;
    }
    // Saved before TakeBand shrinks the rectangle, so the strip remembers the whole area it was
    // offered, its own band included.
    strip->layoutArea = *remaining;
    RECT band = {};
    HWND concerned = docked;
    if (TakeBand(strip, remaining, &band)) {
        MoveWindow(docked, band.left, band.top, band.right - band.left, band.bottom - band.top, TRUE);
    } else if (strip->floatingWindow != nullptr) {
        concerned = strip->floatingWindow;
        RestoreFloatingStrip(strip);
    }
    // SW_SHOWNA shows the window without activating it, so the focus stays where it is.
    if (!IsWindowVisible(concerned)) ShowWindow(concerned, SW_SHOWNA);
    UnlockStripRecord(record);
}

// Does the arithmetic of PlaceDockedStrip without moving a window, so a caller can work out what
// space the shown strips leave.
void ExcludeDockedStrip(HWND docked, RECT* rect) {
    DialogRecord* record = LockStripRecord(docked);
    StripData* strip = StripOf(record);
    RECT band = {};
    if (strip != nullptr && (strip->flags & kStripShown)) TakeBand(strip, rect, &band);
    UnlockStripRecord(record);
}

void PlaceAllDockedStrips(RECT* area) {
    CommandBarRecord* bars = TheCommandBarRecord();
    for (int i = 0; i < bars->stripCount; ++i) {
        if (bars->stripWindow[i] != nullptr && bars->stripVisible[i] && bars->stripShown[i])
            PlaceDockedStrip(bars->stripWindow[i], area);
    }
}

int SetStripShown(HWND docked, int show) {
    DialogRecord* record = LockStripRecord(docked);
    StripData* strip = StripOf(record);
    if (strip == nullptr) {
        UnlockStripRecord(record);
        return 0;
    }
    // Showing sets the flag and refreshes the captions; the window itself appears when
    // PlaceDockedStrip next runs for it. Hiding takes effect at once.
    if (show) {
        strip->flags |= kStripShown;
        UpdateMenuBarLabels(record);
    } else {
        strip->flags &= ~kStripShown;
        const bool floating = DockSide(strip) == kDockFloating && strip->floatingWindow != nullptr;
        ShowWindow(floating ? strip->floatingWindow : strip->dockedWindow, SW_HIDE);
    }
    UnlockStripRecord(record);
    return 1;
}

int ApplyStripContext(int context) {
    CommandBarRecord* bars = TheCommandBarRecord();
    int changed = 0;
    for (int i = 0; i < bars->stripCount; ++i) {
        HWND docked = bars->stripWindow[i];
        DialogRecord* record = LockStripRecord(docked);
        StripData* strip = StripOf(record);
        const int mask = strip != nullptr ? strip->contextMask : 0;
        UnlockStripRecord(record);
        // The strip must allow every bit of the context. Mask 6 fits context 2, as 2 & 6 is 2, but
        // not context 3, as 3 & 6 is 2. Context 0 fits any mask.
        const int show = strip != nullptr && bars->stripVisible[i] && (context & mask) == context;
        if (show != bars->stripShown[i]) changed = 1;
        bars->stripShown[i] = show;
        if (docked != nullptr) SetStripShown(docked, show);
    }
    return changed;
}

int SetStripDockSide(HWND docked, int side, const RECT* floatingRect) {
    DialogRecord* record = LockStripRecord(docked);
    StripData* strip = StripOf(record);
    if (strip == nullptr) {
        UnlockStripRecord(record);
        return 0;
    }
    strip->dockWord = (strip->dockWord & ~kDockSideMask) | (static_cast<uint32_t>(side) & kDockSideMask);
    strip->flags |= kStripDockChange;
    GetClientRect(strip->parent, &strip->layoutArea);
    LayOutStrip(record);
    // Without a floatingRect the strip stays where LayOutStrip left it.
    if (side == static_cast<int>(kDockFloating) && strip->floatingWindow != nullptr && floatingRect != nullptr) {
        strip->floatingFrame = *floatingRect;
        MoveWindow(strip->floatingWindow, floatingRect->left, floatingRect->top,
                   floatingRect->right - floatingRect->left, floatingRect->bottom - floatingRect->top, TRUE);
    }
    strip->flags &= ~kStripDockChange;
    UnlockStripRecord(record);
    return 1;
}

void BeginStripPress(HWND window, StripData* strip, int32_t x, int32_t y) {
    CommandBarRecord* bars = TheCommandBarRecord();
    const bool floating = DockSide(strip) == kDockFloating;
    if (floating && InCloseBox(window, x, y)) {
        RECT box = {};
        CloseBoxScreenRect(window, &box);
        InvertScreenRect(box);
        if (bars->stripState & kStripModeCustomise) return;
        if (strip->notifyId == kStripAlwaysThere) {
            SetStripDockSide(strip->dockedWindow, kDockTop, nullptr);
            RefreshStripArrangement();
            ShowContextStrips(2, bars->stripContext & 0xFF);
            return;
        }
        strip->flags |= kStripClosePressed;
        const int index = StripIndexOf(strip->dockedWindow);
        if (index >= 0) bars->stripVisible[index] = bars->stripShown[index] = 0;
        // With the capture, the release reaches this window even when the pointer has left it;
        // EndStripPress needs that release to clear kStripClosePressed.
        SetCapture(window);
        return;
    }
    // A movable strip can be dragged from any point not taken by the close box, any other floating
    // strip only by its caption.
    if ((strip->flags & kStripMovable) || (floating && y < SmallCaptionHeight())) {
        POINT origin = {x, y};
        ClientToScreen(window, &origin);
        TheStripPointer().pressPoint = origin;
        // Equal start and last points give MoveStripDragFrame an offset of zero for its first
        // outline.
        strip->dragStart = strip->dragLast = origin;
        TheStripPointer().pressPending = 1;
        if (!TheStripPointer().hoverCapture) {
            BeginHoverCapture(window);
            strip->hotControl = kNoHotControl;
            TheStripPointer().lastPosition = {-1, -1};
        }
    }
}

void EndStripPress(HWND window, StripData* strip, int32_t x, int32_t y) {
    if (!(strip->flags & kStripClosePressed)) {
        strip->flags &= ~kStripDragged;
        EndHoverCapture();
        return;
    }
    ReleaseCapture();
    strip->flags &= ~kStripClosePressed;
    RECT box = {};
    CloseBoxScreenRect(window, &box);
    InvertScreenRect(box);
    if (!InCloseBox(window, x, y)) return;
    strip->flags &= ~kStripShown;
    if (strip->floatingWindow != nullptr) {
        // The low word carries the strip's id, the high word the notification code. The parent has
        // handled it before the window is hidden.
        SendMessageW(strip->parent, WM_COMMAND, static_cast<WPARAM>(strip->notifyId | (kStripClosed << 16)), 0);
        ShowWindow(strip->floatingWindow, SW_HIDE);
    }
    SaveStripLayout();
}

void MoveStripDragFrame(HWND window, StripData* strip, int32_t x, int32_t y) {
    RECT frame = {};
    GetWindowRect(window, &frame);
    auto outlineAt = [&](POINT p) {
        RECT r = frame;
        OffsetRect(&r, p.x - strip->dragStart.x, p.y - strip->dragStart.y);
        return r;
    };
    // Inverting at dragLast first removes the old outline, so dragLast must still hold the point
    // it was drawn for. With dragStart at (100, 100) and the pointer at (130, 90), the outline is
    // the window's rectangle moved 30 right and 10 up.
    InvertOutline(outlineAt(strip->dragLast));
    POINT point = {x, y};
    ClientToScreen(window, &point);
    strip->dragLast = point;
    InvertOutline(outlineAt(point));
}

void BeginHoverCapture(HWND window) {
    SetCapture(window);
    TheStripPointer().hoverCapture = 1;
    TheStripPointer().hoverWindow = window;
}

void EndHoverCapture() {
    // Cleared before ReleaseCapture, so code that runs during the release already finds no hover
    // capture.
    TheStripPointer().hoverCapture = 0;
    TheStripPointer().hoverWindow = nullptr;
    ReleaseCapture();
}
