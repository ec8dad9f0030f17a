// MM_TEXT mapping: logical = device - viewport origin + window origin.
#include "wince/gdi/dc.h"

using namespace wince;
using namespace wince::gdi;

namespace {

// The setters share this body and choose the origin through the member pointer. With add set, x
// and y are a distance: (10, 5) moved by (3, -2) becomes (13, 3).
BOOL set_point(HDC hdc, POINT DcState::*field, int x, int y, LPPOINT old, bool add) {
    Dc* dc = FindDc(hdc);
    if (!dc) return FALSE;
    POINT& p = dc->state.*field;
    // The old value is handed out before it is overwritten, and a caller that does not want it
    // passes null.
    if (old) *old = p;
    p = add ? POINT{p.x + x, p.y + y} : POINT{x, y};
    return TRUE;
}

BOOL get_point(HDC hdc, POINT DcState::*field, LPPOINT out) {
    Dc* dc = FindDc(hdc);
    // Unlike the optional old value in set_point, the output here is required.
    if (!dc || !out) return FALSE;
    *out = dc->state.*field;
    return TRUE;
}

}  // namespace

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) {
    return set_point(hdc, &DcState::viewport_org, x, y, old, false);
}
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old) {
    return set_point(hdc, &DcState::viewport_org, dx, dy, old, true);
}
BOOL GetViewportOrgEx(HDC hdc, LPPOINT org) { return get_point(hdc, &DcState::viewport_org, org); }
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old) {
    return set_point(hdc, &DcState::window_org, x, y, old, false);
}
BOOL GetWindowOrgEx(HDC hdc, LPPOINT org) { return get_point(hdc, &DcState::window_org, org); }
// BrushSource adds this origin when it anchors the 8 x 8 brush tile; DPtoLP does not use it.
BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT old) { return set_point(hdc, &DcState::brush_org, x, y, old, false); }
BOOL GetBrushOrgEx(HDC hdc, LPPOINT org) { return get_point(hdc, &DcState::brush_org, org); }

// Converts the array in place. With viewport origin (10, 20) and window origin (100, 0), device
// point (15, 25) becomes (15 - 10 + 100, 25 - 20 + 0) = (105, 5).
BOOL DPtoLP(HDC hdc, LPPOINT points, int count) {
    Dc* dc = FindDc(hdc);
    // A null array is accepted when count is zero, and the call then succeeds without touching
    // anything.
    if (!dc || (!points && count > 0) || count < 0) return FALSE;
    for (int i = 0; i < count; ++i) {
        points[i].x += dc->state.window_org.x - dc->state.viewport_org.x;
        points[i].y += dc->state.window_org.y - dc->state.viewport_org.y;
    }
    return TRUE;
}

BOOL LPtoDP(HDC hdc, LPPOINT points, int count) {
    Dc* dc = FindDc(hdc);
    if (!dc || (!points && count > 0) || count < 0) return FALSE;
    // ToDevice takes both coordinates before the point is overwritten, so working in place is
    // fine.
    for (int i = 0; i < count; ++i) points[i] = ToDevice(*dc, points[i].x, points[i].y);
    return TRUE;
}
